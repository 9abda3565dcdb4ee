# Start-up time of tempsensor, the largest program, beside ohmwheel and a bare GTK 2 window (run by hand under an
# X display): build/bench/tempsensor_startup_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
if(TARGET tempsensor AND TARGET ohmwheel)
  if(NOT TARGET PkgConfig::X11)
    pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  endif()
  add_executable(tempsensor_startup_bench ${CMAKE_CURRENT_LIST_DIR}/tempsensor_startup_bench.cpp)
  target_link_libraries(tempsensor_startup_bench PRIVATE benchmark::benchmark PkgConfig::X11)
  target_compile_definitions(tempsensor_startup_bench PRIVATE
      BARE_WINDOW_PATH="$<TARGET_FILE:bare_gtk_window>" OHMWHEEL_PATH="$<TARGET_FILE:ohmwheel>"
      TEMPSENSOR_PATH="$<TARGET_FILE:tempsensor>")
  add_dependencies(tempsensor_startup_bench bare_gtk_window ohmwheel tempsensor)
endif()
