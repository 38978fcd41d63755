/*
 * Gives each pure virtual operation of Device an empty body, so it can go through a run without
 * exchanging any value.
 */
#include "plugin/simulation/DummyDevice.h"

namespace plugin {
namespace simulation {

DummyDevice::DummyDevice(DeviceDelegate& delegate, Device* parent) : Device(delegate, parent) {}

DummyDevice::~DummyDevice() = default;

void DummyDevice::open() {}

void DummyDevice::close() {}

void DummyDevice::start() {}

void DummyDevice::stop() {}

void DummyDevice::read() {}

void DummyDevice::write() {}

} // namespace simulation
} // namespace plugin
