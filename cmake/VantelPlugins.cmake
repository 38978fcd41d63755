# vantel_add_plugin(NAME name SOURCES ... [LINKS ...] [OUTPUT_DIRECTORY dir])
#
# A block or device plug-in: lib<name>.so, opened with dlopen by the host's plug-in loader and never
# linked against. It goes to the build's bin/ (or OUTPUT_DIRECTORY) with RPATH $ORIGIN, and exports
# nothing but its entry function ("pluginSimulationInterface" or "pluginGuiInterface") and the
# contract version it was built against ("pluginContractVersion"): every other symbol is hidden, so
# that the same class names in ~150 plug-ins never bind to each other. All
# symbols must resolve at link time, so a missing library shows when building, not when loading.
#
#   vantel_add_plugin(NAME blk_math_addition_sim SOURCES Addition.cpp LINKS ext_simulation)

# Shared libraries and plug-ins link with every symbol resolved, so that a missing library shows
# when building. Not in clang sanitizer builds: clang links the sanitizer runtime into programs
# only, so a library's references to it stay open until a program loads the library.
set(VANTEL_NO_UNDEFINED -Wl,--no-undefined)
if(VANTEL_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  set(VANTEL_NO_UNDEFINED "")
endif()

set(VANTEL_PLUGIN_EXPORTS_MAP "${CMAKE_BINARY_DIR}/vantel_plugin_exports.map")
# Written only when its text changes: every plug-in relinks when the map is newer.
file(CONFIGURE OUTPUT "${VANTEL_PLUGIN_EXPORTS_MAP}"
  CONTENT "{\n  global:\n    pluginSimulationInterface;\n    pluginGuiInterface;\n    pluginContractVersion;\n  local:\n    *;\n};\n")

function(vantel_add_plugin)
  cmake_parse_arguments(P "" "NAME;OUTPUT_DIRECTORY" "SOURCES;LINKS" ${ARGN})
  if(NOT P_NAME OR NOT P_SOURCES)
    message(FATAL_ERROR "vantel_add_plugin needs NAME and SOURCES")
  endif()
  if(NOT P_OUTPUT_DIRECTORY)
    set(P_OUTPUT_DIRECTORY "${VANTEL_BIN_DIR}")
  endif()
  # A plug-in outside bin/ (a test's) still finds the libraries there.
  set(rpath "\$ORIGIN")
  if(NOT P_OUTPUT_DIRECTORY STREQUAL VANTEL_BIN_DIR)
    list(APPEND rpath "${VANTEL_BIN_DIR}")
  endif()
  add_library(${P_NAME} MODULE ${P_SOURCES})
  target_link_libraries(${P_NAME} PRIVATE ${P_LINKS})
  target_link_options(${P_NAME} PRIVATE
    "-Wl,--version-script=${VANTEL_PLUGIN_EXPORTS_MAP}" ${VANTEL_NO_UNDEFINED})
  set_target_properties(${P_NAME} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${P_OUTPUT_DIRECTORY}"
    CXX_VISIBILITY_PRESET hidden
    C_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    NO_SONAME ON
    BUILD_RPATH "${rpath}"
    INSTALL_RPATH "\$ORIGIN"
    LINK_DEPENDS "${VANTEL_PLUGIN_EXPORTS_MAP}")
endfunction()
