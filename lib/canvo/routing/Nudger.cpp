#include "canvo/routing/Nudger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "canvo/routing/RouteSearch.h"

namespace canvo {
namespace routing {
namespace detail {

struct Nudger::Segment {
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

namespace {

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
  // Repairs in one direction move bends of the other: a few rounds settle them.
  for (int round = 0; round < 3; ++round) {
    repair(routes, true);
    repair(routes, false);
  }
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
      bounds(*s, points, horizontal, margin);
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
  repair(routes, horizontal);
}

void Nudger::repair(std::vector<std::vector<Point>*>& routes, bool horizontal) const {
  // Moves that met other segments (or clusters whose channel was too narrow) can leave segments
  // of different routes on one line: each such segment that may move goes to the nearest free
  // line within its channel, a fraction of the nudging distance away.
  const auto at = [horizontal](const Point& p) { return horizontal ? p.y : p.x; };
  const auto along = [horizontal](const Point& p) { return horizontal ? p.x : p.y; };
  const double margin = std::min(1.0, _distance / 4.0);
  for (int round = 0; round < 4; ++round) {
    // Every segment of this orientation by its line.
    std::map<double, std::vector<Segment>> lines;
    for (std::size_t r = 0; r < routes.size(); ++r) {
      const std::vector<Point>& points = *routes[r];
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        if (at(a) != at(b) || along(a) == along(b)) {
          continue;
        }
        const bool end = i == 0 || i + 2 == points.size();
        lines[at(a)].push_back(
            Segment{r, i, at(a), std::min(along(a), along(b)), std::max(along(a), along(b)), !end});
      }
    }
    // The segments of the other direction by their line, as they were at the start of the round.
    std::map<double, std::vector<Segment>> across;
    for (std::size_t r = 0; r < routes.size(); ++r) {
      const std::vector<Point>& points = *routes[r];
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        if (along(a) != along(b) || at(a) == at(b)) {
          continue;
        }
        across[along(a)].push_back(
            Segment{r, i, along(a), std::min(at(a), at(b)), std::max(at(a), at(b)), false});
      }
    }
    const auto sharesEnd = [&](const Segment& p, const Segment& q) {
      const std::vector<Point>& a = *routes[p.route];
      const std::vector<Point>& b = *routes[q.route];
      for (const Point& e : {a.front(), a.back()}) {
        if ((e == b.front() || e == b.back()) && (a[p.index] == e || a[p.index + 1] == e) &&
            (b[q.index] == e || b[q.index + 1] == e)) {
          return true;
        }
      }
      return false;
    };
    const auto freeAt = [&](double line, const Segment& s) {
      const auto it = lines.find(line);
      if (it == lines.end()) {
        return true;
      }
      for (const Segment& other : it->second) {
        if (other.route != s.route && other.from < s.to && other.to > s.from) {
          return false;
        }
      }
      return true;
    };
    bool moved = false;
    for (auto& entry : lines) {
      std::vector<Segment>& onLine = entry.second;
      for (std::size_t i = 0; i < onLine.size(); ++i) {
        for (std::size_t j = i + 1; j < onLine.size(); ++j) {
          Segment& p = onLine[i];
          Segment& q = onLine[j];
          if (p.route == q.route || p.from >= q.to || q.from >= p.to || p.at != entry.first ||
              q.at != entry.first || sharesEnd(p, q)) {
            continue;
          }
          Segment& s = q.movable ? q : p;
          if (!s.movable) {
            if (swapBends(routes, horizontal, p, q)) {
              moved = true;
            }
            continue;
          }
          const std::vector<Point>& points = *routes[s.route];
          s.low = -std::numeric_limits<double>::infinity();
          s.high = std::numeric_limits<double>::infinity();
          bounds(s, points, horizontal, margin);
          double target = s.at;
          const double step = _distance / 2.0;
          std::vector<double> candidates;
          for (int k = 1; k <= 16; ++k) {
            candidates.push_back(s.at + k * step);
            candidates.push_back(s.at - k * step);
          }
          // In a narrow channel: fractions of the room on either side.
          for (int k = 1; k <= 4; ++k) {
            if (std::isfinite(s.high)) {
              candidates.push_back(s.at + (s.high - s.at) * k / 5.0);
            }
            if (std::isfinite(s.low)) {
              candidates.push_back(s.at - (s.at - s.low) * k / 5.0);
            }
          }
          // Moving the segment stretches or shortens its two neighbours: they must not come to run
          // along a segment of another route either.
          const auto neighboursFree = [&](double candidate) {
            const std::vector<Point>& own = *routes[s.route];
            for (const std::size_t n : {s.index - 1, s.index + 1}) {
              const Point& a = own[n];
              const Point& b = own[n + 1];
              const double line = along(a); // the neighbour runs across: its line is our "along"
              double from = at(a), to = at(b);
              (n < s.index ? to : from) = candidate;
              if (from > to) {
                std::swap(from, to);
              }
              const auto crossing = across.find(line);
              if (crossing == across.end()) {
                continue;
              }
              for (const Segment& other : crossing->second) {
                if (other.route != s.route && other.from < to && other.to > from) {
                  return false;
                }
              }
            }
            return true;
          };
          for (const double candidate : candidates) {
            if (candidate != s.at && candidate >= s.low && candidate <= s.high && freeAt(candidate, s) &&
                neighboursFree(candidate)) {
              target = candidate;
              break;
            }
          }
          if (target == s.at) {
            continue;
          }
          std::vector<Point>& change = *routes[s.route];
          for (std::size_t k = s.index; k <= s.index + 1; ++k) {
            (horizontal ? change[k].y : change[k].x) = target;
          }
          lines[target].push_back(Segment{s.route, s.index, target, s.from, s.to, true});
          s.at = target; // no longer on this line
          moved = true;
        }
      }
    }
    if (!moved) {
      break;
    }
  }
}

bool Nudger::swapBends(std::vector<std::vector<Point>*>& routes, bool horizontal, Segment& p,
                       Segment& q) const {
  // Two end segments on one line: the bends at their inner ends swap places when that parts them
  // (for instance a line leaving a port to the right and one entering a port on the same line
  // further right, whose bends the other pass put the wrong way round).
  const auto along = [horizontal](const Point& point) { return horizontal ? point.x : point.y; };
  const auto at = [horizontal](const Point& point) { return horizontal ? point.y : point.x; };
  struct Side {
    std::vector<Point>* points;
    std::size_t perpendicular; // the segment at the bend
    double bend;
    double end;
  };
  const auto sideOf = [&](const Segment& segment, Side& side) {
    std::vector<Point>& points = *routes[segment.route];
    const std::size_t count = points.size();
    if (count < 4) {
      return false; // the segment at the bend holds the other end
    }
    const bool first = segment.index == 0;
    side.points = &points;
    side.perpendicular = first ? 1 : segment.index - 1;
    side.bend = along(points[first ? 1 : segment.index]);
    side.end = along(points[first ? 0 : segment.index + 1]);
    return side.perpendicular != 0 && side.perpendicular + 2 < count;
  };
  Side a{}, b{};
  if (!sideOf(p, a) || !sideOf(q, b)) {
    return false;
  }
  // Each segment must keep its heading and a length.
  const auto sameWay = [](double end, double before, double after) {
    return after != end && (before > end) == (after > end);
  };
  if (!sameWay(a.end, a.bend, b.bend) || !sameWay(b.end, b.bend, a.bend)) {
    return false;
  }
  const double aFrom = std::min(a.end, b.bend), aTo = std::max(a.end, b.bend);
  const double bFrom = std::min(b.end, a.bend), bTo = std::max(b.end, a.bend);
  if (aFrom < bTo && bFrom < aTo) {
    return false; // swapping does not part them
  }
  const auto fits = [&](const Side& side, double to) {
    const std::vector<Point>& points = *side.points;
    const std::size_t i = side.perpendicular;
    Segment perpendicular{0,
                          i,
                          along(points[i]),
                          std::min(at(points[i]), at(points[i + 1])),
                          std::max(at(points[i]), at(points[i + 1])),
                          true};
    bounds(perpendicular, points, !horizontal, 0.0);
    return to >= perpendicular.low && to <= perpendicular.high;
  };
  if (!fits(a, b.bend) || !fits(b, a.bend)) {
    return false;
  }
  for (const auto& move : {std::make_pair(&a, b.bend), std::make_pair(&b, a.bend)}) {
    std::vector<Point>& points = *move.first->points;
    for (std::size_t k = move.first->perpendicular; k <= move.first->perpendicular + 1; ++k) {
      (horizontal ? points[k].x : points[k].y) = move.second;
    }
  }
  p.from = aFrom;
  p.to = aTo;
  q.from = bFrom;
  q.to = bTo;
  return true;
}

void Nudger::bounds(Segment& s, const std::vector<Point>& points, bool horizontal, double margin) const {
  const auto at = [horizontal](const Point& p) { return horizontal ? p.y : p.x; };
  const double c = s.at;
  for (const Rectangle& r : _obstacles) {
    const double rFrom = horizontal ? r.left() : r.top();
    const double rTo = horizontal ? r.right() : r.bottom();
    if (rFrom >= s.to || rTo <= s.from) {
      continue;
    }
    const double rLow = horizontal ? r.top() : r.left();
    const double rHigh = horizontal ? r.bottom() : r.right();
    if (rHigh <= c) {
      s.low = std::max(s.low, rHigh);
    } else if (rLow >= c) {
      s.high = std::min(s.high, rLow);
    } else {
      s.low = s.high = c; // runs through an obstacle: leave it
    }
  }
  for (const Point* neighbour : {&points[s.index - 1], &points[s.index + 2]}) {
    const double n = at(*neighbour);
    if (n < c) {
      s.low = std::max(s.low, n + margin);
    } else if (n > c) {
      s.high = std::min(s.high, n - margin);
    }
  }
}

} // namespace detail
} // namespace routing
} // namespace canvo
