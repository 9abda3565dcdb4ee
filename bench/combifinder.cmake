# The E-series combination search: the pure search and the window's search with the list filled detached.
if(TARGET combifinder_core)
  add_executable(combifinder_bench ${CMAKE_CURRENT_LIST_DIR}/combifinder_bench.cpp)
  target_link_libraries(combifinder_bench PRIVATE combifinder_core benchmark::benchmark)
endif()
