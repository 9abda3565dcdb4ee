# Image on a push button.
ohmix_test(toolkit_buttonimage_test GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/buttonimage_window_test.cpp LIBS ohmix_toolkit)
