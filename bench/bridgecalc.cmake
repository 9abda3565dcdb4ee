# The bridge's list converter: paste, convert and copy 100 000 rows in the real window (needs a display).
add_executable(bridgecalc_bench ${CMAKE_CURRENT_LIST_DIR}/bridgecalc_bench.cpp)
target_link_libraries(bridgecalc_bench PRIVATE bridgecalc_core benchmark::benchmark)
