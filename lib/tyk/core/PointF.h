#ifndef TYK_CORE_POINTF_H
#define TYK_CORE_POINTF_H

namespace tyk {
namespace core {

/// A point with double coordinates; the element of characteristic curves.
class PointF {
public:
  PointF() : _x(0.0), _y(0.0) {}
  PointF(double x, double y) : _x(x), _y(y) {}

  double x() const { return _x; }
  double y() const { return _y; }
  void setX(double x) { _x = x; }
  void setY(double y) { _y = y; }

  bool operator==(const PointF& o) const { return _x == o._x && _y == o._y; }
  /// True when a coordinate differs or involves a NaN.
  bool operator!=(const PointF& o) const { return !(_x == o._x) || !(_y == o._y); }

private:
  double _x;
  double _y;
};

} // namespace core
} // namespace tyk

#endif
