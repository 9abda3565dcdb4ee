# tubecalc's tube tables: reading and writing the file text, and opening all windows with a large table (needs a
# display).
add_executable(tubecalc_bench ${CMAKE_CURRENT_LIST_DIR}/tubecalc_bench.cpp)
target_link_libraries(tubecalc_bench PRIVATE tubecalc_core benchmark::benchmark)
