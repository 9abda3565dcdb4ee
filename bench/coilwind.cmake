# coilwind's core table: opening a 100 000-row table and filtering it in the real window (needs a display).
add_executable(coilwind_bench ${CMAKE_CURRENT_LIST_DIR}/coilwind_bench.cpp)
target_link_libraries(coilwind_bench PRIVATE coilwind_core benchmark::benchmark)

# Start-up time of coilwind beside ohmwheel and a bare GTK 2 window (run by hand under an X display).
if(TARGET coilwind AND TARGET ohmwheel)
  if(NOT TARGET PkgConfig::X11)
    pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  endif()
  add_executable(coilwind_startup_bench ${CMAKE_CURRENT_LIST_DIR}/coilwind_startup_bench.cpp)
  target_link_libraries(coilwind_startup_bench PRIVATE benchmark::benchmark PkgConfig::X11)
  target_compile_definitions(coilwind_startup_bench PRIVATE
      BARE_WINDOW_PATH="$<TARGET_FILE:bare_gtk_window>" OHMWHEEL_PATH="$<TARGET_FILE:ohmwheel>"
      COILWIND_PATH="$<TARGET_FILE:coilwind>")
  add_dependencies(coilwind_startup_bench bare_gtk_window ohmwheel coilwind)
endif()
