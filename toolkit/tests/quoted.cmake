# User text quoted in messages.
ohmix_test(quoted_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/quoted_test.cpp LIBS ohmix_toolkit)
