#ifndef KAVRIK_UNITS_LOCALCAMERA_CAMERA_H
#define KAVRIK_UNITS_LOCALCAMERA_CAMERA_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace localcamera {

/// Brings the local camera device's frames into the diagram: its input "image" as output "image",
/// written every cycle.
class Camera : public plugin::simulation::Unit {
public:
  explicit Camera(plugin::simulation::UnitDelegate& delegate);

  void start() override {}
  void step() override;

private:
  plugin::simulation::BoundVariable _image{plugin::simulation::OUTPUT_VARIABLE, "image"};
};

} // namespace localcamera
} // namespace units
} // namespace kavrik

#endif
