# Opening a reference table of 10 000 rows: the file read and the window with its list shown (needs a display).
add_executable(lists_bench ${CMAKE_CURRENT_LIST_DIR}/lists_bench.cpp)
target_link_libraries(lists_bench PRIVATE ohmix_lists_viewer benchmark::benchmark)
