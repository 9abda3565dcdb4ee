# The summing amplifier over a long input list: the pure sum and the window's calculation (needs DISPLAY).
if(TARGET ampcalc_core)
  add_executable(ampcalc_bench ${CMAKE_CURRENT_LIST_DIR}/ampcalc_bench.cpp)
  target_link_libraries(ampcalc_bench PRIVATE ampcalc_core benchmark::benchmark)
endif()
