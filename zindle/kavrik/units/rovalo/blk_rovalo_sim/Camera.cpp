/*
 * Forwards a numbered camera's image to the output whenever its variant id differs from the last
 * one seen.
 */
#include "Camera.h"

namespace kavrik {
namespace units {
namespace rovalo {

Camera::Camera(plugin::simulation::UnitDelegate& delegate)
    : RovaloBlock(delegate, plugin::simulation::STEP_EVERY_CYCLE, "TYK GmbH Rovalo Camera") {
  const int n = channel("address");
  _counter = channelName("numCameras", n);
  _image = channelName("cameraImage", n);
  // Counted once per block, here and not in run(); without a device the count is skipped.
  if (Device* device = getDeviceCallback()) {
    bump(*device, _counter.c_str());
  }
}

void Camera::run(Device& device) {
  const Variant image = device.readInput(_image.c_str());
  if (image.id() != _stamp) {
    _stamp = image.id();
    write(_imageOutput, image);
  }
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
