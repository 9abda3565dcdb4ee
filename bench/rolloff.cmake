# The passive response: sampling, axis limits and the clipboard text, at the widest range and at extreme values.
add_executable(rolloff_bench ${CMAKE_CURRENT_LIST_DIR}/rolloff_bench.cpp)
target_link_libraries(rolloff_bench PRIVATE rolloff_core benchmark::benchmark benchmark::benchmark_main)
