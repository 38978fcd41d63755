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

namespace {

bool overlapping(const Nudger::Segment& a, const Nudger::Segment& b) {
  return a.route != b.route && std::min(a.to, b.to) > std::max(a.from, b.from);
}

} // namespace

bool Nudger::place(const std::vector<Segment*>& group, double gap, std::vector<double>& positions,
                   const std::vector<const Segment*>& others) {
  // In the group's order, each segment takes the place nearest to its line (on a tie the higher
  // one, which keeps the order) that lies within its bounds and `gap` away from every segment
  // placed before it that it runs beside. Segments that stay are placed first.
  const std::size_t n = group.size();
  positions.assign(n, 0.0);
  std::vector<char> placed(n, 0);
  for (std::size_t k = 0; k < n; ++k) {
    if (group[k]->low == group[k]->high) {
      positions[k] = group[k]->at;
      placed[k] = 1;
    }
  }
  const double apart = gap * (1.0 - 1e-9);
  bool all = true;
  std::vector<double> beside;
  for (std::size_t k = 0; k < n; ++k) {
    if (placed[k]) {
      continue;
    }
    const Segment& s = *group[k];
    beside.clear();
    for (std::size_t j = 0; j < n; ++j) {
      if (placed[j] && overlapping(s, *group[j])) {
        beside.push_back(positions[j]);
      }
    }
    for (const Segment* other : others) {
      if (overlapping(s, *other)) {
        beside.push_back(other->at);
      }
    }
    bool found = false;
    double best = s.at;
    const auto consider = [&](double candidate) {
      if (candidate < s.low || candidate > s.high) {
        return;
      }
      for (const double other : beside) {
        if (std::abs(candidate - other) < apart) {
          return;
        }
      }
      const double distance = std::abs(candidate - s.at);
      const double bestDistance = std::abs(best - s.at);
      if (!found || distance < bestDistance || (distance == bestDistance && candidate > best)) {
        best = candidate;
        found = true;
      }
    };
    consider(s.at);
    for (const double other : beside) {
      consider(other - gap);
      consider(other + gap);
    }
    if (!found) {
      all = false;
    }
    positions[k] = best;
    placed[k] = 1;
  }
  return all;
}

bool Nudger::parted(const std::vector<Segment*>& group, const std::vector<double>& positions) {
  for (std::size_t k = 0; k < group.size(); ++k) {
    if (positions[k] < group[k]->low || positions[k] > group[k]->high) {
      return false;
    }
    for (std::size_t j = k + 1; j < group.size(); ++j) {
      const bool bothStay = group[k]->low == group[k]->high && group[j]->low == group[j]->high;
      if (!bothStay && positions[j] == positions[k] && overlapping(*group[k], *group[j])) {
        return false;
      }
    }
  }
  return true;
}

void Nudger::spreadEvenly(const std::vector<Segment*>& group, std::vector<double>& positions) {
  // Too narrow for the full gap: the segments between two that stay (or a bound of the channel)
  // share that room evenly.
  const std::size_t n = group.size();
  positions.resize(n);
  std::size_t k = 0;
  while (k < n) {
    if (group[k]->low == group[k]->high) {
      positions[k] = group[k]->at;
      ++k;
      continue;
    }
    std::size_t last = k;
    while (last < n && group[last]->low != group[last]->high) {
      ++last;
    }
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();
    for (std::size_t j = k; j < last; ++j) {
      from = std::max(from, group[j]->low);
      to = std::min(to, group[j]->high);
    }
    if (k > 0) {
      from = std::max(from, positions[k - 1]);
    }
    if (last < n) {
      to = std::min(to, group[last]->at);
    }
    const double count = static_cast<double>(last - k);
    for (std::size_t j = k; j < last; ++j) {
      const double position = from + (to - from) * static_cast<double>(j - k + 1) / (count + 1.0);
      positions[j] = std::isfinite(position) && from < to ? position : group[j]->at;
    }
    k = last;
  }
}

void Nudger::keepNearerLines(const std::vector<Segment*>& group, std::vector<double>& positions, double low,
                             double high, const std::vector<const Segment*>& others) {
  double spacing = std::numeric_limits<double>::infinity();
  for (std::size_t k = 0; k < group.size(); ++k) {
    for (std::size_t j = k + 1; j < group.size(); ++j) {
      if (overlapping(*group[k], *group[j]) && positions[j] != positions[k]) {
        spacing = std::min(spacing, std::abs(positions[j] - positions[k]));
      }
    }
  }
  if (!std::isfinite(spacing)) {
    return;
  }
  const double apart = spacing * (1.0 - 1e-9);
  for (std::size_t k = 0; k < group.size(); ++k) {
    const Segment& s = *group[k];
    if (s.low == s.high || (s.low >= low && s.high <= high)) {
      continue;
    }
    // It keeps its order among the segments it runs beside, so no two lines swap sides.
    std::vector<double> beside;
    double lower = -std::numeric_limits<double>::infinity();
    double higher = std::numeric_limits<double>::infinity();
    for (std::size_t j = 0; j < group.size(); ++j) {
      if (j != k && overlapping(s, *group[j])) {
        beside.push_back(positions[j]);
        if (positions[j] < positions[k]) {
          lower = std::max(lower, positions[j]);
        } else {
          higher = std::min(higher, positions[j]);
        }
      }
    }
    for (const Segment* other : others) {
      if (overlapping(s, *other)) {
        beside.push_back(other->at);
      }
    }
    double best = positions[k];
    const auto consider = [&](double candidate) {
      if (candidate < s.low || candidate > s.high || candidate <= lower || candidate >= higher ||
          std::abs(candidate - s.at) >= std::abs(best - s.at)) {
        return;
      }
      for (const double other : beside) {
        if (std::abs(candidate - other) < apart) {
          return;
        }
      }
      best = candidate;
    };
    consider(s.at);
    for (const double other : beside) {
      consider(other - spacing);
      consider(other + spacing);
    }
    positions[k] = best;
  }
}

Nudger::Nudger(const std::vector<Rectangle>& obstacles, double distance, bool nudgeNextToEnds)
    : _obstacles(obstacles), _distance(distance), _nudgeNextToEnds(nudgeNextToEnds) {
  // The obstacles in order of their left (top) sides, with the widest (highest) extent: the
  // obstacles beside a horizontal (vertical) segment lie within a run of that order.
  for (const bool horizontal : {true, false}) {
    std::vector<std::size_t>& order = horizontal ? _byLeft : _byTop;
    double& extent = horizontal ? _widest : _highest;
    order.resize(obstacles.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      order[i] = i;
    }
    const auto from = [&](std::size_t i) { return horizontal ? obstacles[i].left() : obstacles[i].top(); };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return from(a) < from(b); });
    extent = 0.0;
    for (const Rectangle& r : obstacles) {
      extent = std::max(extent, horizontal ? r.right() - r.left() : r.bottom() - r.top());
    }
  }
}

double Nudger::escape(const Point& end, unsigned direction) const {
  // Ends stay where they are during the nudging: where they leave their obstacles is kept.
  const auto key = std::make_tuple(end.x, end.y, direction);
  const auto it = _escapes.find(key);
  if (it != _escapes.end()) {
    return it->second;
  }
  const Point out = escapePoint(end, direction, _obstacles);
  const double value = direction <= 1 ? out.y : out.x;
  _escapes.emplace(key, value);
  return value;
}

void Nudger::nudge(std::vector<std::vector<Point>*>& routes) const {
  if (_distance <= 0.0) {
    return;
  }
  std::vector<std::vector<Point>> before;
  before.reserve(routes.size());
  for (const std::vector<Point>* route : routes) {
    before.push_back(*route);
  }
  pass(routes, true);
  pass(routes, false);
  if (jogCrossedEnds(routes)) {
    pass(routes, true);
    pass(routes, false);
  }
  // Moves in one direction stretch the segments of the other: a few rounds settle them.
  for (int round = 0; round < 3; ++round) {
    const bool horizontalMoved = spreadGroups(routes, true);
    const bool verticalMoved = spreadGroups(routes, false);
    repair(routes, true);
    repair(routes, false);
    if (!horizontalMoved && !verticalMoved) {
      break;
    }
  }
  // A move that shrinks a segment next to an end to nothing turns that end's segment: such a
  // route keeps its place before the nudging, so that its ends keep their directions.
  const auto heading = [](const Point& a, const Point& b) {
    return std::make_pair(sign(b.x - a.x), sign(b.y - a.y));
  };
  for (std::size_t r = 0; r < routes.size(); ++r) {
    std::vector<Point>& route = *routes[r];
    simplify(route);
    const std::vector<Point>& old = before[r];
    if (old.size() < 2) {
      continue;
    }
    if (route.size() < 2 || heading(route[0], route[1]) != heading(old[0], old[1]) ||
        heading(route[route.size() - 2], route.back()) != heading(old[old.size() - 2], old.back())) {
      route = old;
    }
  }
}

void Nudger::pass(std::vector<std::vector<Point>*>& routes, bool horizontal) const {
  // Moving a group can bring its segments next to those of another group: a few rounds settle
  // them.
  for (int round = 0; round < 4; ++round) {
    if (!spreadGroups(routes, horizontal)) {
      break;
    }
  }
  repair(routes, horizontal);
}

bool Nudger::spreadGroups(std::vector<std::vector<Point>*>& routes, bool horizontal) const {
  const auto at = [horizontal](const Point& p) { return horizontal ? p.y : p.x; };
  const auto along = [horizontal](const Point& p) { return horizontal ? p.x : p.y; };

  std::vector<Segment> segments;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    const std::vector<Point>& points = *routes[r];
    const std::size_t count = points.size();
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
      if (i > 0) {
        s.bendSide += sign(at(points[i - 1]) - s.at);
      }
      if (i + 2 < count) {
        s.bendSide += sign(at(points[i + 2]) - s.at);
      }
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

  // Groups: segments of different routes that overlap along the line over a positive length and
  // lie closer than the nudging distance across it, joined transitively.
  std::vector<std::size_t> parent(segments.size());
  for (std::size_t i = 0; i < parent.size(); ++i) {
    parent[i] = i;
  }
  const auto root = [&parent](std::size_t i) {
    while (parent[i] != i) {
      parent[i] = parent[parent[i]];
      i = parent[i];
    }
    return i;
  };
  const double near = _distance * (1.0 - 1e-9);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    for (std::size_t j = i + 1; j < segments.size() && segments[j].at - segments[i].at < near; ++j) {
      const Segment& p = segments[i];
      const Segment& q = segments[j];
      if (p.route != q.route && std::min(p.to, q.to) > std::max(p.from, q.from)) {
        parent[root(j)] = root(i);
      }
    }
  }
  std::vector<std::pair<std::size_t, std::size_t>> members; // (group, segment)
  for (std::size_t i = 0; i < segments.size(); ++i) {
    members.emplace_back(root(i), i);
  }
  std::sort(members.begin(), members.end());

  // Keeps a moved segment short of the far ends of its neighbours.
  const double margin = std::min(1.0, _distance / 4.0);
  bool moved = false;
  std::vector<Segment*> group;
  std::vector<const Segment*> others;
  for (std::size_t first = 0; first < members.size();) {
    std::size_t last = first;
    group.clear();
    while (last < members.size() && members[last].first == members[first].first) {
      group.push_back(&segments[members[last].second]);
      ++last;
    }
    first = last;
    if (group.size() < 2 ||
        std::none_of(group.begin(), group.end(), [](const Segment* s) { return s->movable; })) {
      continue;
    }
    for (Segment* s : group) {
      if (s->movable) {
        bounds(*s, *routes[s->route], horizontal, margin);
      }
      if (!s->movable || !(s->low <= s->at && s->at <= s->high)) {
        s->low = s->high = s->at; // stays where it is
      }
    }
    // The segments near the group that it may run beside.
    others.clear();
    // Only those within the nudging distance of where the group's segments may go, and beside
    // them along the line, can be in the way.
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -lowest;
    double lowBound = lowest, highBound = highest;
    double from = lowest, to = highest;
    for (const Segment* s : group) {
      lowest = std::min(lowest, s->at);
      highest = std::max(highest, s->at);
      lowBound = std::min(lowBound, s->low);
      highBound = std::max(highBound, s->high);
      from = std::min(from, s->from);
      to = std::max(to, s->to);
    }
    const double reach = _distance * static_cast<double>(group.size() + 1);
    const double windowLow = std::max(lowest - reach, lowBound - _distance);
    const double windowHigh = std::min(highest + reach, highBound + _distance);
    const auto begin = std::lower_bound(segments.begin(), segments.end(), windowLow,
                                        [](const Segment& s, double value) { return s.at < value; });
    for (auto it = begin; it != segments.end() && it->at <= windowHigh; ++it) {
      if (it->to > from && it->from < to &&
          root(static_cast<std::size_t>(it - segments.begin())) != members[first - 1].first) {
        others.push_back(&*it);
      }
    }
    // The order across the line: by position, and on one line by where the neighbours go, so
    // that lines bending the same way do not cross.
    std::stable_sort(group.begin(), group.end(), [](const Segment* a, const Segment* b) {
      if (a->at != b->at) {
        return a->at < b->at;
      }
      return a->bendSide < b->bendSide;
    });
    // The nudging distance where it fits. Else, in a channel too narrow for the group, an even
    // spread over it; elsewhere a narrower spacing near the lines.
    std::vector<double> positions;
    if (!place(group, _distance, positions, others)) {
      double low = -std::numeric_limits<double>::infinity();
      double high = std::numeric_limits<double>::infinity();
      double count = 0.0;
      for (const Segment* s : group) {
        if (s->low != s->high) {
          low = std::max(low, s->low);
          high = std::min(high, s->high);
          count += 1.0;
        }
      }
      const bool narrow = high - low < (count + 1.0) * _distance;
      if (narrow) {
        spreadEvenly(group, positions);
        keepNearerLines(group, positions, low, high, others);
      }
      double gap = _distance;
      while ((!narrow || !parted(group, positions)) && gap > _distance / 16.0) {
        gap /= 2.0;
        if (place(group, gap, positions, others)) {
          break;
        }
      }
      if (!parted(group, positions)) {
        place(group, _distance, positions, others);
      }
    }
    for (std::size_t j = 0; j < group.size(); ++j) {
      Segment* s = group[j];
      if (positions[j] == s->at || s->low == s->high) {
        continue;
      }
      moved = true;
      std::vector<Point>& points = *routes[s->route];
      for (std::size_t p = s->index; p <= s->index + 1; ++p) {
        (horizontal ? points[p].y : points[p].x) = positions[j];
      }
    }
  }
  return moved;
}

void Nudger::repair(std::vector<std::vector<Point>*>& routes, bool horizontal) const {
  // Moves that met other segments (or clusters whose channel was too narrow) can leave segments
  // of different routes on one line: each such segment that may move goes to the nearest free
  // line within its channel, a fraction of the nudging distance away.
  const auto at = [horizontal](const Point& p) { return horizontal ? p.y : p.x; };
  const auto along = [horizontal](const Point& p) { return horizontal ? p.x : p.y; };
  const double margin = std::min(1.0, _distance / 4.0);
  // Whether two segments hold an end point that their routes share (lines out of one port).
  const auto holdSharedEnd = [&](std::size_t routeA, std::size_t indexA, std::size_t routeB,
                                 std::size_t indexB) {
    const std::vector<Point>& a = *routes[routeA];
    const std::vector<Point>& b = *routes[routeB];
    for (const Point& e : {a.front(), a.back()}) {
      if ((e == b.front() || e == b.back()) && (a[indexA] == e || a[indexA + 1] == e) &&
          (b[indexB] == e || b[indexB + 1] == e)) {
        return true;
      }
    }
    return false;
  };
  std::vector<Segment> sorted;
  for (int round = 0; round < 4; ++round) {
    // Every segment of this orientation, by its line (in the order of the routes along each).
    // Most calls find nothing to repair: a sweep over them tells, before the moves are prepared.
    sorted.clear();
    for (std::size_t r = 0; r < routes.size(); ++r) {
      const std::vector<Point>& points = *routes[r];
      for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[i + 1];
        if (at(a) != at(b) || along(a) == along(b)) {
          continue;
        }
        const bool end = i == 0 || i + 2 == points.size();
        sorted.push_back(
            Segment{r, i, at(a), std::min(along(a), along(b)), std::max(along(a), along(b)), !end});
      }
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Segment& a, const Segment& b) { return a.at < b.at; });
    bool anyOverlap = false;
    for (std::size_t i = 0; i < sorted.size() && !anyOverlap; ++i) {
      for (std::size_t j = i + 1; j < sorted.size() && sorted[j].at == sorted[i].at; ++j) {
        if (sorted[j].route != sorted[i].route && sorted[j].from < sorted[i].to &&
            sorted[i].from < sorted[j].to &&
            !holdSharedEnd(sorted[i].route, sorted[i].index, sorted[j].route, sorted[j].index)) {
          anyOverlap = true;
          break;
        }
      }
    }
    if (!anyOverlap) {
      break;
    }
    std::map<double, std::vector<Segment>> lines;
    for (const Segment& segment : sorted) {
      lines[segment.at].push_back(segment);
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
      return holdSharedEnd(p.route, p.index, q.route, q.index);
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

bool Nudger::jogCrossedEnds(std::vector<std::vector<Point>*>& routes) const {
  struct EndSegment {
    std::size_t route;
    bool horizontal;
    double at;
    double from;
    double to;
    Point end; // the route's end the segment holds
  };
  std::vector<EndSegment> ends;
  for (std::size_t r = 0; r < routes.size(); ++r) {
    const std::vector<Point>& points = *routes[r];
    if (points.size() < 3) {
      continue;
    }
    for (const std::size_t i : {std::size_t(0), points.size() - 2}) {
      const Point& a = points[i];
      const Point& b = points[i + 1];
      const Point& end = i == 0 ? a : b;
      if (a.y == b.y && a.x != b.x) {
        ends.push_back(EndSegment{r, true, a.y, std::min(a.x, b.x), std::max(a.x, b.x), end});
      } else if (a.x == b.x && a.y != b.y) {
        ends.push_back(EndSegment{r, false, a.x, std::min(a.y, b.y), std::max(a.y, b.y), end});
      }
    }
  }
  std::sort(ends.begin(), ends.end(), [](const EndSegment& a, const EndSegment& b) {
    if (a.horizontal != b.horizontal) {
      return a.horizontal < b.horizontal;
    }
    if (a.at != b.at) {
      return a.at < b.at;
    }
    if (a.from != b.from) {
      return a.from < b.from;
    }
    return a.route < b.route;
  });
  std::vector<char> jogged(routes.size(), 0);
  bool changed = false;
  for (std::size_t i = 0; i < ends.size(); ++i) {
    for (std::size_t j = i + 1; j < ends.size() && ends[j].horizontal == ends[i].horizontal &&
                                ends[j].at == ends[i].at && ends[j].from < ends[i].to;
         ++j) {
      const EndSegment& p = ends[i];
      const EndSegment& q = ends[j];
      if (p.route == q.route || p.end == q.end || jogged[p.route] || jogged[q.route]) {
        continue;
      }
      // Only routes that cross over: the other end segments of the two share a line as well.
      const std::vector<Point>& a = *routes[p.route];
      const std::vector<Point>& b = *routes[q.route];
      const bool pFirst = p.end == a.front(), qFirst = q.end == b.front();
      if (pFirst == qFirst) {
        continue;
      }
      const Point& aOther = pFirst ? a[a.size() - 2] : a[1];
      const Point& bOther = qFirst ? b[b.size() - 2] : b[1];
      const Point& aEnd = pFirst ? a.back() : a.front();
      const Point& bEnd = qFirst ? b.back() : b.front();
      const bool sameLine = p.horizontal ? (aOther.y == aEnd.y && bOther.y == bEnd.y && aEnd.y == bEnd.y)
                                         : (aOther.x == aEnd.x && bOther.x == bEnd.x && aEnd.x == bEnd.x);
      if (!sameLine) {
        continue;
      }
      for (const std::size_t r : {p.route, q.route}) {
        if (jog(*routes[r], r, routes)) {
          jogged[r] = 1;
          changed = true;
          break;
        }
      }
    }
  }
  return changed;
}

bool Nudger::jog(std::vector<Point>& route, std::size_t self,
                 const std::vector<std::vector<Point>*>& routes) const {
  // A route of three segments whose end segments run the same way (a Z) becomes one of five:
  // its first bend moves back before the segments of other routes that its first segment runs
  // along, its last bend moves on past those along its last segment, and a piece across a free
  // gap between the two joins them.
  if (route.size() != 4) {
    return false;
  }
  const bool horizontal = route[0].y == route[1].y;
  const auto at = [horizontal](const Point& p) { return horizontal ? p.y : p.x; };
  const auto along = [horizontal](const Point& p) { return horizontal ? p.x : p.y; };
  const auto point = [horizontal](double alongValue, double atValue) {
    return horizontal ? Point(alongValue, atValue) : Point(atValue, alongValue);
  };
  const Point s = route[0];
  const Point t = route[3];
  const int way = sign(along(route[1]) - along(s));
  if (way == 0 || at(route[2]) != at(t) || sign(along(t) - along(route[2])) != way || at(s) == at(t)) {
    return false;
  }
  // Where segments of other routes on `line` start (or end) that run within (from, to).
  const auto nearest = [&](double line, double from, double to, bool first, double& limit) {
    const double low = std::min(from, to), high = std::max(from, to);
    for (std::size_t r = 0; r < routes.size(); ++r) {
      if (r == self) {
        continue;
      }
      const std::vector<Point>& other = *routes[r];
      for (std::size_t i = 0; i + 1 < other.size(); ++i) {
        const Point& a = other[i];
        const Point& b = other[i + 1];
        if (at(a) != line || at(b) != line || along(a) == along(b)) {
          continue;
        }
        const double oFrom = std::min(along(a), along(b)), oTo = std::max(along(a), along(b));
        // Lines out of (or into) the same end may share its segment.
        const Point& end = first ? s : t;
        const bool sharedEnd = (end == other.front() || end == other.back()) && (a == end || b == end);
        if (sharedEnd || oTo <= low || oFrom >= high) {
          continue;
        }
        // The first segment must end before them, the last one start after them.
        const double edge = (way > 0) == first ? oFrom : oTo;
        if ((way > 0) == first ? edge <= low : edge >= high) {
          return false; // they reach the end itself
        }
        limit = (way > 0) == first ? std::min(limit, edge) : std::max(limit, edge);
      }
    }
    return true;
  };
  const unsigned forward = horizontal ? (way > 0 ? 3u : 2u) : (way > 0 ? 1u : 0u);
  const unsigned backward = forward ^ 1u;
  double firstLimit = along(route[1]);
  double lastLimit = along(route[2]);
  if (!nearest(at(s), along(s), along(route[1]), true, firstLimit) ||
      !nearest(at(t), along(route[2]), along(t), false, lastLimit)) {
    return false;
  }
  // The bends: the nudging distance short of (past) the limit where there is room, else halfway
  // between the limit and where the end leaves its obstacles.
  const auto bend = [&](double limit, double leave, double end, int towards) {
    // `towards`: the side of the limit the bend must lie on (-1 before it along the way).
    const double base = way * towards > 0 ? std::min(leave, end) : std::max(leave, end);
    const auto fits = [&](double x) {
      return (x - limit) * way * towards > 0.0 && (x - base) * way * towards <= 0.0 && x != end;
    };
    double x = limit + towards * way * _distance;
    if (!fits(x)) {
      x = (limit + base) / 2.0;
    }
    return fits(x) ? x : std::numeric_limits<double>::quiet_NaN();
  };
  const double leave = escape(s, forward);
  const double enter = escape(t, backward);
  // A bend that no other route's segment is in the way of stays.
  const double first =
      firstLimit == along(route[1])
          ? firstLimit
          : bend(firstLimit, way > 0 ? std::max(leave, along(s)) : std::min(leave, along(s)), along(s), -1);
  const double last =
      lastLimit == along(route[2])
          ? lastLimit
          : bend(lastLimit, way > 0 ? std::min(enter, along(t)) : std::max(enter, along(t)), along(t), 1);
  if (!std::isfinite(first) || !std::isfinite(last) || (last - first) * way <= 0.0) {
    return false;
  }
  // Whether a piece runs clear of the inside of every obstacle.
  const auto clear = [this](const Point& a, const Point& b) {
    const double x1 = std::min(a.x, b.x), x2 = std::max(a.x, b.x);
    const double y1 = std::min(a.y, b.y), y2 = std::max(a.y, b.y);
    for (const Rectangle& r : _obstacles) {
      const auto enters = [](double from, double to, double low, double high) {
        return from == to ? from > low && from < high : std::min(to, high) > std::max(from, low);
      };
      if (enters(x1, x2, r.left(), r.right()) && enters(y1, y2, r.top(), r.bottom())) {
        return false;
      }
    }
    return true;
  };
  // The gaps across which the joining piece may run: between the obstacles it would meet.
  const double low = std::min(at(s), at(t)), high = std::max(at(s), at(t));
  const double acrossFrom = std::min(first, last), acrossTo = std::max(first, last);
  std::vector<std::pair<double, double>> blocked;
  for (const Rectangle& r : _obstacles) {
    const double rFrom = horizontal ? r.left() : r.top();
    const double rTo = horizontal ? r.right() : r.bottom();
    const double rLow = horizontal ? r.top() : r.left();
    const double rHigh = horizontal ? r.bottom() : r.right();
    if (rTo >= acrossFrom && rFrom <= acrossTo && rHigh > low && rLow < high) {
      blocked.emplace_back(rLow, rHigh);
    }
  }
  std::sort(blocked.begin(), blocked.end());
  double bestMiddle = 0.0, bestWidth = 0.0;
  double gapFrom = low;
  const auto consider = [&](double gapTo) {
    const double width = std::min(gapTo, high) - gapFrom;
    if (width > bestWidth) {
      bestWidth = width;
      bestMiddle = gapFrom + width / 2.0;
    }
  };
  for (const auto& range : blocked) {
    consider(range.first);
    gapFrom = std::max(gapFrom, range.second);
  }
  consider(high);
  if (bestWidth <= 0.0) {
    return false;
  }
  const std::vector<Point> jogged = {
      s, point(first, at(s)), point(first, bestMiddle), point(last, bestMiddle), point(last, at(t)), t};
  for (std::size_t i = 1; i + 2 < jogged.size(); ++i) {
    if (!clear(jogged[i], jogged[i + 1])) {
      return false;
    }
  }
  route = jogged;
  return true;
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
  // Only obstacles whose left (top) side lies between the segment's start less the widest
  // extent and its end can run beside it.
  const std::vector<std::size_t>& order = horizontal ? _byLeft : _byTop;
  const double earliest = s.from - (horizontal ? _widest : _highest);
  const auto sideOf = [&](std::size_t i) { return horizontal ? _obstacles[i].left() : _obstacles[i].top(); };
  auto first = std::lower_bound(order.begin(), order.end(), earliest,
                                [&](std::size_t i, double value) { return sideOf(i) < value; });
  for (auto it = first; it != order.end() && sideOf(*it) < s.to; ++it) {
    const Rectangle& r = _obstacles[*it];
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
  // A segment next to an end may not pull the end's segment back into the obstacles that the end
  // leaves: that segment must reach the point where the end comes out of them (an obstacle of no
  // height or width touches the segment only at its end, so the loop above cannot see it).
  const std::size_t count = points.size();
  const auto keepEndOut = [&](const Point& end, const Point& bend) {
    if (at(bend) == at(end)) {
      return;
    }
    const bool forward = at(bend) > at(end);
    // Escape directions: 0 up, 1 down, 2 left, 3 right.
    const unsigned direction = horizontal ? (forward ? 1u : 0u) : (forward ? 3u : 2u);
    const double out = escape(end, direction);
    if (forward) {
      s.low = std::max(s.low, out);
    } else {
      s.high = std::min(s.high, out);
    }
  };
  if (s.index == 1) {
    keepEndOut(points[0], points[1]);
  }
  if (s.index + 3 == count) {
    keepEndOut(points[count - 1], points[count - 2]);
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
