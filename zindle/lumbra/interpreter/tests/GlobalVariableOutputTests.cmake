# The output of global variables: the value buffer in one program; the output thread and the
# console lock, which run several threads, in a second one labelled for the race detector.
set(LUMBRA_OUTPUT_TEST_DEFINITIONS
  VANTEL_SCHEMA_DIR="${CMAKE_BINARY_DIR}/schema"
  VANTEL_CONFIG_DIR="${CMAKE_BINARY_DIR}/config")
vantel_add_test(NAME lumbra_output_tests
  SOURCES GlobalVariableValueBufferTest.cpp GlobalsFixture.cpp FrameworkStart.cpp
  LINKS lumbra_interpreter
  LABELS interpreter
  TIMEOUT 120)
vantel_add_test(NAME lumbra_output_thread_tests
  SOURCES GlobalVariableOutputThreadTest.cpp ConsoleLockTest.cpp GlobalsFixture.cpp FrameworkStart.cpp
  LINKS lumbra_interpreter
  LABELS interpreter tsan
  TIMEOUT 120)
foreach(target lumbra_output_tests lumbra_output_thread_tests)
  if(TARGET ${target})
    target_compile_definitions(${target} PRIVATE ${LUMBRA_OUTPUT_TEST_DEFINITIONS})
  endif()
endforeach()
