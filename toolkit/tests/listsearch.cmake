# Type-ahead search of list views.
ohmix_test(listsearch_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/listsearch_test.cpp LIBS ohmix_toolkit)
