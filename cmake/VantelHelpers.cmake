# Shared CMake helpers of the project.

# vantel_test_precompiled_headers(target): the headers that nearly every test source parses
# (GoogleTest, the standard containers, Boost's smart pointers) compiled once for all test programs
# with gcc: one precompiled header is about 80 MB, and one per test program filled more than 12 GB
# of each build tree (and as much again of the compiler cache) and compiled the same header 160
# times. Every test program is compiled position-independent so that it may read that one header
# (gcc refuses a precompiled header made with other -fpic/-fpie settings). Other compilers keep one
# precompiled header per program. VANTEL_PCH=OFF turns it off, e.g. for tools that cannot read the
# compiler's precompiled headers.
option(VANTEL_PCH "Precompile the headers shared by the test sources and by the block plug-ins" ON)
set(VANTEL_TEST_PCH_HEADERS <gtest/gtest.h> <boost/shared_ptr.hpp> <boost/make_shared.hpp>
  <functional> <map> <memory> <string> <vector>)
# vantel_unoptimised(target): test code is built without optimisation, which compiles a fifth
# faster than -O1; the libraries and plug-ins under test keep the build's own level.
function(vantel_unoptimised target)
  if(CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release)$")
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()
function(vantel_test_options target)
  target_link_libraries(${target} PRIVATE GTest::gtest Threads::Threads)
  vantel_unoptimised(${target})
  target_compile_options(${target} PRIVATE -fPIC)
endfunction()
function(vantel_test_precompiled_headers target)
  if(NOT VANTEL_PCH)
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_precompile_headers(${target} PRIVATE ${VANTEL_TEST_PCH_HEADERS})
    return()
  endif()
  if(NOT TARGET vantel_test_pch)
    add_library(vantel_test_pch OBJECT "${PROJECT_SOURCE_DIR}/cmake/TestPrecompiledHeader.cpp")
    vantel_test_options(vantel_test_pch)
    target_precompile_headers(vantel_test_pch PRIVATE ${VANTEL_TEST_PCH_HEADERS})
    # Lets ccache see which precompiled header gcc reads, so that these compilations are cached.
    target_compile_options(vantel_test_pch PRIVATE -fpch-preprocess)
  endif()
  target_precompile_headers(${target} REUSE_FROM vantel_test_pch)
  target_compile_options(${target} PRIVATE -fpch-preprocess)
endfunction()

# vantel_unity_builds(): compiles the sources of every target a few at a time as one unit, so that
# the headers they share are parsed and their templates instantiated once per batch instead of
# once per file (about 2.5 times less compile time for a large program). Called once, after every
# folder is added. VANTEL_UNITY=OFF compiles each file alone, e.g. to find out whether a new file
# clashes with another one.
option(VANTEL_UNITY "Compile the sources of each target in batches" ON)
set(VANTEL_UNITY_BATCH "8" CACHE STRING "Sources per batch when VANTEL_UNITY is on")
# A file named in cmake/UnityBuildAlone.txt (a path below the source tree, one per line) is compiled
# alone: its local names clash with those of another file of the same target.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/UnityBuildAlone.txt" VANTEL_UNITY_ALONE REGEX "^[^#]")
# vantel_targets_below(dir var): every target defined in the folder dir and the folders below it.
function(vantel_targets_below dir var)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    vantel_targets_below("${child}" below)
    list(APPEND targets ${below})
  endforeach()
  set(${var} ${targets} PARENT_SCOPE)
endfunction()
function(vantel_unity_builds)
  if(NOT VANTEL_UNITY)
    return()
  endif()
  vantel_targets_below("${PROJECT_SOURCE_DIR}" targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|SHARED_LIBRARY|MODULE_LIBRARY|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VANTEL_UNITY_BATCH})
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    foreach(source ${sources})
      if(source MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
      file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${path}")
      if(relative IN_LIST VANTEL_UNITY_ALONE)
        set_source_files_properties("${path}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
endfunction()

# vantel_benchmarks_on_demand(): with VANTEL_BENCHMARKS_IN_ALL off, every target of a bench/
# folder is left out of the default build and built only when named (or needed by a target that
# is built), for trees that work on something else (compiling them at full optimisation takes a
# tenth of a cold build). The test command's main tree builds them, so that none goes stale
# unseen; its sanitizer trees define none.
option(VANTEL_BENCHMARKS_IN_ALL "Build the benchmarks with everything else" ON)
function(vantel_benchmarks_on_demand)
  if(VANTEL_BENCHMARKS_IN_ALL)
    return()
  endif()
  vantel_targets_below("${PROJECT_SOURCE_DIR}" targets)
  foreach(target ${targets})
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source_dir}")
    if(relative MATCHES "(^|/)bench(/|$)")
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endfunction()

# vantel_add_test(NAME name SOURCES ... [LINKS ...] [LABELS ...])
# A GoogleTest executable, registered with CTest suite by suite. Test programs
# live in tests/ of the build tree and find the libraries in bin/.
# In an AddressSanitizer build, gives a program the one list of leaks that are not ours to mend
# (LeakSanitizer reads its suppressions from the program itself): every test program, and the
# programs the tests start.
function(vantel_leak_suppressions target)
  if(VANTEL_SANITIZE STREQUAL "address")
    target_sources(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake/sanitizer/LeakSuppressions.cpp")
  endif()
endfunction()

# The script that registers a test program's suites with CTest after each build.
set(VANTEL_ADD_TEST_SUITES "${CMAKE_CURRENT_LIST_DIR}/AddTestSuites.cmake")

# The area label of the tests declared in `dir`: the label of the longest folder of
# cmake/TestAreas.txt that holds it (empty when none does).
set(VANTEL_TEST_AREAS_FILE "${CMAKE_CURRENT_LIST_DIR}/TestAreas.txt")
function(vantel_test_area dir var)
  file(STRINGS "${VANTEL_TEST_AREAS_FILE}" lines REGEX "^[^#]")
  file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${dir}")
  if(relative STREQUAL "")
    set(relative ".")
  endif()
  set(best "")
  set(best_length -1)
  foreach(line ${lines})
    string(REGEX MATCH "^([^ ]+) +([^ ]+)$" matched "${line}")
    set(folder "${CMAKE_MATCH_1}")
    set(label "${CMAKE_MATCH_2}")
    string(LENGTH "${folder}" length)
    if(NOT "${matched}" STREQUAL "" AND (relative STREQUAL folder OR relative MATCHES "^${folder}/") AND length GREATER best_length)
      set(best "${label}")
      set(best_length ${length})
    endif()
  endforeach()
  set(${var} "${best}" PARENT_SCOPE)
endfunction()
function(vantel_add_test)
  cmake_parse_arguments(T "" "NAME;TIMEOUT" "SOURCES;LINKS;LABELS" ${ARGN})
  if(NOT VANTEL_BUILD_TESTS)
    return()
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LINKS} GTest::gtest_main)
  vantel_test_options(${T_NAME})
  vantel_test_precompiled_headers(${T_NAME})
  vantel_leak_suppressions(${T_NAME})
  set_target_properties(${T_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    BUILD_RPATH "${VANTEL_BIN_DIR};\$ORIGIN")
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # Every program carries the label of the area it checks, so that running an area's label runs
  # all of its tests.
  vantel_test_area("${CMAKE_CURRENT_SOURCE_DIR}" area)
  if(area AND NOT area IN_LIST T_LABELS)
    list(APPEND T_LABELS ${area})
  endif()
  if("tsan" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY VANTEL_TSAN_TARGETS ${T_NAME})
  endif()
  if("asan" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY VANTEL_ASAN_TARGETS ${T_NAME})
  endif()
  # One CTest test per GoogleTest suite ("Suite.*"), listed after each build of the program (see
  # AddTestSuites.cmake). Labels go with each suite.
  set(suites_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_suites.cmake")
  string(REPLACE ";" "|" labels "${T_LABELS}")
  add_custom_command(TARGET ${T_NAME} POST_BUILD
    COMMAND "${CMAKE_COMMAND}"
      -D "PROGRAM=$<TARGET_FILE:${T_NAME}>"
      -D "WORKING_DIRECTORY=${CMAKE_CURRENT_BINARY_DIR}"
      -D "TIMEOUT=${T_TIMEOUT}"
      -D "LABELS=${labels}"
      -D "LIST_VARIABLE=${T_NAME}_TESTS"
      -D "OUTPUT=${suites_file}"
      -P "${VANTEL_ADD_TEST_SUITES}"
    BYPRODUCTS "${suites_file}"
    VERBATIM)
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_include.cmake")
  file(CONFIGURE OUTPUT "${include_file}" CONTENT
    "if(EXISTS \"@suites_file@\")\n  include(\"@suites_file@\")\nelse()\n  add_test(@T_NAME@_NOT_BUILT @T_NAME@_NOT_BUILT)\nendif()\n"
    @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()

# vantel_add_benchmark(NAME name SOURCES ... [LINKS ...])
# A Google Benchmark program in bench/ of the build tree; built, not run by CI.
function(vantel_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LINKS" ${ARGN})
  if(NOT VANTEL_BUILD_BENCHMARKS)
    return()
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  target_link_libraries(${B_NAME} PRIVATE ${B_LINKS} benchmark::benchmark benchmark::benchmark_main Threads::Threads)
  set_target_properties(${B_NAME} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench"
    BUILD_RPATH "${VANTEL_BIN_DIR};\$ORIGIN")
endfunction()

# vantel_copy_data(SOURCE_DIR dir DEST subdir)
# Copies run-time data files (schemas, catalogues, descriptions) into the build
# tree at configure time and again whenever they change.
function(vantel_copy_data)
  cmake_parse_arguments(D "" "DEST" "FILES" ${ARGN})
  foreach(f ${D_FILES})
    get_filename_component(name "${f}" NAME)
    configure_file("${f}" "${CMAKE_BINARY_DIR}/${D_DEST}/${name}" COPYONLY)
  endforeach()
endfunction()

# vantel_add_subdirs(): adds every direct sub-folder that has a CMakeLists.txt,
# so that test groups and plug-in folders join the build by existing.
function(vantel_add_subdirs)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/*")
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()
include(VantelPlugins)

# vantel_glob_library_sources(VAR [EXTENSIONS ext...]): every file with the given
# extensions (default .cpp and .h) below the current folder, outside tests/ and
# bench/, so new parts of a library join it by existing.
function(vantel_glob_library_sources var)
  cmake_parse_arguments(G "" "" "EXTENSIONS" ${ARGN})
  if(NOT G_EXTENSIONS)
    set(G_EXTENSIONS cpp h)
  endif()
  set(patterns)
  foreach(ext ${G_EXTENSIONS})
    list(APPEND patterns "${CMAKE_CURRENT_SOURCE_DIR}/*.${ext}")
  endforeach()
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  list(FILTER files EXCLUDE REGEX "/(tests|bench)/")
  set(${var} ${files} PARENT_SCOPE)
endfunction()

# vantel_add_tests_and_benchmarks(): the tests/ and bench/ sub-folders of the
# current folder, each when it exists and its kind is enabled.
macro(vantel_add_tests_and_benchmarks)
  if(VANTEL_BUILD_TESTS AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt")
    add_subdirectory(tests)
  endif()
  if(VANTEL_BUILD_BENCHMARKS AND EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/bench/CMakeLists.txt")
    add_subdirectory(bench)
  endif()
endmacro()

# vantel_add_translations(target [SOURCE_DIR dir] [OUTPUT_DIRECTORY dir]): every *.ts of the
# folder (default: translations/ of the current folder), compiled by lrelease into the output
# folder (default: the build tree's translations folder, where the translation manager looks),
# built together with the target. A catalogue that another target of the folder compiles already
# (a device's run-time and dialog plug-ins share their folder) is that target's, which this one
# waits for.
function(vantel_add_translations target)
  cmake_parse_arguments(T "" "SOURCE_DIR;OUTPUT_DIRECTORY" "" ${ARGN})
  if(NOT T_SOURCE_DIR)
    set(T_SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}/translations")
  endif()
  if(NOT T_OUTPUT_DIRECTORY)
    set(T_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/translations")
  endif()
  find_program(VANTEL_LRELEASE NAMES lrelease lrelease-qt5 HINTS /usr/lib/qt5/bin
    DOC "Qt's translation compiler (qttools5-dev-tools)" REQUIRED)
  file(GLOB ts_files CONFIGURE_DEPENDS "${T_SOURCE_DIR}/*.ts")
  set(qm_files)
  set(owners)
  foreach(ts ${ts_files})
    get_filename_component(name "${ts}" NAME_WE)
    set(qm "${T_OUTPUT_DIRECTORY}/${name}.qm")
    get_property(owner GLOBAL PROPERTY "VANTEL_TRANSLATION_${qm}")
    if(owner)
      list(APPEND owners ${owner})
      continue()
    endif()
    set_property(GLOBAL PROPERTY "VANTEL_TRANSLATION_${qm}" ${target}_translations)
    add_custom_command(OUTPUT "${qm}"
      COMMAND "${VANTEL_LRELEASE}" -silent "${ts}" -qm "${qm}"
      DEPENDS "${ts}"
      COMMENT "Compiling translation ${name}.ts"
      VERBATIM)
    list(APPEND qm_files "${qm}")
  endforeach()
  add_custom_target(${target}_translations ALL DEPENDS ${qm_files})
  if(owners)
    add_dependencies(${target}_translations ${owners})
  endif()
  add_dependencies(${target} ${target}_translations)
endfunction()
