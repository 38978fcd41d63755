#ifndef KAVRIK_DEVICES_TESTS_DEVICEPLUGIN_H
#define KAVRIK_DEVICES_TESTS_DEVICEPLUGIN_H

#include <memory>
#include <string>

#include "plugin/simulation/Device.h"
#include "plugin/simulation/DeviceDelegate.h"
#include "plugin/simulation/Interface.h"

namespace devicetest {

/// A device plug-in library of the build tree, opened as the host opens it (its entry function
/// and interface object). Throws std::runtime_error when it cannot be opened.
class DevicePlugin {
public:
  /// `library` without "lib" and ".so", e.g. "dev_rovalo_sim".
  explicit DevicePlugin(const std::string& library);
  ~DevicePlugin();
  DevicePlugin(const DevicePlugin&) = delete;
  DevicePlugin& operator=(const DevicePlugin&) = delete;

  const plugin::simulation::Interface& interface() const { return *_interface; }

  /// A top-level device of the type on `delegate`, freed by the library; null for a type the
  /// library does not serve.
  struct Remover {
    void operator()(plugin::simulation::Device* device) const {
      if (device) {
        device->remove();
      }
    }
  };
  typedef std::unique_ptr<plugin::simulation::Device, Remover> DevicePtr;
  DevicePtr load(const std::string& typeId, plugin::simulation::DeviceDelegate& delegate) const;

private:
  void* _handle = nullptr;
  plugin::simulation::Interface* _interface = nullptr;
};

} // namespace devicetest

#endif
