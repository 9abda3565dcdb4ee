# Sibling programs: process lookup, start-or-raise under the window manager, column count.
add_executable(sibling_stub ${CMAKE_CURRENT_LIST_DIR}/sibling_stub.cpp)
target_link_libraries(sibling_stub PRIVATE PkgConfig::GTK2)
ohmix_test(toolkit_sibling_test GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/sibling_test.cpp LIBS ohmix_toolkit ohmix_e2e)
target_compile_definitions(toolkit_sibling_test PRIVATE STUB_PATH="$<TARGET_FILE:sibling_stub>")
add_dependencies(toolkit_sibling_test sibling_stub)
