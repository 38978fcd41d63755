/*
 * Opens a device library by name, fetches its interface through the exported entry function and
 * brackets its use with init and deinit. Devices are then created through that interface.
 */
#include "DevicePlugin.h"

#include <dlfcn.h>

#include <stdexcept>

namespace devicetest {

// Each step throws on failure, and init comes last. The destructor does not run after a throw
// here, so deinit is called only for an interface that was initialized.
DevicePlugin::DevicePlugin(const std::string& library) {
  const std::string path = std::string(VANTEL_PLUGIN_DIR) + "/lib" + library + ".so";
  _handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!_handle) {
    throw std::runtime_error("Cannot open " + path + ": " + dlerror());
  }
  typedef void (*Entry)(plugin::simulation::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(_handle, "pluginSimulationInterface"));
  if (!entry) {
    throw std::runtime_error(path + " has no entry function");
  }
  entry(_interface);
  if (!_interface) {
    throw std::runtime_error(path + " handed out no interface");
  }
  _interface->init();
}

DevicePlugin::~DevicePlugin() {
  if (_interface) {
    _interface->deinit();
  }
  // The library stays loaded: Qt keeps meta objects of its classes for the process's life.
}

DevicePlugin::DevicePtr DevicePlugin::load(const std::string& typeId,
                                           plugin::simulation::DeviceDelegate& delegate) const {
  return DevicePtr(_interface->loadDevice(typeId.c_str(), delegate, nullptr));
}

} // namespace devicetest
