# Helpers shared by every program of the suite.

# ohmix_pictures(<target> PREFIX <resource prefix> PICTURES <name>:<W>x<H>:<svg> ...)
# Renders each SVG (path relative to the calling folder) to <name>.png at WxH and compiles them into the
# target as a GResource bundle; the pictures are then found at "<prefix>/<name>.png". They are stored as raw
# pixels (GdkPixdata), so a program shows them without decoding PNG at start-up.
function(ohmix_pictures target)
  cmake_parse_arguments(P "" "PREFIX" "PICTURES" ${ARGN})
  set(outdir ${CMAKE_CURRENT_BINARY_DIR}/pictures_${target})
  file(MAKE_DIRECTORY ${outdir})
  set(files "")
  set(pngs "")
  foreach(picture ${P_PICTURES})
    string(REPLACE ":" ";" parts ${picture})
    list(GET parts 0 name)
    list(GET parts 1 size)
    list(GET parts 2 svg)
    string(REPLACE "x" ";" wh ${size})
    list(GET wh 0 w)
    list(GET wh 1 h)
    get_filename_component(svg_abs ${svg} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    add_custom_command(OUTPUT ${outdir}/${name}.png
      COMMAND ${RSVG_CONVERT} -w ${w} -h ${h} -o ${outdir}/${name}.png ${svg_abs}
      DEPENDS ${svg_abs} VERBATIM)
    string(APPEND files "    <file preprocess=\"to-pixdata\">${name}.png</file>\n")
    list(APPEND pngs ${outdir}/${name}.png)
  endforeach()
  file(WRITE ${outdir}/pictures.gresource.xml.in
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"${P_PREFIX}\">\n${files}  </gresource>\n</gresources>\n")
  configure_file(${outdir}/pictures.gresource.xml.in ${outdir}/pictures.gresource.xml COPYONLY)
  string(MAKE_C_IDENTIFIER "ohmix_pictures_${target}" cname)
  add_custom_command(OUTPUT ${outdir}/pictures.c
    COMMAND ${CMAKE_COMMAND} -E env GDK_PIXBUF_PIXDATA=${GDK_PIXBUF_PIXDATA}
            ${GLIB_COMPILE_RESOURCES} --sourcedir=${outdir} --generate-source --c-name=${cname}
            --target=${outdir}/pictures.c ${outdir}/pictures.gresource.xml
    DEPENDS ${pngs} ${outdir}/pictures.gresource.xml VERBATIM)
  target_sources(${target} PRIVATE ${outdir}/pictures.c)
endfunction()

# ohmix_render_png(<out png> <svg> <W> <H>): a PNG file of the run-time tree rendered from an SVG.
# Returns the output in OHMIX_RENDERED (append it to a custom target's DEPENDS).
function(ohmix_render_png out svg w h)
  get_filename_component(svg_abs ${svg} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  add_custom_command(OUTPUT ${out}
    COMMAND ${RSVG_CONVERT} -w ${w} -h ${h} -o ${out} ${svg_abs}
    DEPENDS ${svg_abs} VERBATIM)
endfunction()

# ohmix_module(<name> SOURCES ...): a module program written to Modules/<name>X64.
function(ohmix_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${M_SOURCES})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${name}X64 RUNTIME_OUTPUT_DIRECTORY ${OHMIX_MODULES_DIR})
  target_link_libraries(${name} PRIVATE ${M_LIBS})
endfunction()

# ohmix_test(<name> SOURCES ... LIBS ... [GUI]): a GoogleTest program registered with CTest.
# GUI tests link the shared harness, which opens the display and answers dialogs by script.
function(ohmix_test name)
  cmake_parse_arguments(T "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_GUI)
    target_link_libraries(${name} PRIVATE ${T_LIBS} ohmix_testharness)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS gui RESOURCE_LOCK display TIMEOUT 300)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  endif()
endfunction()

# ohmix_module_tests(<name>): the standard tests of a module from its tests/ folder: <name>_calc_test (no
# display), <name>_window_test (in-process window) and <name>_e2e_test (the real program, whose path the test
# gets as PROGRAM_PATH). The calc and window tests link <name>_core.
function(ohmix_module_tests name)
  ohmix_test(${name}_calc_test SOURCES tests/${name}_calc_test.cpp LIBS ${name}_core)
  ohmix_test(${name}_window_test GUI SOURCES tests/${name}_window_test.cpp LIBS ${name}_core)
  ohmix_test(${name}_e2e_test GUI SOURCES tests/${name}_e2e_test.cpp LIBS ohmix_e2e)
  target_compile_definitions(${name}_e2e_test PRIVATE PROGRAM_PATH="$<TARGET_FILE:${name}>")
  add_dependencies(${name}_e2e_test ${name})
endfunction()

# ohmix_calculator(<name> SOURCES <calc and window sources> [LIBS ...] PICTURES <name>:<W>x<H>:<svg> ...):
# a calculator module: <name>_core (an object library, so its compiled-in pictures always link), the program
# Modules/<name>X64 from main.cpp, and its standard tests.
function(ohmix_calculator name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS;PICTURES" ${ARGN})
  add_library(${name}_core OBJECT ${M_SOURCES})
  target_link_libraries(${name}_core PUBLIC ohmix_toolkit ohmix_valuetext ${M_LIBS})
  target_include_directories(${name}_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(M_PICTURES)
    ohmix_pictures(${name}_core PREFIX /ohmix/${name} PICTURES ${M_PICTURES})
  endif()
  ohmix_module(${name} SOURCES main.cpp LIBS ${name}_core)
  ohmix_module_tests(${name})
endfunction()
