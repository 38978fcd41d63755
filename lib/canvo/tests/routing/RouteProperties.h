#ifndef CANVO_ROUTING_TESTS_ROUTEPROPERTIES_H
#define CANVO_ROUTING_TESTS_ROUTEPROPERTIES_H

#include <ostream>
#include <string>
#include <vector>

#include "canvo/routing/Geometry.h"

namespace canvo {
namespace routing {

/// Points as "(x, y)" in test failure messages.
inline void PrintTo(const Point& p, std::ostream* out) { *out << "(" << p.x << ", " << p.y << ")"; }

namespace testing {

/// A routed connector as the checks see it.
struct RoutedLine {
  ConnEnd source;
  ConnEnd target;
  PolyLine route;
  bool routed = true;
};

/// What is wrong with one route, or empty: ends, orthogonality, no zero-length or collinear
/// neighbouring segments, directions at the ends and (for a found route) the clearance to every
/// obstacle, except the piece from an end inside obstacles out of them.
std::string routeFault(const RoutedLine& line, const std::vector<Rectangle>& shapes, double buffer);

/// Segments of different lines on one line over a positive length, except at an end point both
/// lines share; empty when there is none. With `count`, adds the number of such pairs to it.
std::string overlapFault(const std::vector<RoutedLine>& lines, std::size_t* count = nullptr);

/// Number of bends and length of a route.
std::size_t bends(const PolyLine& route);
double length(const PolyLine& route);

} // namespace testing
} // namespace routing
} // namespace canvo

#endif
