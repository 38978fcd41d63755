#ifndef CANVO_ROUTING_ROUTER_H
#define CANVO_ROUTING_ROUTER_H

#include <map>
#include <memory>
#include <unordered_set>

#include "canvo/routing/ConnRef.h"
#include "canvo/routing/Exception.h"
#include "canvo/routing/Geometry.h"
#include "canvo/routing/ShapeRef.h"

namespace canvo {
namespace routing {

/// Routes connectors orthogonally around rectangular obstacles.
///
/// Changes (shapes added, moved or deleted, connectors added, given new ends or deleted,
/// parameters and options) are queued: routes are computed only by processTransaction, which
/// routes every connector afresh in id order, so routes depend only on the calls made. It then
/// calls, in id order, the callback of each connector whose route differs from the one it had.
///
/// Routes: orthogonal, first point the source, last point the target; the first segment leaves
/// in an allowed source direction and the last arrives from an allowed target side. An end inside
/// obstacles first runs straight out of them in its direction; elsewhere routes keep the buffer
/// distance from every obstacle. A search is bounded; an end that cannot be reached gets a
/// fallback route (right out of the source, across halfway, right into the target, whatever the
/// ends' directions) and isRouted() false.
///
/// Parameters (setRoutingParameter):
/// - segmentPenalty (0, default 10): cost of each bend, in units of route length.
/// - crossingPenalty (2, default 0): stored; crossings are not counted.
/// - fixedSharedPathPenalty (4, default 0): cost per unit of length that a route runs along the
///   first or last segment of a connector routed before it in the transaction. Running along the
///   end segment at an end point both connectors share is free unless option 2 is set; with it,
///   each such run costs the penalty once (those lines may share that line: fan-out).
/// - shapeBufferDistance (6, default 0): clearance kept between routes and obstacles.
/// - idealNudgingDistance (7, default 4): spacing of segments of different connectors that
///   would run on one line; a narrower free channel spreads them evenly instead.
/// - reverseDirectionPenalty (8, default 0): cost of each segment that starts off heading away
///   from the target.
/// Options (setRoutingOption):
/// - nudgeOrthogonalSegmentsConnectedToShapes (0, default false): segments that end at a bend
///   next to an end segment are nudged as well (ends themselves never move).
/// - penaliseOrthogonalSharedPathsAtConnEnds (2, default false): see fixedSharedPathPenalty.
/// Values must be finite and not negative. Coordinates must be finite and within +-1e12.
///
/// Every refused call throws Exception naming the call and the value, and changes nothing.
/// Handles stay valid until deleted or the router is destroyed; callbacks may change the router
/// (the changes wait for the next transaction) but must not destroy it.
class Router {
public:
  /// Only OrthogonalRouting is accepted.
  explicit Router(unsigned flags);
  ~Router();
  Router(const Router&) = delete;
  Router& operator=(const Router&) = delete;

  void setRoutingParameter(RoutingParameter parameter, double value);
  double routingParameter(RoutingParameter parameter) const;
  void setRoutingOption(RoutingOption option, bool value);
  bool routingOption(RoutingOption option) const;

  /// id 0: the router gives the next free id; another id must not be taken by a shape or connector.
  ShapeRef* addShape(const Rectangle& rectangle, unsigned id = 0);
  /// `firstMove` is accepted for compatibility and has no effect.
  void moveShape(ShapeRef* shape, const Rectangle& rectangle, bool firstMove = false);
  void deleteShape(ShapeRef* shape);

  ConnRef* addConnector(const ConnEnd& source, const ConnEnd& target, unsigned id = 0);
  void deleteConnector(ConnRef* connector);

  /// Routes everything queued and calls the callbacks of changed routes. Returns false and does
  /// nothing when nothing is queued or when called from a callback (the changes then wait).
  bool processTransaction();

private:
  friend class ConnRef;
  struct Settings;

  unsigned takeId(unsigned id, const char* call);
  void checkShape(const ShapeRef* shape, const char* call) const;
  void checkConnector(const ConnRef* connector, const char* call) const;

  std::unique_ptr<Settings> _settings;
  std::map<unsigned, std::unique_ptr<ShapeRef>> _shapes;
  std::map<unsigned, std::unique_ptr<ConnRef>> _connectors;
  std::unordered_set<const void*> _live;
  unsigned _lastId = 0;
  bool _queued = false;
  bool _inCallbacks = false;
};

} // namespace routing
} // namespace canvo

#endif
