# coilwind's core table: opening a 100 000-row table and filtering it in the real window (needs a display).
add_executable(coilwind_bench ${CMAKE_CURRENT_LIST_DIR}/coilwind_bench.cpp)
target_link_libraries(coilwind_bench PRIVATE coilwind_core benchmark::benchmark)
