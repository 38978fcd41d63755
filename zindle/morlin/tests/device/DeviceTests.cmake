# vantel_add_device_plugin_test(NAME name SOURCES ... [LABELS ...]): a test program over the test
# device plug-in library, with the device fixture and the model test support.
function(vantel_add_device_plugin_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LABELS" ${ARGN})
  set(device_tests "${CMAKE_CURRENT_FUNCTION_LIST_DIR}")
  vantel_add_test(NAME ${T_NAME}
    SOURCES ${T_SOURCES}
      "${device_tests}/DevicePluginFixture.cpp"
      "${device_tests}/../model/ModelEnvironment.cpp"
      "${device_tests}/../model/ModelTestSupport.cpp"
      "${device_tests}/../sdf/UnitTestSupport.cpp"
    LINKS morlin
    LABELS ${T_LABELS}
    TIMEOUT 120)
  if(TARGET ${T_NAME})
    target_include_directories(${T_NAME} PRIVATE "${device_tests}" "${device_tests}/../model")
    target_compile_definitions(${T_NAME} PRIVATE
      MODEL_FIXTURES="${device_tests}/../model/fixtures"
      MODEL_SCHEMA_DIR="${CMAKE_BINARY_DIR}/schema"
      UNIT_FIXTURES="${device_tests}/../sdf/model/fixtures"
      DEVICE_TEST_PLUGINS="${CMAKE_BINARY_DIR}/tests/device_plugins")
    add_dependencies(${T_NAME} device_test_plugins)
  endif()
endfunction()
