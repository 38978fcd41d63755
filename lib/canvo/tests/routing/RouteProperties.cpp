/*
 * Checks finished routes from their points alone and describes the first fault as text, an empty
 * string meaning none. One check takes a single route through its points, end directions and
 * clearance, in that order, since the later steps rely on a route already known to be orthogonal
 * and without zero-length segments. The other cuts a set of routes into straight pieces and
 * compares pieces of different lines. Neither changes its routes, and the helpers share no state.
 */
#include "RouteProperties.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace canvo {
namespace routing {
namespace testing {

namespace {

const double kEpsilon = 1e-6;

std::string describe(const Point& p) {
  std::ostringstream out;
  out << "(" << p.x << ", " << p.y << ")";
  return out.str();
}

// The heading of a segment as a ConnDir flag.
unsigned heading(const Point& a, const Point& b) {
  // Needs two different points on one axis: equal points would come out as down. Y grows
  // downwards, so a smaller y is up.
  if (a.x == b.x) {
    return b.y < a.y ? ConnDirUp : ConnDirDown;
  }
  return b.x < a.x ? ConnDirLeft : ConnDirRight;
}

// An end's directions tell how a line leaves it, so a last segment heading right needs the left
// flag at the target.
unsigned oppositeFlag(unsigned flag) {
  switch (flag) {
  case ConnDirUp:
    return ConnDirDown;
  case ConnDirDown:
    return ConnDirUp;
  case ConnDirLeft:
    return ConnDirRight;
  default:
    return ConnDirLeft;
  }
}

// Flags without a direction bit allow every heading.
bool allows(ConnDirFlags flags, unsigned flag) { return (flags & ConnDirAll) == 0 || (flags & flag) != 0; }

// Where an end leaves the obstacles that hold it, heading `flag` (written apart from the router).
Point leave(Point p, unsigned flag, const std::vector<Rectangle>& grown) {
  bool moved = true;
  // Leaving one rectangle can land in another, even one earlier in the list, hence the repeated
  // passes. A rectangle moves the point at most once, so one pass more than there are rectangles
  // is enough.
  for (std::size_t round = 0; moved && round <= grown.size(); ++round) {
    moved = false;
    for (const Rectangle& r : grown) {
      // Edges count as inside, so touching rectangles chain: heading right from x 26 through
      // -35..35 and 35..60 ends at 60.
      const bool inside = p.x >= r.left() && p.x <= r.right() && p.y >= r.top() && p.y <= r.bottom();
      if (!inside) {
        continue;
      }
      double* coordinate = (flag == ConnDirUp || flag == ConnDirDown) ? &p.y : &p.x;
      const double edge = flag == ConnDirUp     ? r.top()
                          : flag == ConnDirDown ? r.bottom()
                          : flag == ConnDirLeft ? r.left()
                                                : r.right();
      const bool ahead = (flag == ConnDirUp || flag == ConnDirLeft) ? edge < *coordinate : edge > *coordinate;
      if (ahead) {
        *coordinate = edge;
        moved = true;
      }
    }
  }
  return p;
}

// Whether the segment enters the open inside of the rectangle by more than rounding. Along an
// axis where the segment has a length the two must overlap; where it is a point, the point must
// lie inside. A rectangle without width or height has no inside.
bool entersInside(const Point& a, const Point& b, const Rectangle& r) {
  // The tolerance grows with the coordinates: for edges -35, -26, 35 and 22 it is 119 times
  // kEpsilon.
  const double tol =
      kEpsilon * (1.0 + std::abs(r.left()) + std::abs(r.top()) + std::abs(r.right()) + std::abs(r.bottom()));
  const auto overlaps = [tol](double from, double to, double low, double high) {
    // A segment running along an edge fails this test on its fixed axis, so touching is allowed.
    if (from == to) {
      return from > low + tol && from < high - tol;
    }
    return std::min(to, high) - std::max(from, low) > tol;
  };
  return overlaps(std::min(a.x, b.x), std::max(a.x, b.x), r.left(), r.right()) &&
         overlaps(std::min(a.y, b.y), std::max(a.y, b.y), r.top(), r.bottom());
}

} // namespace

// The two ends are not bends. The guard keeps the unsigned subtraction from wrapping on an empty
// or one-point route.
std::size_t bends(const PolyLine& route) { return route.size() < 2 ? 0 : route.size() - 2; }

double length(const PolyLine& route) {
  double total = 0.0;
  for (std::size_t i = 1; i < route.size(); ++i) {
    total += std::abs(route.ps[i].x - route.ps[i - 1].x) + std::abs(route.ps[i].y - route.ps[i - 1].y);
  }
  return total;
}

std::string routeFault(const RoutedLine& line, const std::vector<Rectangle>& shapes, double buffer) {
  const std::vector<Point>& ps = line.route.ps;
  const Point s = line.source.point();
  const Point t = line.target.point();
  if (ps.size() < 2) {
    return "route has " + std::to_string(ps.size()) + " points";
  }
  if (ps.front() != s || ps.back() != t) {
    return "route runs from " + describe(ps.front()) + " to " + describe(ps.back()) + ", not from " +
           describe(s) + " to " + describe(t);
  }
  // Must come before the loop, which would reject the two equal points as a zero-length segment.
  if (s == t) {
    return ps.size() == 2 ? std::string() : "coincident ends but " + std::to_string(ps.size()) + " points";
  }
  for (std::size_t i = 1; i < ps.size(); ++i) {
    const Point& a = ps[i - 1];
    const Point& b = ps[i];
    if (a == b) {
      return "zero-length segment at " + describe(a);
    }
    if (a.x != b.x && a.y != b.y) {
      return "segment " + describe(a) + "-" + describe(b) + " is not orthogonal";
    }
    if (i >= 2) {
      const Point& before = ps[i - 2];
      // Equal answers mean both segments lie on the same axis, whether going on or doubling back:
      // (0,0), (5,0), (9,0) fails, while (0,0), (5,0), (5,7) passes.
      if ((before.x == a.x) == (a.x == b.x)) {
        return "collinear segments meet at " + describe(a);
      }
    }
  }
  const unsigned first = heading(ps[0], ps[1]);
  const unsigned last = heading(ps[ps.size() - 2], ps.back());
  if (!allows(line.source.directions(), first)) {
    return "first segment heads " + std::to_string(first) + ", not allowed at the source";
  }
  if (!allows(line.target.directions(), oppositeFlag(last))) {
    return "last segment heads " + std::to_string(last) + ", not allowed at the target";
  }
  // A route marked as not found still has to pass the checks above, but is not held to the
  // clearance.
  if (!line.routed) {
    return std::string();
  }
  std::vector<Rectangle> grown;
  for (const Rectangle& r : shapes) {
    grown.emplace_back(Point(r.left() - buffer, r.top() - buffer),
                       Point(r.right() + buffer, r.bottom() + buffer));
  }
  // The allowed pieces: from each end out of the obstacles holding it.
  const Point out = leave(s, first, grown);
  // Walks backwards from the target, against the last segment's heading.
  const Point in = leave(t, oppositeFlag(last), grown);
  for (std::size_t i = 1; i < ps.size(); ++i) {
    Point a = ps[i - 1];
    Point b = ps[i];
    const bool firstSegment = i == 1;
    const bool lastSegment = i + 1 == ps.size();
    // How far `cut` lies from `from`, against the segment's length to `to`.
    const auto reach = [](const Point& from, const Point& cut) {
      return std::abs(cut.x - from.x) + std::abs(cut.y - from.y);
    };
    const auto beyond = [&](const Point& from, const Point& to, const Point& cut) {
      return reach(from, cut) > reach(from, to);
    };
    if (firstSegment && lastSegment) {
      // When the way out of either end's obstacles covers the whole segment, no piece is left to
      // check. From x 26 to 274 with cuts at 35 and 265, only 35 to 265 is checked.
      if (reach(a, out) >= reach(a, b) || reach(b, in) >= reach(a, b)) {
        continue;
      }
      a = out;
      b = in;
    } else if (firstSegment) {
      // The route may turn exactly where it leaves the obstacles, but not before.
      if (beyond(a, b, out)) {
        return "second segment starts inside the source's obstacle at " + describe(b);
      }
      a = out;
    } else if (lastSegment) {
      // Measured from the target, so the segment's end comes first here.
      if (beyond(b, a, in)) {
        return "last segment starts inside the target's obstacle at " + describe(a);
      }
      b = in;
    }
    for (const Rectangle& r : grown) {
      // The rectangles already include the buffer, so a segment at exactly that distance only
      // touches an edge and passes.
      if (entersInside(a, b, r)) {
        return "segment " + describe(a) + "-" + describe(b) + " comes closer than " + std::to_string(buffer) +
               " to the obstacle " + describe(r.topLeft) + "-" + describe(r.bottomRight);
      }
    }
  }
  return std::string();
}

std::string overlapFault(const std::vector<RoutedLine>& lines, std::size_t* count) {
  std::string first;
  struct Piece {
    std::size_t line;
    bool horizontal;
    // The coordinate shared by the whole piece: y if horizontal, x if vertical. The range from..to
    // runs along the other axis, lower value first.
    double at;
    double from;
    double to;
    Point a;
    Point b;
  };
  std::vector<Piece> pieces;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const std::vector<Point>& ps = lines[l].route.ps;
    for (std::size_t i = 1; i < ps.size(); ++i) {
      const Point& a = ps[i - 1];
      const Point& b = ps[i];
      if (a == b) {
        continue;
      }
      // Relies on orthogonal routes, as a slanted piece would be filed as vertical.
      const bool horizontal = a.y == b.y;
      pieces.push_back(Piece{l, horizontal, horizontal ? a.y : a.x,
                             horizontal ? std::min(a.x, b.x) : std::min(a.y, b.y),
                             horizontal ? std::max(a.x, b.x) : std::max(a.y, b.y), a, b});
    }
  }
  // Brings pieces with the same axis and coordinate together, so the inner loop below can stop at
  // the first one that differs.
  std::sort(pieces.begin(), pieces.end(), [](const Piece& p, const Piece& q) {
    if (p.horizontal != q.horizontal) {
      return p.horizontal < q.horizontal;
    }
    if (p.at != q.at) {
      return p.at < q.at;
    }
    return p.from < q.from;
  });
  const auto holds = [](const Piece& p, const Point& x) { return p.a == x || p.b == x; };
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const Piece& p = pieces[i];
      const Piece& q = pieces[j];
      if (q.horizontal != p.horizontal || q.at != p.at || q.from >= p.to) {
        if (q.horizontal != p.horizontal || q.at != p.at) {
          break;
        }
        continue;
      }
      // A line may run over itself here, and pieces that merely meet end to end do not count.
      if (p.line == q.line || std::min(p.to, q.to) - std::max(p.from, q.from) <= kEpsilon) {
        continue;
      }
      // Fan-out: both run from an end point the two lines share.
      bool shared = false;
      for (const ConnEnd* e : {&lines[p.line].source, &lines[p.line].target}) {
        for (const ConnEnd* f : {&lines[q.line].source, &lines[q.line].target}) {
          // Both pieces must have the shared point as one of their own ends. Lines leaving (26, 0)
          // together are excused for their first pieces, but not for running together again after
          // a bend.
          if (e->point() == f->point() && holds(p, e->point()) && holds(q, e->point())) {
            shared = true;
          }
        }
      }
      // Once a fault is described, later ones only raise the count. It counts pairs of pieces, so
      // two lines together on two stretches add 2.
      if (!shared && !first.empty()) {
        if (count) {
          ++*count;
        }
      } else if (!shared) {
        if (count) {
          ++*count;
        }
        first = "lines " + std::to_string(p.line) + " and " + std::to_string(q.line) +
                " run on one line at " + describe(p.a) + "-" + describe(p.b) + " and " + describe(q.a) + "-" +
                describe(q.b);
        // Without a counter the first fault settles the result, so the search ends early.
        if (!count) {
          return first;
        }
      }
    }
  }
  return first;
}

} // namespace testing
} // namespace routing
} // namespace canvo
