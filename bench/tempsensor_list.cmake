# The list conversion tab of tempsensor: 100 000 pasted rows converted and shown (needs a display).
add_executable(tempsensor_list_bench ${CMAKE_CURRENT_LIST_DIR}/tempsensor_list_bench.cpp)
target_link_libraries(tempsensor_list_bench PRIVATE tempsensor_core benchmark::benchmark)
