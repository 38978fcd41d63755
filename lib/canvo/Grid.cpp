#include "canvo/Grid.h"

#include <cmath>

namespace canvo {

namespace {

// One coordinate: `low` and `high` are the flags that force its direction.
double snap(double value, double size, double step, int flags, int low, int high) {
  const double rounded = std::floor(value + 0.5);
  double result = std::trunc(rounded / step) * step;
  const double delta = result - value;
  const double half = size / 2;
  if ((flags & (low | high)) == 0) {
    if (delta >= half) {
      flags |= low;
    } else if (-delta >= half) {
      flags |= high;
    }
  }
  if (flags & low) {
    if (delta > 0) {
      result -= step;
    }
  } else if (flags & high) {
    if (delta < 0) {
      result += step;
    }
  }
  return result;
}

} // namespace

QPointF onGrid(double x, double y, double gridSize, util::Side side) {
  // Below 1 (or not a number) there would be no step: such grids snap with step 1.
  const double size = gridSize >= 1 ? gridSize : 1.0;
  const double step = std::trunc(size);
  const int flags = static_cast<int>(side);
  return QPointF(snap(x, size, step, flags, util::LeftSide, util::RightSide),
                 snap(y, size, step, flags, util::TopSide, util::BottomSide));
}

QPointF onGrid(const QPointF& point, double gridSize, util::Side side) {
  return onGrid(point.x(), point.y(), gridSize, side);
}

QList<QVariant> onGrid(const QList<QPointF>& points, double gridSize, util::Side side) {
  QList<QVariant> snapped;
  for (const QPointF& point : points) {
    snapped.append(QVariant(onGrid(point, gridSize, side)));
  }
  return snapped;
}

} // namespace canvo
