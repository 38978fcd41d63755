#ifndef TYK_CORE_LINEARAPPROXIMATOR_H
#define TYK_CORE_LINEARAPPROXIMATOR_H

#include "tyk/core/PointF.h"
#include "tyk/core/Vector.h"

namespace tyk {
namespace core {

/// Piecewise linear interpolation over points with ascending x. Left of the
/// curve it gives the first point's y, at and right of the last point the last
/// point's y; where several points share an x the last of them counts. An empty
/// curve and a NaN query give 0.
template <class ConstIterator> double linearapproximator(ConstIterator begin, ConstIterator end, double x) {
  double result = 0.0;
  if (begin == end) {
    return result;
  }
  if (begin->x() > x) {
    return begin->y();
  }
  for (ConstIterator p = begin; p != end; ++p) {
    if (!(p->x() <= x)) {
      continue;
    }
    ConstIterator q = p;
    ++q;
    if (q == end) {
      result = p->y();
    } else if (q->x() > x) {
      const double dx = q->x() - p->x();
      result = dx == 0.0 ? p->y() : p->y() + (x - p->x()) * (q->y() - p->y()) / dx;
    }
  }
  return result;
}

inline double linearapproximator(const Vector<PointF>& curve, double x) {
  return linearapproximator(curve.constBegin(), curve.constEnd(), x);
}

} // namespace core
} // namespace tyk

#endif
