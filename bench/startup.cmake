# Start-up time of a module program against a bare GTK 2 window (run by hand under an X display).
add_executable(bare_gtk_window ${CMAKE_CURRENT_LIST_DIR}/bare_gtk_window.cpp)
target_link_libraries(bare_gtk_window PRIVATE PkgConfig::GTK2)

if(TARGET ohmwheel)
  pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE benchmark::benchmark PkgConfig::X11)
  target_compile_definitions(startup_bench PRIVATE
      BARE_WINDOW_PATH="$<TARGET_FILE:bare_gtk_window>" OHMWHEEL_PATH="$<TARGET_FILE:ohmwheel>")
  add_dependencies(startup_bench bare_gtk_window ohmwheel)
endif()
