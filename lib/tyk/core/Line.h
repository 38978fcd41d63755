/*
 * Holds two end points and a separate line colour, which starts as red in every constructor.
 */
#ifndef TYK_CORE_LINE_H
#define TYK_CORE_LINE_H

#include "tyk/core/Point.h"

namespace tyk {
namespace core {

/// A line overlay between two points; each end keeps its own colour.
class Line {
public:
  Line() : _color(Color::red) {}
  Line(const Point& start, const Point& end) : _start(start), _end(end), _color(Color::red) {}
  Line(int x0, int y0, int x1, int y1) : _start(x0, y0), _end(x1, y1), _color(Color::red) {}

  int x0() const { return _start.x(); }
  int y0() const { return _start.y(); }
  int x1() const { return _end.x(); }
  int y1() const { return _end.y(); }
  const Point& start() const { return _start; }
  const Point& end() const { return _end; }
  Color color() const { return _color; }
  // Changes the line's own colour and leaves those of the end points alone.
  void setColor(const Color& c) { _color = c; }

  // Ends are compared in order, so a line from (0, 0) to (5, 5) differs from one drawn from (5, 5)
  // to (0, 0).
  bool operator==(const Line& o) const { return _start == o._start && _end == o._end && _color == o._color; }
  bool operator!=(const Line& o) const { return !(*this == o); }

private:
  Point _start;
  Point _end;
  Color _color;
};

} // namespace core
} // namespace tyk

#endif
