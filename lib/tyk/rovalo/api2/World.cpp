/*
 * Holds the built-in room and the geometry that works on any room: a circle test for the robot's
 * body and a ray cast for distances. Both measure walls from width and height and then go through
 * the boxes and the poles. They only read the object, and lengths and positions share one unit and
 * one origin.
 */
#include "tyk/rovalo/api2/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tyk {
namespace rovalo {
namespace api2 {

namespace {

World makeStandard() {
  World w;
  w.name = "Standard room";
  w.width = 4.0;
  w.height = 3.0;
  w.boxes = {{2.0, 0.4, 2.6, 0.9}, {0.6, 2.2, 1.2, 2.7}};
  w.poles = {{3.5, 1.5, 0.05, 220, 20, 20}};
  w.station = {0.2, 0.2, 0.6, 0.6};
  w.hasStation = true;
  w.start = {1.0, 1.5, 0.0};
  return w;
}

// Clamping the centre to the rectangle gives its nearest point, which is the centre itself when
// that lies inside. The comparison is strict, so a circle that just touches the edge does not
// overlap.
bool overlapsRect(double x, double y, double r, const World::Rect& b) {
  const double cx = std::max(b.x0, std::min(x, b.x1));
  const double cy = std::max(b.y0, std::min(y, b.y1));
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r;
}

} // namespace

const World& World::standard() {
  static const World w = makeStandard();
  return w;
}

bool World::collides(double x, double y, double r) const {
  if (x < r || y < r || x > width - r || y > height - r) {
    return true;
  }
  for (const Rect& b : boxes) {
    if (overlapsRect(x, y, r, b)) {
      return true;
    }
  }
  for (const Pole& p : poles) {
    const double dx = x - p.x, dy = y - p.y;
    if (std::sqrt(dx * dx + dy * dy) < r + p.radius) {
      return true;
    }
  }
  return false;
}

// The nearest hit so far is kept in `best`, and only a strictly shorter distance replaces it, so
// on a tie the wall wins, then the lower index. From (1.0, 1.5) at angle 0 in the standard room
// the wall is 3 m away, both boxes are missed, and the pole gives bq = -2.5, disc = 0.0025 and so
// 2.45.
double World::castRay(double x, double y, double angle, Hit* hit, int* index) const {
  const double dx = std::cos(angle), dy = std::sin(angle);
  const double inf = std::numeric_limits<double>::infinity();
  // Walls, from inside the room.
  const double tx = dx > 0 ? (width - x) / dx : dx < 0 ? -x / dx : inf;
  const double ty = dy > 0 ? (height - y) / dy : dy < 0 ? -y / dy : inf;
  double best = std::max(0.0, std::min(tx, ty));
  Hit what = Wall;
  int which = -1;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Rect& b = boxes[i];
    // The ray is inside the box between t0 and t1, narrowed once per axis. Starting t0 at 0 drops
    // what lies behind the origin and makes a ray that starts inside a box hit it at distance 0.
    double t0 = 0.0, t1 = inf;
    bool missed = false;
    const double o[2] = {x, y}, d[2] = {dx, dy}, lo[2] = {b.x0, b.y0}, hi[2] = {b.x1, b.y1};
    for (int k = 0; k < 2 && !missed; ++k) {
      // A ray parallel to this axis never crosses its two edges, so it misses unless it already
      // runs between them; dividing by such a small number is avoided.
      if (std::fabs(d[k]) < 1e-12) {
        missed = o[k] < lo[k] || o[k] > hi[k];
      } else {
        double a = (lo[k] - o[k]) / d[k], c = (hi[k] - o[k]) / d[k];
        if (a > c) {
          std::swap(a, c);
        }
        t0 = std::max(t0, a);
        t1 = std::min(t1, c);
        missed = t0 > t1;
      }
    }
    if (!missed && t0 < best) {
      best = t0;
      what = BoxHit;
      which = int(i);
    }
  }
  // A pole: |o + t d - c| = r.
  for (std::size_t i = 0; i < poles.size(); ++i) {
    const Pole& p = poles[i];
    const double ox = x - p.x, oy = y - p.y;
    const double bq = ox * dx + oy * dy;
    const double cq = ox * ox + oy * oy - p.radius * p.radius;
    const double disc = bq * bq - cq;
    if (disc >= 0) {
      // The smaller root is where the ray enters the circle. It is negative when the pole lies
      // behind or around the origin, and such a pole is passed over.
      const double t = -bq - std::sqrt(disc);
      if (t >= 0 && t < best) {
        best = t;
        what = PoleHit;
        which = int(i);
      }
    }
  }
  if (hit) {
    *hit = what;
  }
  if (index) {
    *index = which;
  }
  return best;
}

} // namespace api2
} // namespace rovalo
} // namespace tyk
