#ifndef KAVRIK_UNITS_TESTS_BOUNDDEVICE_H
#define KAVRIK_UNITS_TESTS_BOUNDDEVICE_H

#include <memory>
#include <string>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "morlin/device/model/DeviceType.h"
#include "plugin/simulation/DeviceDelegate.h"

namespace blocktest {

/// The shipped device (other than "Generic") that offers a unit type, made by its run-time library
/// on a device test host and opened the way a run opens it, for stepping that device's blocks in
/// the engine's order: read, the blocks, write. A robot is opened on its lock-step simulation
/// ("sim:lockstep"). Qt events are processed while it connects, so the program needs an
/// application object.
class BoundDevice {
public:
  /// The device offering `unitTypeId`; null when only "Generic" (or nothing) offers it.
  static morlin::device::model::DeviceTypePtr offering(const std::string& unitTypeId);

  /// Opens a device of the type; `problem()` tells why when that fails.
  explicit BoundDevice(const morlin::device::model::DeviceTypePtr& type);
  ~BoundDevice();
  BoundDevice(const BoundDevice&) = delete;
  BoundDevice& operator=(const BoundDevice&) = delete;

  /// Empty when the device is open and connected.
  const std::string& problem() const { return _problem; }
  devicetest::HostStub& host() { return _host; }
  plugin::simulation::DeviceCallback* callback() { return &_host; }

  void start();
  void stop();
  /// The device's read, then every declared input, and every configuration variable holding a
  /// float vector, at a value standing for k (deviceSweepValue).
  void read(int k);
  void write();

private:
  morlin::device::model::DeviceTypePtr _type;
  devicetest::HostStub _host;
  plugin::simulation::DeviceDelegate _delegate{&_host};
  std::unique_ptr<devicetest::DevicePlugin> _library;
  devicetest::DevicePlugin::DevicePtr _device;
  std::string _problem;
};

} // namespace blocktest

#endif
