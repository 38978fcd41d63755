// Feeds one Tarnel charger message to the robot device's charger part, as the robot sends it.
#include <cstddef>
#include <cstdint>

#include "FuzzJsonLeaks.h"
#include "FuzzQuiet.h"
#include "HostStub.h"
#include "PowerParts.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  devicetest::HostStub host;
  plugin::simulation::DeviceDelegate delegate(&host);
  rovalo::MyTarnelCharger charger(delegate);
  charger.handleMessage(reinterpret_cast<const char*>(data), static_cast<int>(size));
  return 0;
}
