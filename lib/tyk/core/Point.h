#ifndef TYK_CORE_POINT_H
#define TYK_CORE_POINT_H

#include <cmath>

#include "tyk/core/Color.h"

namespace tyk {
namespace core {

/// An integer pixel position with a colour; equality ignores the colour.
class Point {
public:
  Point() : _x(0), _y(0), _color(Color::red) {}
  Point(int x, int y) : _x(x), _y(y), _color(Color::red) {}

  int x() const { return _x; }
  int y() const { return _y; }
  void setX(int x) { _x = x; }
  void setY(int y) { _y = y; }
  Color color() const { return _color; }
  void setColor(const Color& c) { _color = c; }

  bool operator==(const Point& o) const { return _x == o._x && _y == o._y; }
  bool operator!=(const Point& o) const { return !(*this == o); }

  Point& operator+=(const Point& o) {
    _x += o._x;
    _y += o._y;
    return *this;
  }
  Point operator-(const Point& o) const { return Point(_x - o._x, _y - o._y); }
  /// Integer division truncated toward zero; n must not be 0.
  Point operator/(int n) const { return Point(_x / n, _y / n); }

  float norm2() const {
    const int sq = _x * _x + _y * _y;
    return static_cast<float>(std::sqrt(static_cast<double>(static_cast<float>(sq))));
  }

private:
  int _x;
  int _y;
  Color _color;
};

} // namespace core
} // namespace tyk

#endif
