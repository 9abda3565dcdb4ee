# Moving filters and column statistics over 1 000 000 rows; the statistics side by side with datamash.
add_executable(columnmill_stats_bench ${CMAKE_CURRENT_LIST_DIR}/columnmill_stats_bench.cpp
  ${PROJECT_SOURCE_DIR}/modules/columnmill/columnmill_filters_calc.cpp)
target_include_directories(columnmill_stats_bench PRIVATE ${PROJECT_SOURCE_DIR}/modules/columnmill)
target_link_libraries(columnmill_stats_bench PRIVATE ohmix_valuetext benchmark::benchmark)
