# Every example project in examples/ runs headless in the built interpreter: the run reports global
# variables, ends by itself and the program exits with code 0. It runs on a copy of the tree that
# holds only what the target "headless" builds, the one scripts/run-example.sh builds, as after
# that command on a fresh clone. Each run gets a home folder of its own, for the user profile the
# program creates and for its single-instance guard, which is kept per home folder.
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
      --build-tree "${CMAKE_BINARY_DIR}" --targets headless --project "${example}" --timeout 60)
  set_tests_properties(interpreter_example_${name} PROPERTIES
    LABELS "examples;interpreter"
    TIMEOUT 90
    ENVIRONMENT "HOME=${CMAKE_CURRENT_BINARY_DIR}/example-homes/${name}")
endforeach()

# The robot example where it cannot run: a robot address that no robot has, and a tree whose robot
# device library is missing. Each ends the start at once with the device exit code, the device's
# name and the reason on standard error, and never announces the devices as connected.
set(robot_example "${PROJECT_SOURCE_DIR}/examples/robot_square.vtpx")
set(not_connected "Successfully connected to all devices.")
add_test(NAME interpreter_example_robot_unknown_address
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example.py"
    --program "$<TARGET_FILE:vantel_interpreter>" --project "${robot_example}" --timeout 60
    --set Robot:ipAddress=myrobot --expect-exit 3 --refuse-stdout "${not_connected}"
    --expect-stderr "Device \"Robot\" could not be connected: No robot is known at the address \"myrobot\"")
add_test(NAME interpreter_example_robot_library_missing
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example.py"
    --build-tree "${CMAKE_BINARY_DIR}" --targets headless --leave-out libdev_rovalo_sim.so
    --project "${robot_example}" --timeout 60 --expect-exit 3 --refuse-stdout "${not_connected}"
    --expect-stderr "Device \"Robot\" could not be connected: Unable to locate shared library \"libdev_rovalo_sim.so\"")
foreach(name robot_unknown_address robot_library_missing)
  set_tests_properties(interpreter_example_${name} PROPERTIES
    LABELS "examples;interpreter"
    TIMEOUT 90
    ENVIRONMENT "HOME=${CMAKE_CURRENT_BINARY_DIR}/example-homes/${name}")
endforeach()

# The corridor example's distance sensors read what the corridor's geometry gives: in the middle of
# the 1 m corridor the side sensors (80° left and right) see the walls 0.5 / sin 80° − 0.2 = 0.308 m
# from the robot's outline, 0.3 + 0.25 / 0.308 = 1.112 V; the front sensor stops the robot about
# 0.2 m before the end wall, at 1.5 V or a little more. A world file that breaks the room's sense
# ends the start with the device exit code and the file's line and reason on standard error.
set(corridor_example "${PROJECT_SOURCE_DIR}/examples/robot_corridor.vtpx")
add_test(NAME interpreter_example_robot_corridor_distances
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example.py"
    --program "$<TARGET_FILE:vantel_interpreter>" --project "${corridor_example}" --timeout 60
    --expect left=1.107:1.117 --expect right=1.107:1.117 --expect front=1.5:2.3)
set(bad_world "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/box_outside.world.xml")
add_test(NAME interpreter_example_robot_bad_world
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example.py"
    --program "$<TARGET_FILE:vantel_interpreter>" --project "${corridor_example}" --timeout 20
    --set "Robot:ipAddress=sim:world=${bad_world}" --expect-exit 3 --refuse-stdout "${not_connected}"
    --expect-stderr "Device \"Robot\" could not be connected: World file \"${bad_world}\", line 5: the box (3.8, 1, 0.5 × 1) lies outside the room (4 × 3)")
foreach(name robot_corridor_distances robot_bad_world)
  set_tests_properties(interpreter_example_${name} PROPERTIES
    LABELS "examples;interpreter"
    TIMEOUT 90
    ENVIRONMENT "HOME=${CMAKE_CURRENT_BINARY_DIR}/example-homes/${name}")
endforeach()
