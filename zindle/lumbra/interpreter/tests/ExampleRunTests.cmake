# Every example project in examples/ runs headless in the built interpreter: the run reports global
# variables, ends by itself and the program exits with code 0. Each run gets a home folder of its
# own, for the user profile the program creates and for its single-instance guard, which is kept
# per home folder.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
file(GLOB_RECURSE VANTEL_EXAMPLE_PROJECTS CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/examples/*.vtp2" "${PROJECT_SOURCE_DIR}/examples/*.vtpx")
list(SORT VANTEL_EXAMPLE_PROJECTS)
if(NOT VANTEL_EXAMPLE_PROJECTS)
  add_test(NAME interpreter_examples_missing COMMAND "${CMAKE_COMMAND}" -E false)
  set_tests_properties(interpreter_examples_missing PROPERTIES LABELS "examples;interpreter")
endif()
foreach(example ${VANTEL_EXAMPLE_PROJECTS})
  file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}/examples" "${example}")
  string(MAKE_C_IDENTIFIER "${name}" name)
  add_test(NAME interpreter_example_${name}
    COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example.py"
      --program "$<TARGET_FILE:vantel_interpreter>" --project "${example}" --timeout 60)
  set_tests_properties(interpreter_example_${name} PROPERTIES
    LABELS "examples;interpreter"
    TIMEOUT 90
    ENVIRONMENT "HOME=${CMAKE_CURRENT_BINARY_DIR}/example-homes/${name}")
endforeach()
