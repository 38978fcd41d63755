#ifndef KAVRIK_UNITS_TESTS_SIMULATEDPERIPHERALS_H
#define KAVRIK_UNITS_TESTS_SIMULATEDPERIPHERALS_H

#include <string>
#include <utility>
#include <vector>

#include "tyk/core/variant/Variant.h"

namespace blocktest {

/// Devices whose peripheral no test machine has get a scripted one, installed once per process: the
/// joystick a scripted folder with the controller "/dev/input/js0" (moving each axis and button
/// once after it is opened), the local camera a registered
/// scripted camera that hands out a frame at every read. Returns the configuration values (name,
/// value) with which an instance of the device type uses it; none for other types.
std::vector<std::pair<std::string, tyk::core::variant::Variant>>
simulatedPeripheral(const std::string& deviceTypeId);

} // namespace blocktest

#endif
