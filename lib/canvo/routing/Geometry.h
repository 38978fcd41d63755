#ifndef CANVO_ROUTING_GEOMETRY_H
#define CANVO_ROUTING_GEOMETRY_H

#include <cstddef>
#include <vector>

namespace canvo {
namespace routing {

/// A point in scene coordinates (y grows downwards).
struct Point {
  double x = 0.0;
  double y = 0.0;

  Point() = default;
  Point(double px, double py) : x(px), y(py) {}

  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
  bool operator!=(const Point& other) const { return !(*this == other); }
};

/// An axis-parallel rectangle from its top-left to its bottom-right corner.
struct Rectangle {
  Point topLeft;
  Point bottomRight;

  Rectangle() = default;
  Rectangle(const Point& tl, const Point& br) : topLeft(tl), bottomRight(br) {}

  double left() const { return topLeft.x; }
  double top() const { return topLeft.y; }
  double right() const { return bottomRight.x; }
  double bottom() const { return bottomRight.y; }
};

/// A route: its points in order from the source to the target.
struct PolyLine {
  std::vector<Point> ps;

  std::size_t size() const { return ps.size(); }
  bool empty() const { return ps.empty(); }
  const Point& at(std::size_t index) const { return ps.at(index); }

  bool operator==(const PolyLine& other) const { return ps == other.ps; }
  bool operator!=(const PolyLine& other) const { return ps != other.ps; }
};

/// Directions in which a route may leave a source or, for a target, the side from which it may
/// arrive. None means any direction.
enum ConnDirFlag : unsigned {
  ConnDirNone = 0,
  ConnDirUp = 1,
  ConnDirDown = 2,
  ConnDirLeft = 4,
  ConnDirRight = 8,
  ConnDirAll = 15
};
typedef unsigned ConnDirFlags;

/// A connector end: a free point and the directions allowed there.
class ConnEnd {
public:
  ConnEnd() = default;
  explicit ConnEnd(const Point& point, ConnDirFlags directions = ConnDirAll)
      : _point(point), _directions(directions) {}

  const Point& point() const { return _point; }
  ConnDirFlags directions() const { return _directions; }

private:
  Point _point;
  ConnDirFlags _directions = ConnDirAll;
};

enum RouterFlag : unsigned { PolyLineRouting = 1, OrthogonalRouting = 2 };

/// Parameters, numbered as in the routing library the editor was designed around. Only those the
/// router implements are accepted; Router.h tells how each acts.
enum RoutingParameter : unsigned {
  segmentPenalty = 0,
  anglePenalty = 1,
  crossingPenalty = 2,
  clusterCrossingPenalty = 3,
  fixedSharedPathPenalty = 4,
  portDirectionPenalty = 5,
  shapeBufferDistance = 6,
  idealNudgingDistance = 7,
  reverseDirectionPenalty = 8
};

/// Options, numbered like the parameters; only 0 and 2 are accepted.
enum RoutingOption : unsigned {
  nudgeOrthogonalSegmentsConnectedToShapes = 0,
  improveHyperedgeRoutesMovingJunctions = 1,
  penaliseOrthogonalSharedPathsAtConnEnds = 2
};

enum ConnType : unsigned { ConnType_None = 0, ConnType_PolyLine = 1, ConnType_Orthogonal = 2 };

} // namespace routing
} // namespace canvo

#endif
