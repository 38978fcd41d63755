#ifndef KAVRIK_UNITS_BASIC_FILTER_TESTS_CURVETABLE_H
#define KAVRIK_UNITS_BASIC_FILTER_TESTS_CURVETABLE_H

#include <string>

#include "ReferenceTable.h"
#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"

namespace curvetest {

typedef tyk::core::Vector<tyk::core::PointF> Curve;

/// The points of one named curve of a "curve x y" table, in table order.
inline Curve curveOf(const blocktest::ReferenceTable& curves, const std::string& name) {
  Curve curve;
  for (std::size_t row = 0; row < curves.rows(); ++row) {
    if (curves.text(row, "curve") == name) {
      curve << tyk::core::PointF(curves.toDouble(row, "x"), curves.toDouble(row, "y"));
    }
  }
  return curve;
}

/// A curve from x, y pairs.
inline Curve curveOf(std::initializer_list<tyk::core::PointF> points) {
  Curve curve;
  for (const tyk::core::PointF& point : points) {
    curve << point;
  }
  return curve;
}

} // namespace curvetest

#endif
