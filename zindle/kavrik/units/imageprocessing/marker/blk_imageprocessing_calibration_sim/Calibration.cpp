#include "Calibration.h"

#include <string>

#include <QDebug>

#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

using tyk::core::image::Image;
using tyk::core::variant::Variant;

Calibration::Calibration(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

QString Calibration::createKey(int width, int height) { return QString("%1 %2").arg(width).arg(height); }

void Calibration::start() {
  writeStateVariable("running", Variant(true));
  Map map;
  for (int i = 0; i < Slots; ++i) {
    const std::string name = "c" + std::to_string(i);
    const std::string text = readInput(name.c_str()).toString();
    if (text.empty()) {
      continue;
    }
    // Parsed in memory: the text never passes through a file.
    try {
      aruco::CameraParameters params;
      params.readFromString(text);
      const QString key = createKey(params.CamSize.width, params.CamSize.height);
      map.insert(key, params);
      qDebug().noquote() << "Read camera parameters " + key;
    } catch (const cv::Exception& e) {
      qDebug().noquote() << QString::fromStdString(name) + ": " + QString::fromStdString(e.what()).trimmed();
    }
  }
  writeStateVariable("params", Variant(map));
}

void Calibration::step() {
  const Variant input = readInput("input");
  if (input.id() == _inputStamp) {
    return;
  }
  _inputStamp = input.id();
  Image image = input.toImage();
  const Map map = readStateVariable("params").get<Map>();
  const Map::const_iterator found =
      image.isNull()
          ? map.end()
          : map.find(createKey(static_cast<int>(image.info().width), static_cast<int>(image.info().height)));
  if (found != map.end() && found->isValid()) {
    image.customData()["aruco::CameraParameters"] = Variant(*found);
    writeOutput("output", Variant(image));
  } else {
    writeOutput("output", input);
  }
}

void Calibration::stop() { writeStateVariable("running", Variant(false)); }

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
