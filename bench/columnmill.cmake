# The list converter over long lists beside a bare list-store fill (needs a display).
add_executable(columnmill_bench ${CMAKE_CURRENT_LIST_DIR}/columnmill_bench.cpp)
target_link_libraries(columnmill_bench PRIVATE columnmill_core benchmark::benchmark)
