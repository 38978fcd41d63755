/*
 * Each step reads the bound device's input "image" and writes it, converted to an image, to the
 * output; with no device bound, the output stays untouched.
 */
#include "Camera.h"

#include "plugin/simulation/DeviceCallback.h"
#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace localcamera {

Camera::Camera(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

void Camera::step() {
  plugin::simulation::DeviceCallback* const device = getDeviceCallback();
  if (!device) {
    return;
  }
  write(_image, Variant(device->readInput("image").toImage()));
}

} // namespace localcamera
} // namespace units
} // namespace kavrik
