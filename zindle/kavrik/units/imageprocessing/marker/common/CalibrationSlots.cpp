/*
 * Turns the texts of the numbered calibration slots into a map looked up by image size.
 * readCalibrationSlots walks the slots upwards, gets each text from the caller's function and
 * files the parsed parameters under calibrationKey.
 */
#include "CalibrationSlots.h"

#include <QDebug>

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

QString calibrationKey(int width, int height) { return QString("%1 %2").arg(width).arg(height); }

std::string calibrationSlotName(int slot) { return "c" + std::to_string(slot); }

CalibrationMap readCalibrationSlots(const std::function<std::string(const char* name)>& readSlot) {
  CalibrationMap map;
  for (int i = 0; i < CalibrationSlotCount; ++i) {
    const std::string name = calibrationSlotName(i);
    const std::string text = readSlot(name.c_str());
    if (text.empty()) {
      continue;
    }
    // Parsed in memory: the text never passes through a file.
    try {
      aruco::CameraParameters params;
      params.readFromString(text);
      const QString key = calibrationKey(params.CamSize.width, params.CamSize.height);
      // insert overwrites an equal key: with 640 x 480 in slots 2 and 9, slot 9 remains.
      map.insert(key, params);
      qDebug().noquote() << "Read camera parameters " + key;
    } catch (const cv::Exception& e) {
      qDebug().noquote() << QString::fromStdString(name) + ": " + QString::fromStdString(e.what()).trimmed();
    }
  }
  return map;
}

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
