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
