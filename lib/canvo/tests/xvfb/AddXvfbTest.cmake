# canvo_add_xvfb_test(NAME <test> TARGET <program> SOURCES ... [INCLUDES ...] [DEPENDS ...])
# A window test program of the editor on the Xvfb fixture's X server: linked with the editor
# library, told the fixture's state folder, the artefact folder and the build tree's installation,
# and registered as one CTest test (the program needs the fixture's display even to list its
# tests) that has the screen to itself, since its pointer moves and key presses would reach the
# windows of another window test.
function(canvo_add_xvfb_test)
  cmake_parse_arguments(T "" "NAME;TARGET" "SOURCES;INCLUDES;DEPENDS" ${ARGN})
  add_executable(${T_TARGET} ${T_SOURCES})
  target_include_directories(${T_TARGET} PRIVATE ${T_INCLUDES})
  target_link_libraries(${T_TARGET} PRIVATE canvo Qt5::Test GTest::gtest Threads::Threads)
  target_compile_definitions(${T_TARGET} PRIVATE
    CANVO_XVFB_STATE="${VANTEL_XVFB_STATE}"
    CANVO_TEST_ARTEFACTS="${CMAKE_BINARY_DIR}/test-artefacts/canvo"
    EDITOR_INSTALL_DIR="${CMAKE_BINARY_DIR}"
    EDITOR_TRANSLATIONS_DIR="${CMAKE_BINARY_DIR}/translations"
    EDITOR_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
  set_target_properties(${T_TARGET} PROPERTIES AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests"
    BUILD_RPATH "${VANTEL_BIN_DIR};\$ORIGIN")
  if(T_DEPENDS)
    add_dependencies(${T_TARGET} ${T_DEPENDS})
  endif()
  vantel_leak_suppressions(${T_TARGET})
  add_test(NAME ${T_NAME} COMMAND ${T_TARGET})
  # The editor's label, and the label of the area whose folder declares the test.
  vantel_test_area("${CMAKE_CURRENT_SOURCE_DIR}" area)
  set_tests_properties(${T_NAME} PROPERTIES FIXTURES_REQUIRED xvfb RESOURCE_LOCK xvfb_screen
    LABELS "editor;gui;${area}" SKIP_RETURN_CODE 77 TIMEOUT 180)
endfunction()
