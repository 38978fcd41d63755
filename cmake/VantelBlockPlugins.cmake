# Block plug-ins: one run-time library per folder, its unit descriptions beside it, and one test
# program per family of blocks.
#
#   add_block_plugin(NAME blk_math_addition_sim SOURCES Addition.cpp [LINKS ...] [REGISTRATION file])
#
# The folder's PluginSimulationInterface.cpp (the registration, see
# kavrik/units/BlockPluginInterface.h) becomes lib<NAME>.so in bin/ with RPATH $ORIGIN; the
# SOURCES, the block classes, form the object library <NAME>_blocks, which the family's test
# program links as well (without SOURCES, <NAME>_blocks stands for the block classes in LINKS).
# Code built elsewhere for blocks takes VANTEL_BLOCK_FLOAT_FLAGS too. Every "*.unit"
# folder beside the CMakeLists is copied into the build tree's units/ folder, at its path below
# zindle/kavrik/units, where the unit library finds it.

# Blocks must compute exactly what single and double precision give, in the written order: no
# fused multiply-add, no fast-math reassociation.
set(VANTEL_BLOCK_FLOAT_FLAGS -fno-fast-math -ffp-contract=off)
set(VANTEL_UNITS_SOURCE_DIR "${PROJECT_SOURCE_DIR}/zindle/kavrik/units")

# The target that depends on every block plug-in, so that tests loading all unit descriptions can
# wait for all libraries whatever folder they are configured in.
macro(block_plugins_target)
  if(NOT TARGET block_plugins)
    add_custom_target(block_plugins)
  endif()
endmacro()

# add_block_unit_descriptions(): copies the "*.unit" folders of the current source folder.
function(add_block_unit_descriptions)
  file(RELATIVE_PATH relative "${VANTEL_UNITS_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  if(relative MATCHES "^\\.\\.")
    get_filename_component(relative "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
  endif()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.unit/*")
  foreach(file ${files})
    file(RELATIVE_PATH inside "${CMAKE_CURRENT_SOURCE_DIR}" "${file}")
    configure_file("${file}" "${CMAKE_BINARY_DIR}/units/${relative}/${inside}" COPYONLY)
  endforeach()
endfunction()

# block_precompiled_header(target sim|gui): the plug-in interface that every block plug-in's
# sources parse (the plug-in API, the variant type, Qt, Boost's smart pointers: nine tenths of
# compiling a small block) compiled once for all run-time libraries and once for all dialog
# libraries, with gcc, the way the test programs share theirs (see vantel_test_precompiled_headers).
set(VANTEL_BLOCK_PCH_sim_HEADER "${VANTEL_UNITS_SOURCE_DIR}/BlockPluginInterface.h")
set(VANTEL_BLOCK_PCH_sim_LINKS ext_simulation tyk_core)
set(VANTEL_BLOCK_PCH_gui_HEADER "${VANTEL_UNITS_SOURCE_DIR}/BlockGuiPluginInterface.h")
set(VANTEL_BLOCK_PCH_gui_LINKS ext_gui tyk_qt tyk_core Qt5::Widgets)
function(block_precompiled_header target kind)
  if(NOT VANTEL_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    return()
  endif()
  set(pch vantel_block_${kind}_pch)
  if(NOT TARGET ${pch})
    add_library(${pch} OBJECT "${PROJECT_SOURCE_DIR}/cmake/BlockPrecompiledHeader.cpp")
    target_include_directories(${pch} PRIVATE "${PROJECT_SOURCE_DIR}/zindle")
    target_link_libraries(${pch} PRIVATE ${VANTEL_BLOCK_PCH_${kind}_LINKS})
    target_compile_options(${pch} PRIVATE -fpch-preprocess)
    if(kind STREQUAL "sim")
      target_compile_options(${pch} PRIVATE ${VANTEL_BLOCK_FLOAT_FLAGS})
    endif()
    set_target_properties(${pch} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    target_precompile_headers(${pch} PRIVATE "${VANTEL_BLOCK_PCH_${kind}_HEADER}")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${pch})
  target_compile_options(${target} PRIVATE -fpch-preprocess)
endfunction()

function(add_block_plugin)
  cmake_parse_arguments(B "" "NAME;REGISTRATION" "SOURCES;LINKS" ${ARGN})
  if(NOT B_NAME)
    message(FATAL_ERROR "add_block_plugin needs NAME")
  endif()
  if(NOT B_REGISTRATION)
    set(B_REGISTRATION "${CMAKE_CURRENT_SOURCE_DIR}/PluginSimulationInterface.cpp")
  endif()
  set(blocks ${B_NAME}_blocks)
  if(B_SOURCES)
    add_library(${blocks} OBJECT ${B_SOURCES})
    set(scope PUBLIC)
    target_compile_options(${blocks} PRIVATE ${VANTEL_BLOCK_FLOAT_FLAGS})
    set_target_properties(${blocks} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
    block_precompiled_header(${blocks} sim)
  else()
    # Block classes that come from LINKS only (a family's library): <NAME>_blocks just names them.
    add_library(${blocks} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${blocks} ${scope} "${CMAKE_CURRENT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/zindle")
  target_link_libraries(${blocks} ${scope} ext_simulation tyk_core ${B_LINKS})
  target_compile_options(${blocks} INTERFACE ${VANTEL_BLOCK_FLOAT_FLAGS})
  vantel_add_plugin(NAME ${B_NAME} SOURCES "${B_REGISTRATION}" LINKS ${blocks} ext_simulation ${B_LINKS})
  target_compile_options(${B_NAME} PRIVATE ${VANTEL_BLOCK_FLOAT_FLAGS})
  block_precompiled_header(${B_NAME} sim)
  # The German of the messages the blocks make (TYK_MESSAGE), for the editor that shows them.
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/translations")
    vantel_add_translations(${B_NAME})
  endif()
  add_block_unit_descriptions()
  block_plugins_target()
  add_dependencies(block_plugins ${B_NAME})
endfunction()

# add_block_tests(NAME program SOURCES ... PLUGINS blk_..._sim ... [LINKS ...])
# The family's test program: its sources with the block classes of the named plug-ins and the
# block test support. The reference tables in references/ are found through BLOCK_REFERENCES;
# when references/make_references.py exists, a test checks that Debian's python3 with numpy still
# writes the same tables.
function(add_block_tests)
  cmake_parse_arguments(T "" "NAME" "SOURCES;PLUGINS;LINKS" ${ARGN})
  if(NOT VANTEL_BUILD_TESTS)
    return()
  endif()
  set(blocks)
  foreach(plugin ${T_PLUGINS})
    list(APPEND blocks ${plugin}_blocks)
  endforeach()
  vantel_add_test(NAME ${T_NAME} SOURCES ${T_SOURCES} LINKS block_test_support ${blocks} ${T_LINKS}
    LABELS blocks)
  set(references "${CMAKE_CURRENT_SOURCE_DIR}/references")
  target_compile_definitions(${T_NAME} PRIVATE BLOCK_REFERENCES="${references}")
  target_compile_options(${T_NAME} PRIVATE ${VANTEL_BLOCK_FLOAT_FLAGS})
  if(EXISTS "${references}/make_references.py")
    add_test(NAME ${T_NAME}_references
      COMMAND "${CMAKE_COMMAND}" -E env "PYTHONPATH=${VANTEL_UNITS_SOURCE_DIR}/tests/support"
              /usr/bin/python3 "${references}/make_references.py" --check "${references}")
    set_tests_properties(${T_NAME}_references PROPERTIES LABELS blocks TIMEOUT 120)
  endif()
endfunction()

# Block dialogs: one GUI library per folder, beside the run-time library of the same block.
#
#   add_block_gui_plugin(NAME blk_imageprocessing_roi_gui SOURCES ROI.cpp ROI.h [LINKS ...]
#                        [REGISTRATION file])
#
# The folder's PluginGuiInterface.cpp (the registration, see kavrik/units/BlockGuiPluginInterface.h)
# becomes lib<NAME>.so in bin/; the SOURCES, the widget classes (moc'ed), form the object library
# <NAME>_dialogs, which the family's dialog test program links as well. The folder's
# translations/*.ts (context: the block's type id, as the editor's trans looks it up) are compiled
# into the build tree's translations folder with the library.
macro(block_gui_plugins_target)
  if(NOT TARGET block_gui_plugins)
    add_custom_target(block_gui_plugins)
  endif()
endmacro()

function(add_block_gui_plugin)
  cmake_parse_arguments(B "" "NAME;REGISTRATION" "SOURCES;LINKS" ${ARGN})
  if(NOT B_NAME OR NOT B_SOURCES)
    message(FATAL_ERROR "add_block_gui_plugin needs NAME and SOURCES")
  endif()
  if(NOT B_REGISTRATION)
    set(B_REGISTRATION "${CMAKE_CURRENT_SOURCE_DIR}/PluginGuiInterface.cpp")
  endif()
  find_package(Qt5 REQUIRED COMPONENTS Core Gui Widgets)
  set(dialogs ${B_NAME}_dialogs)
  add_library(${dialogs} OBJECT ${B_SOURCES})
  set_target_properties(${dialogs} PROPERTIES AUTOMOC ON CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${dialogs} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/zindle")
  target_link_libraries(${dialogs} PUBLIC ext_gui tyk_qt tyk_core Qt5::Widgets ${B_LINKS})
  block_precompiled_header(${dialogs} gui)
  vantel_add_plugin(NAME ${B_NAME} SOURCES "${B_REGISTRATION}" LINKS ${dialogs} ext_gui ${B_LINKS})
  set_target_properties(${B_NAME} PROPERTIES AUTOMOC ON)
  block_precompiled_header(${B_NAME} gui)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/translations")
    vantel_add_translations(${B_NAME})
  endif()
  block_gui_plugins_target()
  add_dependencies(block_gui_plugins ${B_NAME})
endfunction()

# add_block_dialog_tests(NAME program SOURCES ... PLUGINS blk_..._gui ... [LINKS ...])
# The family's dialog test program: its sources with the widget classes of the named GUI
# libraries, the dialog test support (DialogHarness.h) and the widget test main, run on Qt's
# offscreen platform. Screenshots go to test-artefacts/<program> of the build tree
# (BLOCK_DIALOG_ARTEFACTS); the compiled catalogues are in BLOCK_DIALOG_TRANSLATIONS.
function(add_block_dialog_tests)
  cmake_parse_arguments(T "" "NAME" "SOURCES;PLUGINS;LINKS" ${ARGN})
  if(NOT VANTEL_BUILD_TESTS)
    return()
  endif()
  find_package(Qt5 REQUIRED COMPONENTS Test)
  set(dialogs)
  foreach(plugin ${T_PLUGINS})
    list(APPEND dialogs ${plugin}_dialogs)
  endforeach()
  vantel_add_test(NAME ${T_NAME}
    SOURCES "${PROJECT_SOURCE_DIR}/lib/tyk/qt/tests/QtTestMain.cpp" ${T_SOURCES}
    LINKS block_dialog_test_support ${dialogs} Qt5::Test ${T_LINKS}
    LABELS blocks qt)
  target_compile_definitions(${T_NAME} PRIVATE
    BLOCK_DIALOG_ARTEFACTS="${CMAKE_BINARY_DIR}/test-artefacts/${T_NAME}"
    BLOCK_DIALOG_TRANSLATIONS="${CMAKE_BINARY_DIR}/translations")
endfunction()
