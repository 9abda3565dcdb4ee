# Pasting a long clipboard column into a list view (needs a display).
add_executable(columnpaste_bench ${CMAKE_CURRENT_LIST_DIR}/columnpaste_bench.cpp)
target_link_libraries(columnpaste_bench PRIVATE ohmix_toolkit benchmark::benchmark)
