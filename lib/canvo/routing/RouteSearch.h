#ifndef CANVO_ROUTING_ROUTESEARCH_H
#define CANVO_ROUTING_ROUTESEARCH_H

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "canvo/routing/Geometry.h"

namespace canvo {
namespace routing {
namespace detail {

/// Costs and limits of one routing pass.
struct SearchSettings {
  double bendPenalty = 10.0;
  double sharedPathPenalty = 0.0;
  bool penaliseSharedEnds = false;
  double reversePenalty = 0.0;
  /// Most states one search may expand before it gives up.
  std::size_t maxExpansions = 200000;
  /// States a search expands estimating by the straight distance before it measures the cost of
  /// the ways round the obstacles and starts again (on grids small enough to hold the measure).
  std::size_t firstSearchLimit = 1000;
};

/// One connector to route: its ends with the directions allowed there.
struct RouteRequest {
  ConnEnd source;
  ConnEnd target;
};

struct RouteResult {
  PolyLine route;
  bool routed = false;
};

/// Where an end leaves its obstacles when it heads in `direction` (0 up, 1 down, 2 left, 3 right:
/// the bit number of its ConnDir flag):
/// straight on until the point is no longer inside or on an obstacle that lies ahead.
Point escapePoint(const Point& end, unsigned direction, const std::vector<Rectangle>& obstacles);

/// Merges collinear neighbours and drops repeated points; keeps the two ends.
void simplify(std::vector<Point>& points);

/// The orthogonal visibility grid of one transaction (obstacles already grown by the buffer
/// distance) and an A* search over it with bend, reverse and shared-path costs. Routes are
/// searched one after another; each routed one marks its end segments for the shared-path cost.
class RouteSearch {
public:
  RouteSearch(const std::vector<Rectangle>& obstacles, const std::vector<RouteRequest>& requests,
              const SearchSettings& settings);
  ~RouteSearch();

  /// Routes request `index` (in any order, each once).
  RouteResult route(std::size_t index);

private:
  struct Goal;
  struct StateTable;

  std::size_t xIndex(double x) const;
  std::size_t yIndex(double y) const;
  bool blocked(bool horizontal, std::size_t line, std::size_t edge) const;
  /// How an edge runs along end segments of connectors routed before, seen from `request`.
  enum class Sharing : unsigned char { None, AtSharedEnd, Elsewhere };
  Sharing sharing(bool horizontal, std::size_t line, std::size_t edge, const RouteRequest& request) const;
  void markEndSegments(const std::vector<Point>& route, const RouteRequest& request);
  bool enclosed(std::size_t xi, std::size_t yi, std::size_t otherX, std::size_t otherY) const;
  bool free(const Point& a, const Point& b, const RouteRequest& request) const;
  void flatten(std::vector<Point>& points, std::size_t index) const;
  void straighten(std::vector<Point>& points, std::size_t index) const;
  static bool exitOf(const std::vector<std::pair<unsigned, Point>>& exits, const Point& end,
                     const Point& next, Point& exit);
  static PolyLine fallback(const RouteRequest& request);
  /// Measures the cost (length and shared-path cost by length) of the cheapest way from grid
  /// nodes to a goal of the request, out to the start nodes (into _measure and _frontier).
  void measureToTarget(const std::vector<Goal>& goals, const RouteRequest& request,
                       const std::vector<std::size_t>& startNodes);

  const std::vector<Rectangle>& _obstacles;
  const std::vector<RouteRequest>& _requests;
  SearchSettings _settings;
  std::vector<double> _xs;
  std::vector<double> _ys;
  /// Per row (horizontal) and per column (vertical): sorted disjoint half-open ranges of edge
  /// indices that run through an obstacle's inside.
  std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> _rowBlocks;
  std::vector<std::vector<std::pair<std::uint32_t, std::uint32_t>>> _columnBlocks;
  /// The same as bits (edge index within row, row after row; and within column), on grids of
  /// moderate size.
  std::vector<std::uint64_t> _rowBits;
  std::vector<std::uint64_t> _columnBits;
  /// Per request: each allowed direction with the point where the end leaves its obstacles.
  std::vector<std::vector<std::pair<unsigned, Point>>> _sourceExits;
  std::vector<std::vector<std::pair<unsigned, Point>>> _targetEntries;
  /// Grid edges covered by end segments of routed connectors, with the end points of the segment
  /// (twice the same for a segment that holds one end).
  std::unordered_map<std::uint64_t, std::vector<std::pair<Point, Point>>> _endEdges;
  /// The edges of _endEdges as bits, laid out as _rowBits and _columnBits (when those are used).
  std::vector<std::uint64_t> _rowEndBits;
  std::vector<std::uint64_t> _columnEndBits;
  std::unique_ptr<StateTable> _table;
  /// Per grid node (column after column): the cost of the cheapest way to the current target,
  /// valid where the stamp is the last measure's and the node is settled; other nodes cost at
  /// least _frontier.
  struct Measure {
    double cost = 0.0;
    std::uint32_t stamp = 0;
    bool settled = false;
  };
  std::vector<Measure> _measure;
  std::uint32_t _measureStamp = 0;
  double _frontier = 0.0;
  std::vector<std::pair<double, std::size_t>> _measureHeap;
};

} // namespace detail
} // namespace routing
} // namespace canvo

#endif
