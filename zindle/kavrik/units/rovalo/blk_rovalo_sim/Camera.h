#ifndef KAVRIK_UNITS_ROVALO_CAMERA_H
#define KAVRIK_UNITS_ROVALO_CAMERA_H

#include <string>

#include "RovaloBlock.h"
#include "tyk/core/variant/Id.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Hands each new image of camera "address" on as "image" (shared, not copied). Registers itself
/// with the device when created, so that the device switches the camera on for the run.
class Camera : public RovaloBlock {
public:
  explicit Camera(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;

private:
  std::string _counter;
  std::string _image;
  tyk::core::variant::Id _stamp;
  plugin::simulation::BoundVariable _imageOutput{plugin::simulation::OUTPUT_VARIABLE, "image"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
