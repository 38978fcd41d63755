#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_CALIBRATIONSLOTS_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_CALIBRATIONSLOTS_H

#include <functional>
#include <string>

#include <QMap>
#include <QString>

#include "tyk/aruco/CameraParameters.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

/// Camera calibrations keyed by the image size they were made for ("640 480").
typedef QMap<QString, aruco::CameraParameters> CalibrationMap;

/// The number of calibration inputs "c0" to "c15".
const int CalibrationSlotCount = 16;

/// "640 480" for a width of 640 and a height of 480.
QString calibrationKey(int width, int height);

/// The input name of slot i: "c0" ... "c15".
std::string calibrationSlotName(int slot);

/// Reads the calibration texts of the slots "c0" to "c15" (through readSlot, given the slot's
/// input name) into a map keyed by each calibration's own image size; a later slot of the same
/// size replaces an earlier one. Empty slots are skipped. A loaded slot logs "Read camera
/// parameters <key>"; a text that is no calibration logs the reader's message, and the other
/// slots still load.
CalibrationMap readCalibrationSlots(const std::function<std::string(const char* name)>& readSlot);

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
