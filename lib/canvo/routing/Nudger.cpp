#include "canvo/routing/Nudger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "canvo/routing/RouteSearch.h"

namespace canvo {
namespace routing {
namespace detail {

namespace {

struct Segment {
  std::size_t route;
  std::size_t index; // the segment runs from point index to index + 1
  double at;         // its y (horizontal) or x (vertical)
  double from;
  double to;
  bool movable;
  int bendSide = 0; // where its neighbours go: below zero towards smaller coordinates
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
};

int sign(double value) { return value < 0.0 ? -1 : (value > 0.0 ? 1 : 0); }

} // namespace

Nudger::Nudger(const std::vector<Rectangle>& obstacles, double distance, bool nudgeNextToEnds)
    : _obstacles(obstacles), _distance(distance), _nudgeNextToEnds(nudgeNextToEnds) {}

void Nudger::nudge(std::vector<std::vector<Point>*>& routes) const {
  if (_distance <= 0.0) {
    return;
  }
  pass(routes, true);
  pass(routes, false);
  for (std::vector<Point>* route : routes) {
    simplify(*route);
  }
}

void Nudger::pass(std::vector<std::vector<Point>*>& routes, bool horizontal) const {
  const auto at = [horizontal](const Point& p) { return horizontal ? p.y : p.x; };
  const auto along = [horizontal](const Point& p) { return horizontal ? p.x : p.y; };

  std::vector<Segment> segments;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    const std::vector<Point>& points = *routes[r];
    const std::size_t count = points.size();
    if (count < 3) {
      continue;
    }
    for (std::size_t i = 0; i + 1 < count; ++i) {
      const Point& a = points[i];
      const Point& b = points[i + 1];
      if (at(a) != at(b) || along(a) == along(b)) {
        continue;
      }
      const bool end = i == 0 || i + 2 == count;
      const bool nextToEnd = i == 1 || i + 3 == count;
      Segment s{r,
                i,
                at(a),
                std::min(along(a), along(b)),
                std::max(along(a), along(b)),
                !end && (_nudgeNextToEnds || !nextToEnd)};
      segments.push_back(s);
    }
  }
  std::sort(segments.begin(), segments.end(), [](const Segment& a, const Segment& b) {
    if (a.at != b.at) {
      return a.at < b.at;
    }
    if (a.from != b.from) {
      return a.from < b.from;
    }
    return a.route < b.route;
  });

  // Keeps a moved segment short of the far ends of its neighbours.
  const double margin = std::min(1.0, _distance / 4.0);

  std::size_t begin = 0;
  while (begin < segments.size()) {
    // A cluster: segments on one line whose extents overlap over a positive length.
    std::size_t end = begin + 1;
    double reach = segments[begin].to;
    while (end < segments.size() && segments[end].at == segments[begin].at && segments[end].from < reach) {
      reach = std::max(reach, segments[end].to);
      ++end;
    }
    bool severalRoutes = false;
    bool fixed = false;
    std::vector<Segment*> movable;
    for (std::size_t k = begin; k < end; ++k) {
      severalRoutes = severalRoutes || segments[k].route != segments[begin].route;
      if (segments[k].movable) {
        movable.push_back(&segments[k]);
      } else {
        fixed = true;
      }
    }
    const double c = segments[begin].at;
    begin = end;
    if (!severalRoutes || movable.empty()) {
      continue;
    }

    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    for (Segment* s : movable) {
      const std::vector<Point>& points = *routes[s->route];
      for (const Rectangle& r : _obstacles) {
        const double rFrom = horizontal ? r.left() : r.top();
        const double rTo = horizontal ? r.right() : r.bottom();
        if (rFrom >= s->to || rTo <= s->from) {
          continue;
        }
        const double rLow = horizontal ? r.top() : r.left();
        const double rHigh = horizontal ? r.bottom() : r.right();
        if (rHigh <= c) {
          s->low = std::max(s->low, rHigh);
        } else if (rLow >= c) {
          s->high = std::min(s->high, rLow);
        } else {
          s->low = s->high = c; // runs through an obstacle: leave it
        }
      }
      for (const Point* neighbour : {&points[s->index - 1], &points[s->index + 2]}) {
        const double n = at(*neighbour);
        if (n < c) {
          s->low = std::max(s->low, n + margin);
        } else if (n > c) {
          s->high = std::min(s->high, n - margin);
        }
      }
      s->bendSide = sign(at(points[s->index - 1]) - c) + sign(at(points[s->index + 2]) - c);
      low = std::max(low, s->low);
      high = std::min(high, s->high);
    }
    if (!(low <= c && c <= high)) {
      continue;
    }
    std::stable_sort(movable.begin(), movable.end(),
                     [](const Segment* a, const Segment* b) { return a->bendSide < b->bendSide; });

    const std::size_t m = movable.size();
    std::vector<double> positions;
    if (fixed) {
      // The fixed segments keep the line; the others take places beside it.
      double gap = _distance;
      double below = std::floor((c - low) / gap);
      double above = std::floor((high - c) / gap);
      if (below + above < static_cast<double>(m)) {
        gap = (high - low) / static_cast<double>(m + 2);
        if (!(gap > 0.0)) {
          continue;
        }
        below = std::floor((c - low) / gap);
        above = std::floor((high - c) / gap);
      }
      std::size_t downCount = std::min<std::size_t>(static_cast<std::size_t>(std::min(below, 1e9)), m / 2);
      const std::size_t upRoom = static_cast<std::size_t>(std::min(above, 1e9));
      if (m - downCount > upRoom) {
        downCount = m - std::min(m, upRoom);
      }
      for (std::size_t j = 0; j < downCount; ++j) {
        positions.push_back(c - static_cast<double>(downCount - j) * gap);
      }
      for (std::size_t j = 0; j < m - downCount; ++j) {
        positions.push_back(c + static_cast<double>(j + 1) * gap);
      }
    } else {
      const double width = static_cast<double>(m - 1) * _distance;
      if (width <= high - low) {
        double first = c - width / 2.0;
        first = std::max(first, low);
        first = std::min(first, high - width);
        for (std::size_t j = 0; j < m; ++j) {
          positions.push_back(first + static_cast<double>(j) * _distance);
        }
      } else {
        const double gap = (high - low) / static_cast<double>(m + 1);
        for (std::size_t j = 0; j < m; ++j) {
          positions.push_back(low + static_cast<double>(j + 1) * gap);
        }
      }
    }
    for (std::size_t j = 0; j < m; ++j) {
      Segment* s = movable[j];
      const double position = std::min(std::max(positions[j], s->low), s->high);
      std::vector<Point>& points = *routes[s->route];
      for (std::size_t p = s->index; p <= s->index + 1; ++p) {
        (horizontal ? points[p].y : points[p].x) = position;
      }
    }
  }
}

} // namespace detail
} // namespace routing
} // namespace canvo
