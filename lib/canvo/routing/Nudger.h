#ifndef CANVO_ROUTING_NUDGER_H
#define CANVO_ROUTING_NUDGER_H

#include <vector>

#include "canvo/routing/Geometry.h"

namespace canvo {
namespace routing {
namespace detail {

/// Pushes apart segments of different connectors that run on one line: first the horizontal
/// ones, then the vertical ones. Segments holding an end never move; the others keep to the free
/// channel around them (obstacles already grown by the buffer distance) and never move past the
/// far end of a neighbouring segment, so no segment turns round or vanishes.
class Nudger {
public:
  Nudger(const std::vector<Rectangle>& obstacles, double distance, bool nudgeNextToEnds);

  void nudge(std::vector<std::vector<Point>*>& routes) const;

private:
  struct Segment;

  void pass(std::vector<std::vector<Point>*>& routes, bool horizontal) const;

  void repair(std::vector<std::vector<Point>*>& routes, bool horizontal) const;
  bool swapBends(std::vector<std::vector<Point>*>& routes, bool horizontal, Segment& p, Segment& q) const;
  /// Narrows the segment's range of lines to its free channel and short of its neighbours' far ends.
  void bounds(Segment& segment, const std::vector<Point>& points, bool horizontal, double margin) const;

  const std::vector<Rectangle>& _obstacles;
  double _distance;
  bool _nudgeNextToEnds;
};

} // namespace detail
} // namespace routing
} // namespace canvo

#endif
