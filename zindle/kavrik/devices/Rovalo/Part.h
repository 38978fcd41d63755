#ifndef KAVRIK_DEVICES_ROVALO_PART_H
#define KAVRIK_DEVICES_ROVALO_PART_H

#include <string>

#include "plugin/simulation/Device.h"

namespace rovalo {

/// Base of the robot device's channel parts: a device on the robot device's delegate, so that a
/// part's event handlers write the robot device's variables. The device drives the parts itself;
/// the host's operations do nothing here.
class Part : public plugin::simulation::Device {
public:
  explicit Part(plugin::simulation::DeviceDelegate& delegate)
      : plugin::simulation::Device(delegate, nullptr) {}

  void open() override {}
  void close() override {}
  void start() override {}
  void stop() override {}
  void read() override {}
  void write() override {}

protected:
  /// The prefix followed by the index as one character counted up from the digit '0'.
  static std::string indexed(const char* prefix, int index) {
    return std::string(prefix) + char('0' + index);
  }
};

} // namespace rovalo

#endif
