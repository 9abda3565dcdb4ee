# tempsensor's calibration list: the import of long clipboard lists, the fit and the deviation diagram's sampling.
if(TARGET tempsensor_core)
  add_executable(tempsensor_diagram_bench ${CMAKE_CURRENT_LIST_DIR}/tempsensor_diagram_bench.cpp)
  target_link_libraries(tempsensor_diagram_bench PRIVATE tempsensor_core benchmark::benchmark)
endif()
