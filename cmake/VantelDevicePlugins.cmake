# Device plug-ins: one run-time library per device folder, its description beside it.
#
#   add_device_plugin(NAME dev_rovalo_sim SOURCES Rovalo.cpp ... [LINKS ...] [DESCRIPTION Rovalo.xml]
#                     [FOLDER name])
#
# The SOURCES become lib<NAME>.so in bin/ (Qt's moc runs over them) and the DESCRIPTION, with the
# folder's icon.png, is copied into the build tree's devices/<FOLDER>/, where the device registry
# finds it; FOLDER defaults to the name of the source folder.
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
  # The German of the messages the device makes (TYK_MESSAGE), for the editor that shows them.
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/translations")
    vantel_add_translations(${D_NAME})
  endif()
  if(D_DESCRIPTION)
    set(folder "${D_FOLDER}")
    if(NOT folder)
      get_filename_component(folder "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    endif()
    configure_file("${D_DESCRIPTION}" "${CMAKE_BINARY_DIR}/devices/${folder}/${D_DESCRIPTION}" COPYONLY)
    # The icon the description names (drawn by zindle/kavrik/make_icons.py).
    if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/icon.png")
      configure_file(icon.png "${CMAKE_BINARY_DIR}/devices/${folder}/icon.png" COPYONLY)
    endif()
  endif()
endfunction()

# Device dialogs: one GUI library per device, beside its run-time library.
#
#   add_device_gui_plugin(NAME dev_dataexchange_client_gui SOURCES Dialog.cpp Dialog.h [LINKS ...]
#                         [REGISTRATION file])
#
# The folder's PluginGuiInterface.cpp (DEVICE_GUI_PLUGIN, see devices/DeviceGui) becomes lib<NAME>.so
# in bin/; the SOURCES, the dialog classes (moc'ed), form the object library <NAME>_dialogs, which
# the device's dialog tests link as well. Every one links the shared dialog frame.
function(add_device_gui_plugin)
  cmake_parse_arguments(D "" "NAME;REGISTRATION" "SOURCES;LINKS" ${ARGN})
  if(NOT D_NAME OR NOT D_SOURCES)
    message(FATAL_ERROR "add_device_gui_plugin needs NAME and SOURCES")
  endif()
  if(NOT D_REGISTRATION)
    set(D_REGISTRATION "${CMAKE_CURRENT_SOURCE_DIR}/PluginGuiInterface.cpp")
  endif()
  find_package(Qt5 REQUIRED COMPONENTS Core Gui Widgets)
  set(dialogs ${D_NAME}_dialogs)
  add_library(${dialogs} OBJECT ${D_SOURCES})
  set_target_properties(${dialogs} PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${dialogs} PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/zindle")
  target_link_libraries(${dialogs} PUBLIC device_dialog_frame ext_gui tyk_qt tyk_core Qt5::Widgets ${D_LINKS})
  vantel_add_plugin(NAME ${D_NAME} SOURCES "${D_REGISTRATION}" LINKS ${dialogs} device_dialog_frame ext_gui ${D_LINKS})
  set_target_properties(${D_NAME} PROPERTIES AUTOMOC ON)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/translations")
    vantel_add_translations(${D_NAME})
  endif()
  if(NOT TARGET device_gui_plugins)
    add_custom_target(device_gui_plugins)
  endif()
  add_dependencies(device_gui_plugins ${D_NAME})
endfunction()
