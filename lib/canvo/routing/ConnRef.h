#ifndef CANVO_ROUTING_CONNREF_H
#define CANVO_ROUTING_CONNREF_H

#include "canvo/routing/Geometry.h"

namespace canvo {
namespace routing {

class Router;

/// A connector between two free ends, owned by its router (Router::addConnector,
/// Router::deleteConnector). Its route changes only in Router::processTransaction.
class ConnRef {
public:
  typedef void (*Callback)(void*);

  ConnRef(const ConnRef&) = delete;
  ConnRef& operator=(const ConnRef&) = delete;

  unsigned id() const { return _id; }

  /// New ends, source first; routed by the next transaction. Throws Exception for a non-finite
  /// coordinate, leaving the old ends.
  void setEndpoints(const ConnEnd& source, const ConnEnd& target);
  const ConnEnd& source() const { return _source; }
  const ConnEnd& target() const { return _target; }

  /// Only ConnType_Orthogonal is accepted (the router routes nothing else).
  void setRoutingType(ConnType type);
  ConnType routingType() const { return ConnType_Orthogonal; }

  /// Stored only: crossings are not counted by this router (as long as the crossing penalty is 0,
  /// the routing library the editor was designed around ignores the flag as well).
  void setHateCrossings(bool value) { _hateCrossings = value; }
  bool doesHateCrossings() const { return _hateCrossings; }

  /// Called with `context` once per transaction in which this connector's route changed, after
  /// every route of the transaction is computed. Null switches it off.
  void setCallback(Callback callback, void* context) {
    _callback = callback;
    _context = context;
  }

  /// The route of the last transaction; empty before the first one.
  const PolyLine& displayRoute() const { return _route; }
  /// True when the last transaction found a route that avoids every obstacle; false before the
  /// first transaction and for the fallback route of an end that cannot be reached.
  bool isRouted() const { return _routed; }

private:
  friend class Router;
  ConnRef(Router* router, unsigned id, const ConnEnd& source, const ConnEnd& target)
      : _router(router), _id(id), _source(source), _target(target) {}

  Router* _router;
  unsigned _id;
  ConnEnd _source;
  ConnEnd _target;
  bool _hateCrossings = false;
  Callback _callback = nullptr;
  void* _context = nullptr;
  PolyLine _route;
  bool _routed = false;
  bool _callbackDue = false;
};

} // namespace routing
} // namespace canvo

#endif
