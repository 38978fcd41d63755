#ifndef CANVO_ROUTING_NUDGER_H
#define CANVO_ROUTING_NUDGER_H

#include <map>
#include <tuple>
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

  struct Segment;

private:
  void pass(std::vector<std::vector<Point>*>& routes, bool horizontal) const;
  /// Spreads each group of segments that run closer than the nudging distance; true when a
  /// segment moved.
  bool spreadGroups(std::vector<std::vector<Point>*>& routes, bool horizontal) const;

  /// Places the group's segments `gap` apart from those they run beside, within their bounds and
  /// near their lines; false when some did not fit.
  /// `others`: segments outside the group that keep their places; the group keeps `gap` from
  /// those it runs beside as well.
  static bool place(const std::vector<Segment*>& group, double gap, std::vector<double>& positions,
                    const std::vector<const Segment*>& others);
  /// Whether the positions keep every segment within its bounds and off the lines of those it
  /// runs beside (two that stay may share a line: the nudging cannot part them).
  static bool parted(const std::vector<Segment*>& group, const std::vector<double>& positions);
  /// Spreads the segments between those that stay evenly over the room between them.
  static void spreadEvenly(const std::vector<Segment*>& group, std::vector<double>& positions);
  /// After an even spread over [low, high], the room that all of the group's segments may use:
  /// a segment that may also go elsewhere in its channel goes back nearer its line where it
  /// stays the spread's spacing away from the segments it runs beside and keeps its order among
  /// them (a segment between neighbours going one way lengthens its route by every move).
  static void keepNearerLines(const std::vector<Segment*>& group, std::vector<double>& positions, double low,
                              double high, const std::vector<const Segment*>& others);

  void repair(std::vector<std::vector<Point>*>& routes, bool horizontal) const;
  /// End segments of two routes that cross over between two lines that hold an end of each
  /// (each route's first segment runs along the other's last one) cannot be parted by moving
  /// segments: one of them gets a jog. True when a route changed.
  bool jogCrossedEnds(std::vector<std::vector<Point>*>& routes) const;
  bool jog(std::vector<Point>& route, std::size_t self, const std::vector<std::vector<Point>*>& routes) const;
  bool swapBends(std::vector<std::vector<Point>*>& routes, bool horizontal, Segment& p, Segment& q) const;
  /// Narrows the segment's range of lines to its free channel and short of its neighbours' far ends.
  void bounds(Segment& segment, const std::vector<Point>& points, bool horizontal, double margin) const;

  /// Where `end` leaves its obstacles heading `direction` (0 up, 1 down, 2 left, 3 right): its y
  /// for up and down, else its x.
  double escape(const Point& end, unsigned direction) const;

  const std::vector<Rectangle>& _obstacles;
  std::vector<std::size_t> _byLeft;
  std::vector<std::size_t> _byTop;
  double _widest = 0.0;
  double _highest = 0.0;
  mutable std::map<std::tuple<double, double, unsigned>, double> _escapes;
  double _distance;
  bool _nudgeNextToEnds;
};

} // namespace detail
} // namespace routing
} // namespace canvo

#endif
