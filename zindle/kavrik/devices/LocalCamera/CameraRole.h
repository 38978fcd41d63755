#ifndef KAVRIK_DEVICES_LOCALCAMERA_CAMERAROLE_H
#define KAVRIK_DEVICES_LOCALCAMERA_CAMERAROLE_H

#include "plugin/simulation/SimulationDirectExecRole.h"

namespace localcameradevice {

/// The requests the camera dialog sends to the device through simulationDirectExec, with an empty
/// argument. Any other value, a plain int included, is answered as CameraNames.
namespace role {
/// The names of the cameras available now (string list).
constexpr SimulationDirectExecRole CameraNames = static_cast<SimulationDirectExecRole>(0);
/// The open camera's formats, enumerated afresh, as texts (string list; empty when none is open).
constexpr SimulationDirectExecRole Formats = static_cast<SimulationDirectExecRole>(1);
/// Whether the camera captures (bool).
constexpr SimulationDirectExecRole Started = static_cast<SimulationDirectExecRole>(2);
/// Applies the format at "selectedResolution" and writes back the index in use; empty answer.
constexpr SimulationDirectExecRole ApplyFormat = static_cast<SimulationDirectExecRole>(3);
} // namespace role

} // namespace localcameradevice

#endif
