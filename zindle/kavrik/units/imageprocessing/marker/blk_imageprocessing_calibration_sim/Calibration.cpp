/*
 * Looks up the calibration for each new image by its size and attaches it to the image passed on.
 * start() rebuilds the map in "params" from the input texts, and step() reads that map afresh for
 * each new image, so a map changed while running applies from the next image on.
 */
#include "Calibration.h"

#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

using tyk::core::image::Image;
using tyk::core::variant::Variant;

Calibration::Calibration(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

QString Calibration::createKey(int width, int height) { return calibrationKey(width, height); }

void Calibration::start() {
  writeStateVariable("running", Variant(true));
  const Map map = readCalibrationSlots([this](const char* name) { return readInput(name).toString(); });
  writeStateVariable("params", Variant(map));
}

void Calibration::step() {
  const Variant input = read(_input);
  // The same value is handled once, even if the step was triggered by another variable.
  if (input.id() == _inputStamp) {
    return;
  }
  _inputStamp = input.id();
  Image image = input.toImage();
  const Map map = read(_params).get<Map>();
  const Map::const_iterator found =
      image.isNull()
          ? map.end()
          : map.find(createKey(static_cast<int>(image.info().width), static_cast<int>(image.info().height)));
  // A stored calibration that is not valid counts as none.
  if (found != map.end() && found->isValid()) {
    image.customData()["aruco::CameraParameters"] = Variant(*found);
    write(_output, Variant(image));
  } else {
    write(_output, input);
  }
}

void Calibration::stop() { writeStateVariable("running", Variant(false)); }

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
