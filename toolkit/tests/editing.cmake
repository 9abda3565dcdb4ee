# Editable list cells, spin field, numeric filter and clipboard column paste.
ohmix_test(toolkit_fieldtext_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/fieldtext_test.cpp LIBS ohmix_toolkit)
ohmix_test(toolkit_editing_test GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/editing_window_test.cpp LIBS ohmix_toolkit)
