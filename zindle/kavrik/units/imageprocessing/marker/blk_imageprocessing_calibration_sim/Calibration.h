#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_CALIBRATION_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_CALIBRATION_H

#include <QString>

#include "CalibrationSlots.h"
#include "plugin/simulation/Unit.h"
#include "tyk/core/variant/Id.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

/// Attaches the camera calibration of the image's size to each new "input" image as
/// "aruco::CameraParameters" and writes it to "output"; an image of a size without calibration
/// leaves unchanged. At start the calibration texts of "c0" to "c15" are read into the state
/// variable "params", keyed "<width> <height>"; a later slot of the same size wins.
class Calibration : public plugin::simulation::Unit {
public:
  typedef CalibrationMap Map;

  static const int Slots = CalibrationSlotCount;

  explicit Calibration(plugin::simulation::UnitDelegate& delegate);

  /// "640 480" for a width of 640 and a height of 480.
  static QString createKey(int width, int height);

  void start() override;
  void step() override;
  void stop() override;

private:
  tyk::core::variant::Id _inputStamp;
  plugin::simulation::BoundVariable _input{plugin::simulation::INPUT_VARIABLE, "input"};
  plugin::simulation::BoundVariable _params{plugin::simulation::STATE_VARIABLE, "params"};
  plugin::simulation::BoundVariable _output{plugin::simulation::OUTPUT_VARIABLE, "output"};
};

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
