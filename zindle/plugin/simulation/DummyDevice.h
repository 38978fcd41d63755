/*
 * Makes Device concrete by overriding just its pure virtual operations; init, the structure-change
 * operations, program and the other defaults stay those of the base.
 */
#ifndef PLUGIN_SIMULATION_DUMMYDEVICE_H
#define PLUGIN_SIMULATION_DUMMYDEVICE_H

#include "plugin/simulation/Device.h"

namespace plugin {
namespace simulation {

/// A device that does nothing.
class DummyDevice : public Device {
public:
  DummyDevice(DeviceDelegate& delegate, Device* parent);
  ~DummyDevice() override;

  void open() override;
  void close() override;
  void start() override;
  void stop() override;
  void read() override;
  void write() override;
};

} // namespace simulation
} // namespace plugin

#endif
