# Run after a test program is built: lists its GoogleTest cases and writes a CTest file that
# registers one test per suite ("Suite.*"), run as `PROGRAM --gtest_filter=Suite.*`.
#
# One process per suite instead of one per case: most cases take milliseconds, while starting a
# test program (its libraries, the Qt application, the plug-ins a fixture loads) takes a few tenths
# of a second, which made two thirds of the test pass's CPU time. The cases of a suite still run
# in the order of their file, and a failing case is named in the suite's output.
#
#   -D PROGRAM=path          the test program
#   -D WORKING_DIRECTORY=dir where its tests run
#   -D TIMEOUT=seconds       the time a single case may take
#   -D LABELS=a|b            labels of every suite ("|" between them)
#   -D LIST_VARIABLE=name    variable set to the names of the registered tests
#   -D OUTPUT=file           the CTest file to write
cmake_minimum_required(VERSION 3.16)

foreach(required PROGRAM WORKING_DIRECTORY TIMEOUT LIST_VARIABLE OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "AddTestSuites.cmake: ${required} is not set")
  endif()
endforeach()

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
  WORKING_DIRECTORY "${WORKING_DIRECTORY}"
  TIMEOUT 60
  OUTPUT_VARIABLE listing
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}")
  message(FATAL_ERROR "Listing the tests of ${PROGRAM} failed (${status}):\n${listing}\n${errors}")
endif()

# The listing: a suite line "Suite." (a typed suite adds "  # TypeParam = ..."), then one line per
# case, indented by two spaces. Programs may print other lines before it (a Python banner, Qt
# warnings): only lines of the listing's own shape are read.
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites)
set(current "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.( +#.*)?$")
    set(current "${CMAKE_MATCH_1}")
    if(NOT current IN_LIST suites)
      list(APPEND suites "${current}")
      set(count_${current} 0)
    endif()
  elseif(current AND line MATCHES "^  [A-Za-z0-9_/]+( +#.*)?$")
    math(EXPR count_${current} "${count_${current}} + 1")
  elseif(NOT line MATCHES "^  ")
    set(current "")
  endif()
endforeach()

string(REPLACE "|" ";" labels "${LABELS}")
set(content "# Written by AddTestSuites.cmake from `${PROGRAM} --gtest_list_tests`.\n")
set(names)
foreach(suite IN LISTS suites)
  set(count ${count_${suite}})
  if(count EQUAL 0)
    continue()
  endif()
  # Each case keeps the time it had alone; a hung case still ends its suite within half an hour.
  math(EXPR timeout "${TIMEOUT} + 60 * (${count} - 1)")
  set(cap 1800)
  if(TIMEOUT GREATER cap)
    set(cap ${TIMEOUT})
  endif()
  if(timeout GREATER cap)
    set(timeout ${cap})
  endif()
  set(name "${suite}.*")
  list(APPEND names "${name}")
  string(APPEND content
    "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==] --gtest_also_run_disabled_tests)\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==] TIMEOUT ${timeout}")
  if(labels)
    string(APPEND content " LABELS [==[${labels}]==]")
  endif()
  string(APPEND content ")\n")
endforeach()
list(JOIN names "]==] [==[" joined)
if(names)
  string(APPEND content "set(${LIST_VARIABLE} [==[${joined}]==])\n")
else()
  string(APPEND content "set(${LIST_VARIABLE})\n")
endif()

# Rewritten only when it changes, so that CTest's cost data and the build stay put.
set(previous "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
