# Start-up of every program beside a bare GTK 2 window and ohmwheel (run by hand under an X display).
add_executable(bare_gtk_window ${CMAKE_CURRENT_LIST_DIR}/bare_gtk_window.cpp)
target_link_libraries(bare_gtk_window PRIVATE PkgConfig::GTK2)

if(TARGET ohmwheel)
  if(NOT TARGET PkgConfig::X11)
    pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
  endif()
  set(startup_programs launcher ampcalc bandreader bridgecalc coilwind columnmill combifinder dividercalc duojoin
      levelcalc rolloff tankcalc tempsensor tubecalc decadetable lettertable markfinder footprints redoxtable
      dielectrics seebecktable strandtable)
  set(startup_paths "")
  set(startup_targets "")
  foreach(program ${startup_programs})
    if(TARGET ${program})
      list(APPEND startup_paths "${program}=$<TARGET_FILE:${program}>")
      list(APPEND startup_targets ${program})
    endif()
  endforeach()
  string(JOIN "," startup_paths ${startup_paths})
  add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
  target_link_libraries(startup_bench PRIVATE benchmark::benchmark PkgConfig::X11)
  target_compile_definitions(startup_bench PRIVATE
      BARE_WINDOW_PATH="$<TARGET_FILE:bare_gtk_window>" OHMWHEEL_PATH="$<TARGET_FILE:ohmwheel>"
      LAUNCHER_PATH="$<$<TARGET_EXISTS:launcher>:$<TARGET_FILE:launcher>>"
      PROGRAM_PATHS="${startup_paths}")
  add_dependencies(startup_bench bare_gtk_window ohmwheel ${startup_targets})
endif()
