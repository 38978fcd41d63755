#include "canvo/routing/RouteSearch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <functional>
#include <queue>

namespace canvo {
namespace routing {
namespace detail {

namespace {

// Directions as indices; the ConnDir flag of direction d is 1 << d.
enum Direction : unsigned { Up = 0, Down = 1, Left = 2, Right = 3 };

unsigned opposite(unsigned d) { return d ^ 1u; }
bool isHorizontal(unsigned d) { return d >= Left; }
int stepX(unsigned d) { return d == Left ? -1 : (d == Right ? 1 : 0); }
int stepY(unsigned d) { return d == Up ? -1 : (d == Down ? 1 : 0); }

// The directions of a set of flags; no flag means every direction.
std::vector<unsigned> directionsOf(ConnDirFlags flags) {
  std::vector<unsigned> result;
  for (unsigned d = 0; d < 4; ++d) {
    if ((flags & (1u << d)) || (flags & ConnDirAll) == 0) {
      result.push_back(d);
    }
  }
  return result;
}

// How far `delta` reaches along direction d.
double along(double dx, double dy, unsigned d) { return dx * stepX(d) + dy * stepY(d); }

// Fewest bends from heading h to arrive at a point `delta` away heading g.
int minBends(double dx, double dy, unsigned h, unsigned g) {
  const double ahead = along(dx, dy, h);
  const double side = isHorizontal(h) ? dy : dx;
  if (h == g) {
    if (side == 0.0 && ahead >= 0.0) {
      return 0;
    }
    return side != 0.0 && ahead > 0.0 ? 2 : 4;
  }
  if (h == opposite(g)) {
    return side != 0.0 ? 2 : 4;
  }
  return ahead >= 0.0 && along(dx, dy, g) > 0.0 ? 1 : 3;
}

// A segment heads away when the target is not ahead of where it starts.
bool headsAway(const Point& from, unsigned d, const Point& target) {
  return along(target.x - from.x, target.y - from.y, d) <= 0.0;
}

const std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
const double kFrame = 24.0;
const std::size_t kMaxBitCells = std::size_t(1) << 26;
// A slot per search state up to this many grid nodes (32 bytes a state: 32 MB of address space,
// of which the searches touch a part).
const std::size_t kMaxDenseNodes = std::size_t(1) << 18;
// Weighting the estimate makes a search settle for a route at most this much dearer than the
// cheapest, and saves exploring every equally cheap detour on the way.
const double kHeuristicWeight = 1.5;

} // namespace

Point escapePoint(const Point& end, unsigned direction, const std::vector<Rectangle>& obstacles) {
  Point p = end;
  // Each hop moves to a farther edge, so this ends after at most one hop per obstacle.
  for (std::size_t round = 0; round <= obstacles.size(); ++round) {
    bool moved = false;
    for (const Rectangle& r : obstacles) {
      if (p.x < r.left() || p.x > r.right() || p.y < r.top() || p.y > r.bottom()) {
        continue;
      }
      switch (direction) {
      case Up:
        if (r.top() < p.y) {
          p.y = r.top();
          moved = true;
        }
        break;
      case Down:
        if (r.bottom() > p.y) {
          p.y = r.bottom();
          moved = true;
        }
        break;
      case Left:
        if (r.left() < p.x) {
          p.x = r.left();
          moved = true;
        }
        break;
      default:
        if (r.right() > p.x) {
          p.x = r.right();
          moved = true;
        }
        break;
      }
    }
    if (!moved) {
      break;
    }
  }
  return p;
}

void simplify(std::vector<Point>& points) {
  if (points.size() <= 2) {
    return;
  }
  std::vector<Point> result;
  result.reserve(points.size());
  for (const Point& p : points) {
    if (!result.empty() && result.back() == p) {
      continue;
    }
    while (result.size() >= 2) {
      const Point& a = result[result.size() - 2];
      const Point& b = result.back();
      const bool collinear = (a.x == b.x && b.x == p.x) || (a.y == b.y && b.y == p.y);
      if (!collinear) {
        break;
      }
      result.pop_back();
    }
    result.push_back(p);
  }
  if (result.size() < 2) {
    result.push_back(result.front());
  }
  points.swap(result);
}

struct RouteSearch::Goal {
  std::size_t xi;
  std::size_t yi;
  unsigned heading; // the heading on arrival
  Point entry;
  double rest; // length from the entry to the target
};

// Best cost and parent of every state a search has reached, in an open-addressing table that is
// emptied in time proportional to what the last search used.
// An entry of the open list: the cheapest estimate first, then the nearest to the target.
struct Open {
  double f;
  double h;
  double g;
  std::uint64_t state;
  bool operator<(const Open& other) const {
    if (f != other.f) {
      return f > other.f;
    }
    if (h != other.h) {
      return h > other.h;
    }
    return state > other.state;
  }
};

struct RouteSearch::StateTable {
  struct Slot {
    std::uint64_t key = kNone;
    std::uint64_t parent = kNone;
    double cost = 0.0;
    bool closed = false;
  };
  std::vector<Slot> slots = std::vector<Slot>(1u << 12);
  std::vector<std::size_t> used;
  /// The open list of the search, as a heap; kept between searches for its memory.
  std::vector<Open> open;

  /// On grids of moderate size, a slot per state instead of the hash table: a slot belongs to
  /// the current search when its key is the search's stamp. The memory comes zeroed from the
  /// system and is touched only where searches go.
  struct Free {
    void operator()(Slot* p) const { std::free(p); }
  };
  std::unique_ptr<Slot[], Free> dense;
  std::uint64_t stamp = 1;

  void useDense(std::size_t states) {
    // Slot is an aggregate of plain numbers: zeroed memory is a valid array of unused slots.
    dense.reset(static_cast<Slot*>(std::calloc(states, sizeof(Slot))));
  }

  void clear() {
    if (dense) {
      ++stamp;
      return;
    }
    for (std::size_t i : used) {
      slots[i] = Slot();
    }
    used.clear();
  }

  static std::size_t hash(std::uint64_t key) {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdULL;
    key ^= key >> 33;
    return static_cast<std::size_t>(key);
  }

  Slot* find(std::uint64_t key) {
    if (dense) {
      Slot* slot = &dense[key];
      return slot->key == stamp ? slot : nullptr;
    }
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
      if (slots[i].key == key) {
        return &slots[i];
      }
      if (slots[i].key == kNone) {
        return nullptr;
      }
    }
  }

  Slot& insert(std::uint64_t key) {
    if (dense) {
      Slot& slot = dense[key];
      if (slot.key != stamp) {
        slot.key = stamp;
        slot.parent = kNone;
        slot.cost = 0.0;
        slot.closed = false;
      }
      return slot;
    }
    if ((used.size() + 1) * 2 > slots.size()) {
      grow();
    }
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = hash(key) & mask;; i = (i + 1) & mask) {
      if (slots[i].key == key) {
        return slots[i];
      }
      if (slots[i].key == kNone) {
        slots[i].key = key;
        used.push_back(i);
        return slots[i];
      }
    }
  }

  void grow() {
    std::vector<Slot> old(slots.size() * 2);
    old.swap(slots);
    used.clear();
    const std::size_t mask = slots.size() - 1;
    for (const Slot& s : old) {
      if (s.key == kNone) {
        continue;
      }
      std::size_t i = hash(s.key) & mask;
      while (slots[i].key != kNone) {
        i = (i + 1) & mask;
      }
      slots[i] = s;
      used.push_back(i);
    }
  }
};

RouteSearch::RouteSearch(const std::vector<Rectangle>& obstacles, const std::vector<RouteRequest>& requests,
                         const SearchSettings& settings)
    : _obstacles(obstacles), _requests(requests), _settings(settings), _table(new StateTable) {
  for (const Rectangle& r : obstacles) {
    _xs.push_back(r.left());
    _xs.push_back(r.right());
    _ys.push_back(r.top());
    _ys.push_back(r.bottom());
  }
  for (const RouteRequest& request : requests) {
    // The piece from an end inside obstacles to where it leaves them is no move of the search,
    // so only the points where ends leave obstacles are grid nodes.
    std::vector<std::pair<unsigned, Point>> sourceExits, targetEntries;
    for (unsigned d : directionsOf(request.source.directions())) {
      sourceExits.emplace_back(d, escapePoint(request.source.point(), d, obstacles));
    }
    for (unsigned d : directionsOf(request.target.directions())) {
      targetEntries.emplace_back(d, escapePoint(request.target.point(), d, obstacles));
    }
    for (const auto* exits : {&sourceExits, &targetEntries}) {
      for (const auto& exit : *exits) {
        _xs.push_back(exit.second.x);
        _ys.push_back(exit.second.y);
      }
    }
    _sourceExits.push_back(std::move(sourceExits));
    _targetEntries.push_back(std::move(targetEntries));
  }
  for (std::vector<double>* axis : {&_xs, &_ys}) {
    std::sort(axis->begin(), axis->end());
    axis->erase(std::unique(axis->begin(), axis->end()), axis->end());
    // A frame round everything, so that a route can always come round the outermost obstacles
    // (a target behind its source, a loop back into the same block).
    if (!axis->empty()) {
      const double before = axis->front() - kFrame;
      const double after = axis->back() + kFrame;
      if (before < axis->front()) {
        axis->insert(axis->begin(), before);
      }
      if (after > axis->back()) {
        axis->push_back(after);
      }
    }
  }
  _rowBlocks.resize(_ys.size());
  _columnBlocks.resize(_xs.size());
  for (const Rectangle& r : obstacles) {
    const std::uint32_t left = static_cast<std::uint32_t>(xIndex(r.left()));
    const std::uint32_t right = static_cast<std::uint32_t>(xIndex(r.right()));
    const std::uint32_t top = static_cast<std::uint32_t>(yIndex(r.top()));
    const std::uint32_t bottom = static_cast<std::uint32_t>(yIndex(r.bottom()));
    for (std::uint32_t row = top + 1; row < bottom; ++row) {
      _rowBlocks[row].emplace_back(left, right);
    }
    for (std::uint32_t column = left + 1; column < right; ++column) {
      _columnBlocks[column].emplace_back(top, bottom);
    }
  }
  for (auto* lines : {&_rowBlocks, &_columnBlocks}) {
    for (auto& ranges : *lines) {
      std::sort(ranges.begin(), ranges.end());
      std::vector<std::pair<std::uint32_t, std::uint32_t>> merged;
      for (const auto& range : ranges) {
        if (!merged.empty() && range.first <= merged.back().second) {
          merged.back().second = std::max(merged.back().second, range.second);
        } else {
          merged.push_back(range);
        }
      }
      ranges.swap(merged);
    }
  }
  // On grids of moderate size a bit per edge answers faster than the ranges, and a slot per
  // search state faster than the hash table.
  const std::size_t cells = _xs.size() * _ys.size();
  if (cells <= kMaxDenseNodes) {
    _table->useDense(cells * 4);
  }
  if (cells <= kMaxBitCells) {
    _rowBits.assign(cells / 64 + 1, 0);
    _columnBits.assign(cells / 64 + 1, 0);
    if (settings.sharedPathPenalty > 0.0) {
      _rowEndBits.assign(cells / 64 + 1, 0);
      _columnEndBits.assign(cells / 64 + 1, 0);
    }
    for (std::size_t row = 0; row < _rowBlocks.size(); ++row) {
      for (const auto& range : _rowBlocks[row]) {
        for (std::size_t e = range.first; e < range.second; ++e) {
          const std::size_t bit = row * _xs.size() + e;
          _rowBits[bit >> 6] |= std::uint64_t(1) << (bit & 63);
        }
      }
    }
    for (std::size_t column = 0; column < _columnBlocks.size(); ++column) {
      for (const auto& range : _columnBlocks[column]) {
        for (std::size_t e = range.first; e < range.second; ++e) {
          const std::size_t bit = column * _ys.size() + e;
          _columnBits[bit >> 6] |= std::uint64_t(1) << (bit & 63);
        }
      }
    }
  }
}

RouteSearch::~RouteSearch() = default;

std::size_t RouteSearch::xIndex(double x) const {
  return static_cast<std::size_t>(std::lower_bound(_xs.begin(), _xs.end(), x) - _xs.begin());
}

std::size_t RouteSearch::yIndex(double y) const {
  return static_cast<std::size_t>(std::lower_bound(_ys.begin(), _ys.end(), y) - _ys.begin());
}

bool RouteSearch::blocked(bool horizontal, std::size_t line, std::size_t edge) const {
  if (!_rowBits.empty()) {
    const std::size_t bit = line * (horizontal ? _xs.size() : _ys.size()) + edge;
    const std::vector<std::uint64_t>& bits = horizontal ? _rowBits : _columnBits;
    return (bits[bit >> 6] >> (bit & 63)) & 1u;
  }
  const auto& ranges = horizontal ? _rowBlocks[line] : _columnBlocks[line];
  if (ranges.empty()) {
    return false;
  }
  const std::uint32_t e = static_cast<std::uint32_t>(edge);
  auto it = std::upper_bound(ranges.begin(), ranges.end(), e,
                             [](std::uint32_t value, const std::pair<std::uint32_t, std::uint32_t>& range) {
                               return value < range.first;
                             });
  if (it == ranges.begin()) {
    return false;
  }
  --it;
  return e >= it->first && e < it->second;
}

namespace {
std::uint64_t edgeKey(bool horizontal, std::size_t line, std::size_t edge) {
  return (static_cast<std::uint64_t>(horizontal) << 63) | (static_cast<std::uint64_t>(line) << 32) |
         static_cast<std::uint64_t>(edge);
}
} // namespace

RouteSearch::Sharing RouteSearch::sharing(bool horizontal, std::size_t line, std::size_t edge,
                                          const RouteRequest& request) const {
  if (!_rowEndBits.empty()) {
    // Most edges hold no end segment: their bit answers without a look-up.
    const std::size_t bit = line * (horizontal ? _xs.size() : _ys.size()) + edge;
    const std::vector<std::uint64_t>& bits = horizontal ? _rowEndBits : _columnEndBits;
    if (!((bits[bit >> 6] >> (bit & 63)) & 1u)) {
      return Sharing::None;
    }
  }
  const auto it = _endEdges.find(edgeKey(horizontal, line, edge));
  if (it == _endEdges.end()) {
    return Sharing::None;
  }
  Sharing result = Sharing::None;
  for (const auto& ends : it->second) {
    const Point& s = request.source.point();
    const Point& t = request.target.point();
    const bool shared = ends.first == s || ends.first == t || ends.second == s || ends.second == t;
    if (!shared) {
      return Sharing::Elsewhere;
    }
    if (_settings.penaliseSharedEnds) {
      result = Sharing::AtSharedEnd;
    }
  }
  return result;
}

void RouteSearch::markEndSegments(const std::vector<Point>& route, const RouteRequest& request) {
  if (route.size() < 2 || _settings.sharedPathPenalty <= 0.0) {
    return;
  }
  const auto mark = [this](const Point& a, const Point& b, const std::pair<Point, Point>& ends) {
    if (a.y == b.y) {
      const std::size_t row = yIndex(a.y);
      const std::size_t from = xIndex(std::min(a.x, b.x));
      const std::size_t to = xIndex(std::max(a.x, b.x));
      for (std::size_t e = from; e < to; ++e) {
        _endEdges[edgeKey(true, row, e)].push_back(ends);
        if (!_rowEndBits.empty()) {
          const std::size_t bit = row * _xs.size() + e;
          _rowEndBits[bit >> 6] |= std::uint64_t(1) << (bit & 63);
        }
      }
    } else if (a.x == b.x) {
      const std::size_t column = xIndex(a.x);
      const std::size_t from = yIndex(std::min(a.y, b.y));
      const std::size_t to = yIndex(std::max(a.y, b.y));
      for (std::size_t e = from; e < to; ++e) {
        _endEdges[edgeKey(false, column, e)].push_back(ends);
        if (!_columnEndBits.empty()) {
          const std::size_t bit = column * _ys.size() + e;
          _columnEndBits[bit >> 6] |= std::uint64_t(1) << (bit & 63);
        }
      }
    }
  };
  const Point& s = request.source.point();
  const Point& t = request.target.point();
  if (route.size() == 2) {
    mark(route[0], route[1], std::make_pair(s, t));
    return;
  }
  mark(route[0], route[1], std::make_pair(s, s));
  mark(route[route.size() - 2], route.back(), std::make_pair(t, t));
}

bool RouteSearch::enclosed(std::size_t xi, std::size_t yi, std::size_t otherX, std::size_t otherY) const {
  // A small flood over the grid: a pocket that fills up before the limit and does not hold the
  // other end cannot reach it.
  // The flood stops once more than `limit` nodes are seen; a step adds at most four, so fixed
  // arrays hold it.
  constexpr std::size_t limit = 32;
  const std::size_t ny = _ys.size();
  std::array<std::uint64_t, limit + 4> seen;
  std::array<std::uint64_t, limit + 4> stack;
  std::size_t seenCount = 0, stackCount = 0;
  const std::uint64_t other = static_cast<std::uint64_t>(otherX) * ny + otherY;
  const auto visit = [&](std::uint64_t node) {
    if (std::find(seen.begin(), seen.begin() + seenCount, node) != seen.begin() + seenCount) {
      return;
    }
    seen[seenCount++] = node;
    stack[stackCount++] = node;
  };
  visit(static_cast<std::uint64_t>(xi) * ny + yi);
  while (stackCount > 0 && seenCount <= limit) {
    const std::uint64_t node = stack[--stackCount];
    if (node == other) {
      return false;
    }
    const std::size_t x = static_cast<std::size_t>(node / ny);
    const std::size_t y = static_cast<std::size_t>(node % ny);
    if (x > 0 && !blocked(true, y, x - 1)) {
      visit(node - ny);
    }
    if (x + 1 < _xs.size() && !blocked(true, y, x)) {
      visit(node + ny);
    }
    if (y > 0 && !blocked(false, x, y - 1)) {
      visit(node - 1);
    }
    if (y + 1 < ny && !blocked(false, x, y)) {
      visit(node + 1);
    }
  }
  return seenCount <= limit &&
         std::find(seen.begin(), seen.begin() + seenCount, other) == seen.begin() + seenCount;
}

bool RouteSearch::free(const Point& a, const Point& b, const RouteRequest& request) const {
  // Both points lie on grid lines; the straight run between them must cross no obstacle and, when
  // shared paths cost, run along no end segment of another line.
  if (a.y == b.y) {
    const std::size_t row = yIndex(a.y);
    const std::size_t from = xIndex(std::min(a.x, b.x)), to = xIndex(std::max(a.x, b.x));
    for (std::size_t e = from; e < to; ++e) {
      if (blocked(true, row, e) ||
          (_settings.sharedPathPenalty > 0.0 && sharing(true, row, e, request) != Sharing::None)) {
        return false;
      }
    }
    return true;
  }
  const std::size_t column = xIndex(a.x);
  const std::size_t from = yIndex(std::min(a.y, b.y)), to = yIndex(std::max(a.y, b.y));
  for (std::size_t e = from; e < to; ++e) {
    if (blocked(false, column, e) ||
        (_settings.sharedPathPenalty > 0.0 && sharing(false, column, e, request) != Sharing::None)) {
      return false;
    }
  }
  return true;
}

bool RouteSearch::exitOf(const std::vector<std::pair<unsigned, Point>>& exits, const Point& end,
                         const Point& next, Point& exit) {
  // The exit of the direction in which the end segment runs from `end` towards `next`.
  const unsigned direction = end.x == next.x ? (next.y < end.y ? Up : Down) : (next.x < end.x ? Left : Right);
  for (const auto& e : exits) {
    if (e.first == direction) {
      exit = e.second;
      return true;
    }
  }
  return false;
}

void RouteSearch::flatten(std::vector<Point>& points, std::size_t index) const {
  const RouteRequest& request = _requests[index];
  // The weighted search may come back with stairs: four segments turning alternately the same
  // two ways. Where the corner that replaces the middle three points is free, take it: the same
  // length with two bends fewer. The ends' pieces inside obstacles are kept as they are.
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t i = 0; i + 4 < points.size(); ++i) {
      const Point& p0 = points[i];
      const Point& p1 = points[i + 1];
      const Point& p2 = points[i + 2];
      const Point& p3 = points[i + 3];
      const Point& p4 = points[i + 4];
      const auto sign = [](double v) { return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0); };
      const bool horizontalFirst = p0.y == p1.y;
      const int a = horizontalFirst ? sign(p1.x - p0.x) : sign(p1.y - p0.y);
      const int b = horizontalFirst ? sign(p2.y - p1.y) : sign(p2.x - p1.x);
      const int c = horizontalFirst ? sign(p3.x - p2.x) : sign(p3.y - p2.y);
      const int d = horizontalFirst ? sign(p4.y - p3.y) : sign(p4.x - p3.x);
      if (a == 0 || a != c || b == 0 || b != d) {
        continue;
      }
      const Point corner = horizontalFirst ? Point(p4.x, p0.y) : Point(p0.x, p4.y);
      // The pieces from the ends out of their obstacles are not checked: they may cross them.
      Point from = p0;
      Point to = p4;
      if (i == 0 && !exitOf(_sourceExits[index], p0, p1, from)) {
        continue;
      }
      if (i + 5 == points.size() && !exitOf(_targetEntries[index], p4, p3, to)) {
        continue;
      }
      if (!free(from, corner, request) || !free(corner, to, request)) {
        continue;
      }
      points.erase(points.begin() + static_cast<std::ptrdiff_t>(i + 1),
                   points.begin() + static_cast<std::ptrdiff_t>(i + 4));
      points.insert(points.begin() + static_cast<std::ptrdiff_t>(i + 1), corner);
      simplify(points);
      changed = true;
      break;
    }
  }
}

void RouteSearch::straighten(std::vector<Point>& points, std::size_t index) const {
  const RouteRequest& request = _requests[index];
  // The weighted search may also come back weaving: a segment whose two neighbours run off to
  // the same side. Moving it that way by the shorter neighbour's length removes that neighbour
  // and two bends, where the moved segment's new line is free. End segments and their
  // neighbours are kept.
  bool changed = true;
  while (changed) {
    changed = false;
    for (std::size_t k = 2; k + 3 < points.size(); ++k) {
      const Point& before = points[k - 1];
      const Point& a = points[k];
      const Point& b = points[k + 1];
      const Point& after = points[k + 2];
      const bool horizontal = a.y == b.y;
      const double line = horizontal ? a.y : a.x;
      const double first = horizontal ? before.y : before.x;
      const double last = horizontal ? after.y : after.x;
      if ((first < line) != (last < line) || first == line || last == line) {
        continue;
      }
      const double to = std::abs(first - line) <= std::abs(last - line) ? first : last;
      // The segment beyond a removed neighbour must run the way this one does: else the route
      // would fold back onto itself.
      const double way = horizontal ? b.x - a.x : b.y - a.y;
      const auto sameWay = [&](const Point& from, const Point& to) {
        const double beyond = horizontal ? to.x - from.x : to.y - from.y;
        return beyond != 0.0 && (beyond > 0.0) == (way > 0.0);
      };
      if ((to == first && !sameWay(points[k - 2], before)) ||
          (to == last && !sameWay(after, points[k + 3]))) {
        continue;
      }
      const Point movedA = horizontal ? Point(a.x, to) : Point(to, a.y);
      const Point movedB = horizontal ? Point(b.x, to) : Point(to, b.y);
      if (!free(movedA, movedB, request)) {
        continue;
      }
      points[k] = movedA;
      points[k + 1] = movedB;
      simplify(points);
      changed = true;
      break;
    }
  }
}

void RouteSearch::measureToTarget(const std::vector<Goal>& goals, const RouteRequest& request,
                                  const std::vector<std::size_t>& startNodes) {
  // Dijkstra from the points where the target's end leaves its obstacles over the free grid
  // edges, with their lengths and shared-path costs but without bends and headings: a lower
  // bound of the cost still to come. It stops once the start nodes are settled: every node not
  // settled by then costs at least what the next one would have (_frontier).
  const std::size_t nx = _xs.size(), ny = _ys.size();
  if (_measure.size() != nx * ny) {
    _measure.assign(nx * ny, Measure());
  }
  ++_measureStamp;
  const std::uint32_t stamp = _measureStamp;
  typedef std::pair<double, std::size_t> Entry;
  std::vector<Entry>& heap = _measureHeap;
  heap.clear();
  const auto push = [&](std::size_t node, double distance) {
    Measure& m = _measure[node];
    if (m.stamp != stamp) {
      m.stamp = stamp;
      m.settled = false;
      m.cost = std::numeric_limits<double>::infinity();
    }
    if (distance < m.cost) {
      m.cost = distance;
      heap.emplace_back(distance, node);
      std::push_heap(heap.begin(), heap.end(), std::greater<Entry>());
    }
  };
  // The cost of the edge `edge` of a row (horizontal) or column of length `length`.
  // A run along end segments at a shared end costs once, which no cost per edge bounds from below:
  // those edges count their length only.
  const bool shared = _settings.sharedPathPenalty > 0.0;
  const auto edgeCost = [&](bool horizontal, std::size_t line, std::size_t edge, double length) {
    return length + (shared && sharing(horizontal, line, edge, request) == Sharing::Elsewhere
                         ? _settings.sharedPathPenalty * length
                         : 0.0);
  };
  // A route arrives at a goal heading its way: through the node before it on that line, so the
  // measure starts there (the goal nodes themselves are left to the straight estimate).
  for (const Goal& goal : goals) {
    const std::size_t xi = goal.xi, yi = goal.yi;
    switch (goal.heading) {
    case Right:
      if (xi > 0 && !blocked(true, yi, xi - 1)) {
        push((xi - 1) * ny + yi, goal.rest + edgeCost(true, yi, xi - 1, _xs[xi] - _xs[xi - 1]));
      }
      break;
    case Left:
      if (xi + 1 < nx && !blocked(true, yi, xi)) {
        push((xi + 1) * ny + yi, goal.rest + edgeCost(true, yi, xi, _xs[xi + 1] - _xs[xi]));
      }
      break;
    case Down:
      if (yi > 0 && !blocked(false, xi, yi - 1)) {
        push(xi * ny + yi - 1, goal.rest + edgeCost(false, xi, yi - 1, _ys[yi] - _ys[yi - 1]));
      }
      break;
    default:
      if (yi + 1 < ny && !blocked(false, xi, yi)) {
        push(xi * ny + yi + 1, goal.rest + edgeCost(false, xi, yi, _ys[yi + 1] - _ys[yi]));
      }
      break;
    }
  }
  std::size_t startsLeft = startNodes.size();
  _frontier = std::numeric_limits<double>::infinity();
  while (!heap.empty()) {
    if (startsLeft == 0) {
      _frontier = heap.front().first;
      break;
    }
    std::pop_heap(heap.begin(), heap.end(), std::greater<Entry>());
    const Entry top = heap.back();
    heap.pop_back();
    const std::size_t node = top.second;
    Measure& m = _measure[node];
    if (m.settled || top.first > m.cost) {
      continue;
    }
    m.settled = true;
    startsLeft -= static_cast<std::size_t>(std::count(startNodes.begin(), startNodes.end(), node));
    const std::size_t xi = node / ny, yi = node % ny;
    if (xi > 0 && !blocked(true, yi, xi - 1)) {
      push(node - ny, top.first + edgeCost(true, yi, xi - 1, _xs[xi] - _xs[xi - 1]));
    }
    if (xi + 1 < nx && !blocked(true, yi, xi)) {
      push(node + ny, top.first + edgeCost(true, yi, xi, _xs[xi + 1] - _xs[xi]));
    }
    if (yi > 0 && !blocked(false, xi, yi - 1)) {
      push(node - 1, top.first + edgeCost(false, xi, yi - 1, _ys[yi] - _ys[yi - 1]));
    }
    if (yi + 1 < ny && !blocked(false, xi, yi)) {
      push(node + 1, top.first + edgeCost(false, xi, yi, _ys[yi + 1] - _ys[yi]));
    }
  }
}

PolyLine RouteSearch::fallback(const RouteRequest& request) {
  const Point s = request.source.point();
  const Point t = request.target.point();
  PolyLine line;
  if (t.x > s.x) {
    const double middle = s.x + (t.x - s.x) / 2.0;
    line.ps = {s, Point(middle, s.y), Point(middle, t.y), t};
  } else {
    // Out to the right, across, and back in from the left.
    const double reach = 20.0;
    const double across = s.y == t.y ? s.y + 2.0 * reach : s.y + (t.y - s.y) / 2.0;
    line.ps = {s,
               Point(s.x + reach, s.y),
               Point(s.x + reach, across),
               Point(t.x - reach, across),
               Point(t.x - reach, t.y),
               t};
  }
  simplify(line.ps);
  return line;
}

RouteResult RouteSearch::route(std::size_t index) {
  const RouteRequest& request = _requests[index];
  const Point s = request.source.point();
  const Point t = request.target.point();
  RouteResult result;
  if (s == t) {
    result.route.ps = {s, t};
    result.routed = true;
    return result;
  }
  const std::size_t ny = _ys.size();
  const auto nodeOf = [ny](std::size_t xi, std::size_t yi) {
    return static_cast<std::uint64_t>(xi) * ny + yi;
  };
  const auto stateOf = [&](std::size_t xi, std::size_t yi, unsigned d) { return nodeOf(xi, yi) * 4 + d; };

  std::vector<Goal> goals;
  for (const auto& sideEntry : _targetEntries[index]) {
    const unsigned side = sideEntry.first;
    const Point& entry = sideEntry.second;
    goals.push_back(Goal{xIndex(entry.x), yIndex(entry.y), opposite(side), entry,
                         std::abs(t.x - entry.x) + std::abs(t.y - entry.y)});
  }
  struct Start {
    std::size_t xi;
    std::size_t yi;
    unsigned heading;
    Point exit;
  };
  std::vector<Start> starts;
  for (const auto& exit : _sourceExits[index]) {
    starts.push_back(Start{xIndex(exit.second.x), yIndex(exit.second.y), exit.first, exit.second});
  }

  // The fewest bends any route between the ends could have.
  std::size_t leastBends = 4;
  for (const Start& start : starts) {
    for (const Goal& goal : goals) {
      const int b =
          minBends(goal.entry.x - start.exit.x, goal.entry.y - start.exit.y, start.heading, goal.heading);
      leastBends = std::min(leastBends, static_cast<std::size_t>(b));
    }
  }

  // An end in a small walled pocket cannot be reached: skip the search.
  bool reachable = true;
  if (!starts.empty() && !goals.empty()) {
    reachable = !enclosed(goals[0].xi, goals[0].yi, starts[0].xi, starts[0].yi) &&
                !enclosed(starts[0].xi, starts[0].yi, goals[0].xi, goals[0].yi);
  }

  const double bend = _settings.bendPenalty;
  // With `byDistance`, the estimate takes the length of the shortest way to the target round
  // the obstacles (from _toTarget) instead of the straight distance.
  bool byDistance = false;
  const auto heuristic = [&](std::size_t xi, std::size_t yi, unsigned heading) {
    double best = std::numeric_limits<double>::infinity();
    double bends = best;
    for (const Goal& goal : goals) {
      const double dx = goal.entry.x - _xs[xi];
      const double dy = goal.entry.y - _ys[yi];
      const double b = bend * minBends(dx, dy, heading, goal.heading);
      best = std::min(best, std::abs(dx) + std::abs(dy) + goal.rest + b);
      bends = std::min(bends, b);
    }
    if (byDistance) {
      bool atGoal = false;
      for (const Goal& goal : goals) {
        atGoal = atGoal || (goal.xi == xi && goal.yi == yi);
      }
      // Both the cost of the way and of the bends are at least their least values: so is their
      // sum.
      if (!atGoal) {
        const Measure& m = _measure[xi * ny + yi];
        const double toTarget = m.stamp == _measureStamp && m.settled ? m.cost : _frontier;
        best = std::max(best, toTarget + bends);
      }
    }
    return best;
  };

  double weight = kHeuristicWeight;
  std::vector<Open>& open = _table->open;
  StateTable& table = *_table;
  table.clear();

  const auto offer = [&](std::size_t xi, std::size_t yi, unsigned heading, double cost,
                         std::uint64_t parent) {
    const std::uint64_t state = stateOf(xi, yi, heading);
    StateTable::Slot* slot = table.find(state);
    if (slot && (slot->closed || slot->cost <= cost)) {
      return; // expanded states are not opened again: the weighted estimate makes that costly
    }
    const double h = weight * heuristic(xi, yi, heading);
    if (h == std::numeric_limits<double>::infinity()) {
      return; // the target cannot be reached from there
    }
    StateTable::Slot& entry = slot ? *slot : table.insert(state);
    entry.cost = cost;
    entry.parent = parent;
    open.push_back(Open{cost + h, h, cost, state});
    std::push_heap(open.begin(), open.end());
  };

  // A step from a node in direction d: the neighbour, the length, whether the edge runs along
  // end segments of connectors routed before, and whether it is free.
  const bool sharedCosts = _settings.sharedPathPenalty > 0.0;
  const auto step = [&](std::size_t xi, std::size_t yi, unsigned d, std::size_t& nx, std::size_t& nyi,
                        double& length, Sharing& along) {
    nx = xi;
    nyi = yi;
    along = Sharing::None;
    switch (d) {
    case Left:
      if (xi == 0 || blocked(true, yi, xi - 1)) {
        return false;
      }
      nx = xi - 1;
      if (sharedCosts) {
        along = sharing(true, yi, nx, request);
      }
      break;
    case Right:
      if (xi + 1 >= _xs.size() || blocked(true, yi, xi)) {
        return false;
      }
      nx = xi + 1;
      if (sharedCosts) {
        along = sharing(true, yi, xi, request);
      }
      break;
    case Up:
      if (yi == 0 || blocked(false, xi, yi - 1)) {
        return false;
      }
      nyi = yi - 1;
      if (sharedCosts) {
        along = sharing(false, xi, nyi, request);
      }
      break;
    default:
      if (yi + 1 >= ny || blocked(false, xi, yi)) {
        return false;
      }
      nyi = yi + 1;
      if (sharedCosts) {
        along = sharing(false, xi, yi, request);
      }
      break;
    }
    length = std::abs(_xs[nx] - _xs[xi]) + std::abs(_ys[nyi] - _ys[yi]);
    return true;
  };
  // Whether the search reached `state` straight on from `parent` along an edge that runs along
  // end segments of connectors routed before.
  const auto cameAlongShared = [&](std::uint64_t state, std::uint64_t parent) {
    if (parent == kNone || (parent & 3u) != (state & 3u) || (parent >> 2) == (state >> 2)) {
      return false; // a start, a turn, or the piece out of the source's obstacles
    }
    const std::uint64_t node = state >> 2;
    const std::size_t xi = static_cast<std::size_t>(node / ny), yi = static_cast<std::size_t>(node % ny);
    switch (static_cast<unsigned>(state & 3u)) {
    case Left:
      return sharing(true, yi, xi, request) != Sharing::None;
    case Right:
      return sharing(true, yi, xi - 1, request) != Sharing::None;
    case Up:
      return sharing(false, xi, yi, request) != Sharing::None;
    default:
      return sharing(false, xi, yi - 1, request) != Sharing::None;
    }
  };
  // The shared-path cost of a step. Running along another connector's end segment costs the
  // penalty per unit of length: those lines could not be parted. Along end segments at an end
  // point both connectors share (fan-out, penalised only with the option), a run costs the
  // penalty once: they may run on one line there, and a detour round them costs more bends
  // than it is worth.
  const auto sharedCost = [&](Sharing along, double length, bool straightOn, std::uint64_t state,
                              std::uint64_t parent) {
    if (along == Sharing::Elsewhere) {
      return _settings.sharedPathPenalty * length;
    }
    if (along == Sharing::AtSharedEnd && !(straightOn && cameAlongShared(state, parent))) {
      return _settings.sharedPathPenalty;
    }
    return 0.0;
  };

  // One search; with `turns`, a route may also turn into the target's direction right where its
  // end leaves its obstacle. Gives the route's points and cost.
  // `limit`: most states to expand; `cut` tells whether the search stopped there.
  const auto search = [&](bool turns, std::size_t limit, std::vector<Point>& points, double& total,
                          bool& cut) {
    open.clear();
    table.clear();
    std::uint64_t found = kNone;
    for (const Start& start : starts) {
      double cost = std::abs(start.exit.x - s.x) + std::abs(start.exit.y - s.y);
      if (headsAway(s, start.heading, t)) {
        cost += _settings.reversePenalty;
      }
      if (start.exit != s) {
        offer(start.xi, start.yi, start.heading, cost, kNone);
        continue;
      }
      // A free end: the first move must go in the end's direction.
      std::size_t nx, nyi;
      double length;
      Sharing along;
      if (!step(start.xi, start.yi, start.heading, nx, nyi, length, along)) {
        continue;
      }
      const double extra = sharedCost(along, length, false, kNone, kNone);
      const std::uint64_t root = stateOf(start.xi, start.yi, start.heading);
      StateTable::Slot& slot = table.insert(root);
      slot.cost = cost;
      slot.parent = kNone;
      offer(nx, nyi, start.heading, cost + length + extra, root);
    }

    std::size_t expanded = 0;
    while (!open.empty() && expanded < limit) {
      std::pop_heap(open.begin(), open.end());
      const Open top = open.back();
      open.pop_back();
      StateTable::Slot* slot = table.find(top.state);
      if (slot->closed || top.g > slot->cost) {
        continue; // expanded already, or a better way to it was found after this entry was queued
      }
      slot->closed = true;
      const double cost = slot->cost;
      const std::uint64_t parent = slot->parent; // offers below may move the slot
      ++expanded;
      const unsigned heading = static_cast<unsigned>(top.state & 3u);
      const std::uint64_t node = top.state >> 2;
      const std::size_t xi = static_cast<std::size_t>(node / ny);
      const std::size_t yi = static_cast<std::size_t>(node % ny);
      bool atGoal = false;
      for (const Goal& goal : goals) {
        if (goal.xi != xi || goal.yi != yi) {
          continue;
        }
        if (goal.heading == heading) {
          atGoal = true;
        } else if (turns && heading != opposite(goal.heading) && goal.rest > 0.0) {
          // Where the target's end leaves its obstacle, a route may arrive along the obstacle's
          // side and turn there into the end's direction.
          offer(xi, yi, goal.heading, cost + bend, top.state);
        }
      }
      if (atGoal) {
        found = top.state;
        break;
      }
      const Point here(_xs[xi], _ys[yi]);
      for (unsigned d = 0; d < 4; ++d) {
        if (d == opposite(heading)) {
          continue;
        }
        std::size_t nx, nyi;
        double length;
        Sharing along;
        if (!step(xi, yi, d, nx, nyi, length, along)) {
          continue;
        }
        double next = cost + length + sharedCost(along, length, d == heading, top.state, parent);
        if (d != heading) {
          next += bend;
          if (headsAway(here, d, t)) {
            next += _settings.reversePenalty;
          }
        }
        offer(nx, nyi, d, next, top.state);
      }
    }
    cut = found == kNone && !open.empty();
    if (found == kNone) {
      return false;
    }
    total = table.find(found)->cost;
    for (const Goal& goal : goals) {
      if (stateOf(goal.xi, goal.yi, goal.heading) == found) {
        total += goal.rest;
      }
    }
    points.clear();
    for (std::uint64_t state = found; state != kNone;) {
      const std::uint64_t node = state >> 2;
      points.emplace_back(_xs[static_cast<std::size_t>(node / ny)], _ys[static_cast<std::size_t>(node % ny)]);
      state = table.find(state)->parent;
    }
    points.push_back(s);
    std::reverse(points.begin(), points.end());
    points.push_back(t);
    simplify(points);
    return true;
  };

  std::vector<Point> points;
  double cost = 0.0;
  bool cut = false;
  // Most routes are found within a few hundred states by the straight distance. Where obstacles
  // make that estimate poor (a target behind its source, a way round a row of blocks), the
  // search floods the area between: it starts again with the lengths of the shortest ways round
  // the obstacles, where the grid is small enough to hold them.
  const bool canMeasure = _table->dense != nullptr;
  const std::size_t firstLimit =
      canMeasure ? std::min(_settings.firstSearchLimit, _settings.maxExpansions) : _settings.maxExpansions;
  bool found = reachable && search(false, firstLimit, points, cost, cut);
  if (!found && cut && canMeasure && firstLimit < _settings.maxExpansions) {
    std::vector<std::size_t> startNodes;
    for (const Start& start : starts) {
      startNodes.push_back(start.xi * ny + start.yi);
    }
    measureToTarget(goals, request, startNodes);
    byDistance = true;
    found = search(false, _settings.maxExpansions, points, cost, cut);
  }
  // A route that had to go round the frame may be one that could have turned into its target at
  // the side of the target's obstacle (a loop back into the same block): try that as well. Only
  // then, since the weighted search would take such turns also where turning earlier is as good.
  const auto onFrame = [this](const Point& p) {
    return p.x == _xs.front() || p.x == _xs.back() || p.y == _ys.front() || p.y == _ys.back();
  };
  if (found && std::any_of(points.begin(), points.end(), onFrame)) {
    std::vector<Point> turning;
    double turningCost = 0.0;
    if (search(true, _settings.maxExpansions, turning, turningCost, cut) && turningCost < cost) {
      points.swap(turning);
    }
  }
  if (!found) {
    result.route = fallback(request);
    result.routed = false;
    return result;
  }
  flatten(points, index);
  straighten(points, index);
  // Even so, the weighted search may settle for a detour with many more bends than the ends need
  // (a jagged channel taken where a straight one runs beside it): such a route is searched again
  // without the weighting. Few routes need it: measuring the ways round the obstacles for them
  // would cost more than the wider search.
  if (canMeasure && points.size() > leastBends + 6) {
    weight = 1.0;
    std::vector<Point> exact;
    double exactCost = 0.0;
    if (search(false, _settings.maxExpansions, exact, exactCost, cut) && exactCost < cost) {
      flatten(exact, index);
      straighten(exact, index);
      if (exact.size() < points.size()) {
        points.swap(exact);
      }
    }
    weight = kHeuristicWeight;
  }
  markEndSegments(points, request);
  result.route.ps = std::move(points);
  result.routed = true;
  return result;
}

} // namespace detail
} // namespace routing
} // namespace canvo
