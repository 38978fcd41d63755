# Device plug-ins: one run-time library per device folder, its description beside it.
#
#   add_device_plugin(NAME dev_rovalo_sim SOURCES Rovalo.cpp ... [LINKS ...] [DESCRIPTION Rovalo.xml]
#                     [FOLDER name])
#
# The SOURCES become lib<NAME>.so in bin/ (Qt's moc runs over them) and the DESCRIPTION is copied
# into the build tree's devices/<FOLDER>/, where the device registry finds it; FOLDER defaults to
# the name of the source folder.
function(add_device_plugin)
  cmake_parse_arguments(D "" "NAME;DESCRIPTION;FOLDER" "SOURCES;LINKS" ${ARGN})
  if(NOT D_NAME OR NOT D_SOURCES)
    message(FATAL_ERROR "add_device_plugin needs NAME and SOURCES")
  endif()
  vantel_add_plugin(NAME ${D_NAME} SOURCES ${D_SOURCES} LINKS ext_simulation tyk_core ${D_LINKS})
  target_include_directories(${D_NAME} PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/zindle")
  set_target_properties(${D_NAME} PROPERTIES AUTOMOC ON)
  # The target that depends on every device plug-in, for tests that open devices of any type.
  if(NOT TARGET device_plugins)
    add_custom_target(device_plugins)
  endif()
  add_dependencies(device_plugins ${D_NAME})
  if(D_DESCRIPTION)
    set(folder "${D_FOLDER}")
    if(NOT folder)
      get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    endif()
    configure_file("${D_DESCRIPTION}" "${CMAKE_BINARY_DIR}/devices/${folder}/${D_DESCRIPTION}" COPYONLY)
  endif()
endfunction()
