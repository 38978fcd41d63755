#ifndef TYK_CORE_CIRCLE_H
#define TYK_CORE_CIRCLE_H

#include "tyk/core/Point.h"

namespace tyk {
namespace core {

/// A circle overlay. Its own colour starts as 0, unlike points and lines.
class Circle {
public:
  Circle() : _radius(0.0f) {}
  Circle(const Point& center, float radius) : _center(center), _radius(radius) {}

  const Point& center() const { return _center; }
  float radius() const { return _radius; }
  Color color() const { return _color; }
  void setColor(const Color& c) { _color = c; }

  float area() const { return (_radius * 3.1415927f) * _radius; }

  bool operator==(const Circle& o) const {
    return _center == o._center && _radius == o._radius && _color == o._color;
  }
  bool operator!=(const Circle& o) const { return !(*this == o); }

private:
  Point _center;
  float _radius;
  Color _color;
};

} // namespace core
} // namespace tyk

#endif
