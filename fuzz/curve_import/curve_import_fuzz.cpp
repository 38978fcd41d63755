// The curve editor's clipboard import: lines of two numbers separated by white space. Every point
// read must be finite, and the exported text must read back to the same number of points.
#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "tyk/qt/discreteapproximator/Model.h"

using tyk::qt::discreteapproximator::Model;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
  Model model;
  model.fromString(text);
  const Model::Points points = model.data();
  if (points.isEmpty()) {
    fuzz::fail("the import left no point");
  }
  for (const tyk::core::PointF& point : points) {
    if (!std::isfinite(point.x()) || !std::isfinite(point.y())) {
      fuzz::fail("a non-finite point was read from " + text.toStdString());
    }
  }
  Model again;
  again.fromString(model.toString());
  if (again.rowCount() != model.rowCount()) {
    fuzz::fail("the exported text reads back to another number of points");
  }
  return 0;
}
