# The report text of real faults, read back from the probe's report process.
ohmix_test(errorreport_test GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/errorreport_test.cpp)
target_compile_definitions(errorreport_test PRIVATE PROBE_PATH="$<TARGET_FILE:errorreport_probe>")
add_dependencies(errorreport_test errorreport_probe)
