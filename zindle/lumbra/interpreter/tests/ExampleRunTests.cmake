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
# What each example promises in examples/README.md, as the run shows it: the last reported values
# of its global variables (robot poses with the tolerance of a run in real time), texts of its
# output, the rows of a file it writes and the values an OPC UA client reads while it runs.
set(outcome_camera_pole_vtpx --expect found=1:1 --expect area=8000:20000 --expect phi=-5:5 --expect x=1500:2100)
set(outcome_count_to_100_vtp2 --expect counter=100:100 --expect doubled=200:200)
set(outcome_triangle_numbers_vtpx --expect n=20:20 --expect sum=210:210 --expect mean=10.5:10.5)
set(outcome_robot_square_vtpx --expect x=-60:60 --expect y=-60:60 --expect phi=-10:10)
# The corridor example's distance sensors read what the corridor's geometry gives: in the middle of
# the 1 m corridor the side sensors (80° left and right) see the walls 0.5 / sin 80° − 0.2 = 0.308 m
# from the robot's outline, 0.3 + 0.25 / 0.308 = 1.112 V; the front sensor stops the robot about
# 0.2 m before the end wall, at 1.5 V or a little more.
set(outcome_robot_corridor_vtpx --expect left=1.107:1.117 --expect right=1.107:1.117 --expect front=1.5:2.3)
# The box stops the robot 500 mm from the start; the odometry's y counts on while the wheels slip
# against the box until they have turned round, some 30 … 60 mm more.
set(outcome_bumper_back_off_vtpx --expect y_max=490:590 --expect y=100:200 --expect phi=85:100)
# The bumper is never pressed: its largest value stays 0.
set(outcome_distance_sensors_vtpx --expect front=1.5:2.6 --expect right=1.5:2.6 --expect x=1900:2400
  --expect y=-1250:-950 --expect pressed=0:0)
set(outcome_laser_stop_vtpx --expect distance=0.85:1 --expect x=1400:1600)
set(outcome_lua_controller_vtpx --expect phi=88:93 --expect x=-20:20)
set(outcome_python_controller_vtpx --expect x=590:615 --expect y=-20:20)
set(outcome_oscilloscope_vtpx --expect peak=50:50 --expect steps=60:60)
set(outcome_parallel_branches_vtpx --expect count=20:20 --expect x=600:700)
set(outcome_path_driver_vtpx --expect x=-50:50 --expect y=-60:40 --expect phi=60:120)
set(outcome_position_driver_vtpx --expect x=770:830 --expect y=-530:-470 --expect phi=85:95)
set(outcome_pose_log_vtpx --expect x=600:700
  --check-file pose_log.txt --rows 15:40 --columns 3 --last-row 600:700,-20:20,-10:10)
set(outcome_opcua_pose_vtpx --expect x=1200:1300
  --opcua-client "${PROJECT_SOURCE_DIR}/lib/tyk/opcua/tests/client" --opcua-port-setting OpcUa:portName
  --opcua-expect out4=300:300 --opcua-expect out1=500:1300)
# The data exchange pair runs together, on a free port: each test runs its project with the other
# as its partner (the server first) and checks both.
set(outcome_data_exchange_client_vtpx --expect received=20:100
  --partner "${PROJECT_SOURCE_DIR}/examples/data_exchange_server.vtpx" --partner-first
  --free-port-setting "Client:address=127.0.0.1:{port}" --free-port-setting "partner:Server:port={port}"
  --partner-expect count=100:100 --partner-expect reply=15:100)
set(outcome_data_exchange_server_vtpx --expect count=100:100 --expect reply=15:100
  --partner "${PROJECT_SOURCE_DIR}/examples/data_exchange_client.vtpx"
  --free-port-setting "Server:port={port}" --free-port-setting "partner:Client:address=127.0.0.1:{port}"
  --partner-expect received=20:100)
foreach(example ${VANTEL_EXAMPLE_PROJECTS})
  file(RELATIVE_PATH name "${PROJECT_SOURCE_DIR}/examples" "${example}")
  string(MAKE_C_IDENTIFIER "${name}" name)
  if(NOT DEFINED outcome_${name})
    message(SEND_ERROR "examples/${name}: no outcome for its interpreter test in ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  add_test(NAME interpreter_example_${name}
    COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example.py"
      --build-tree "${CMAKE_BINARY_DIR}" --targets headless --project "${example}" --timeout 60
      ${outcome_${name}})
  set_tests_properties(interpreter_example_${name} PROPERTIES
    LABELS "examples;interpreter"
    TIMEOUT 90
    SKIP_RETURN_CODE 77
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

# A world file that breaks the room's sense ends the start with the device exit code and the file's
# line and reason on standard error.
set(corridor_example "${PROJECT_SOURCE_DIR}/examples/robot_corridor.vtpx")
set(bad_world "${CMAKE_CURRENT_SOURCE_DIR}/fixtures/box_outside.world.xml")
add_test(NAME interpreter_example_robot_bad_world
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example.py"
    --program "$<TARGET_FILE:vantel_interpreter>" --project "${corridor_example}" --timeout 20
    --set "Robot:ipAddress=sim:world=${bad_world}" --expect-exit 3 --refuse-stdout "${not_connected}"
    --expect-stderr "Device \"Robot\" could not be connected: World file \"${bad_world}\", line 5: the box (3.8, 1, 0.5 × 1) lies outside the room (4 × 3)")
foreach(name robot_bad_world)
  set_tests_properties(interpreter_example_${name} PROPERTIES
    LABELS "examples;interpreter"
    TIMEOUT 90
    ENVIRONMENT "HOME=${CMAKE_CURRENT_BINARY_DIR}/example-homes/${name}")
endforeach()

# A --set name that the robot does not have, or a device the project does not have, is refused
# with code 1 before any device connects, naming the settings there are.
set(robot_settings "ipAddress, ipAddressHistory, disableDriveSystem, camera0_resolution")
add_test(NAME interpreter_example_robot_unknown_setting
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example.py"
    --program "$<TARGET_FILE:vantel_interpreter>" --project "${robot_example}" --timeout 60
    --set Robot:address=sim --expect-exit 1 --refuse-stdout "Connecting to device"
    "--expect-stderr=--set Robot:address: the device \"Robot\" has no configuration variable \"address\"; its configuration variables: ${robot_settings}")
add_test(NAME interpreter_example_robot_nonsense_setting
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example.py"
    --program "$<TARGET_FILE:vantel_interpreter>" --project "${robot_example}" --timeout 60
    --set Robot:nonsense=1 --expect-exit 1 --refuse-stdout "Connecting to device"
    "--expect-stderr=--set Robot:nonsense: the device \"Robot\" has no configuration variable \"nonsense\"; its configuration variables: ${robot_settings}")
add_test(NAME interpreter_example_robot_unknown_device
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example.py"
    --program "$<TARGET_FILE:vantel_interpreter>" --project "${robot_example}" --timeout 60
    --set Rovalo:ipAddress=sim --expect-exit 1 --refuse-stdout "Connecting to device"
    "--expect-stderr=--set Rovalo:ipAddress: the project has no device \"Rovalo\"; its devices: ")
foreach(name robot_unknown_setting robot_nonsense_setting robot_unknown_device)
  set_tests_properties(interpreter_example_${name} PROPERTIES
    LABELS "examples;interpreter"
    TIMEOUT 90
    ENVIRONMENT "HOME=${CMAKE_CURRENT_BINARY_DIR}/example-homes/${name}")
endforeach()

# The example check itself, against stub programs that must pass or fail it.
add_test(NAME interpreter_example_check_selftest
  COMMAND Python3::Interpreter "${CMAKE_CURRENT_SOURCE_DIR}/run_example_test.py")
set_tests_properties(interpreter_example_check_selftest PROPERTIES LABELS "examples;interpreter" TIMEOUT 120)
