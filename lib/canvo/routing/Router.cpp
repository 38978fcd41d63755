/*
 * Checks and stores shapes, connectors and settings, and turns them into routes in one batch when
 * processTransaction is called. Changes that pass their checks set _queued, and no route is
 * computed until that call. The transaction grows the shapes into obstacles, searches a route per
 * connector, nudges the routes together, stores those that differ and then runs the callbacks of
 * the changed connectors. Shapes and connectors share one id space and one set of live handles,
 * against which handles passed in are tested. Bad input is reported by throwing Exception before
 * the stored state is touched.
 */
#include "canvo/routing/Router.h"

#include <cmath>
#include <limits>
#include <sstream>
#include <vector>

#include "canvo/routing/Nudger.h"
#include "canvo/routing/RouteSearch.h"

namespace canvo {
namespace routing {

namespace {

// 17 significant digits identify a double exactly, so an error message shows the very value that
// was refused: 0.1 prints as 0.10000000000000001.
std::string text(double value) {
  std::ostringstream out;
  out.precision(17);
  out << value;
  return out.str();
}

std::string text(const Point& p) { return "(" + text(p.x) + ", " + text(p.y) + ")"; }

// Beyond this, adding a route's small offsets to a coordinate would be lost to rounding.
const double kLargestCoordinate = 1e12;

// The finite test has to come first, because NaN compares false with everything and would slip
// through the range test. The limit itself is accepted. At that size neighbouring doubles lie
// about 0.00012 apart.
void checkPoint(const Point& p, const char* call, const char* what) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
    throw Exception(std::string(call) + ": " + what + " " + text(p) + " is not finite");
  }
  if (std::abs(p.x) > kLargestCoordinate || std::abs(p.y) > kLargestCoordinate) {
    throw Exception(std::string(call) + ": " + what + " " + text(p) + " lies beyond +-1e12");
  }
}

// Both corners are known to be finite before they are compared. Zero width or height passes; only
// swapped corners are refused.
void checkRectangle(const Rectangle& r, const char* call) {
  checkPoint(r.topLeft, call, "corner");
  checkPoint(r.bottomRight, call, "corner");
  if (r.right() < r.left() || r.bottom() < r.top()) {
    throw Exception(std::string(call) + ": rectangle from " + text(r.topLeft) + " to " + text(r.bottomRight) +
                    " has a negative size");
  }
}

// Any value up to ConnDirAll counts as a set of flags, including 0, the empty set.
void checkEnd(const ConnEnd& end, const char* call, const char* what) {
  checkPoint(end.point(), call, what);
  if (end.directions() > ConnDirAll) {
    throw Exception(std::string(call) + ": " + what + " directions " + std::to_string(end.directions()) +
                    " are not a set of ConnDir flags");
  }
}

} // namespace

// Both arrays are indexed directly by the enum value, so a parameter accepted below must be under
// 9 and an option under 3.
struct Router::Settings {
  double parameters[9] = {10.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 4.0, 0.0};
  bool options[3] = {false, false, false};
};

Router::Router(unsigned flags) : _settings(new Settings) {
  if (flags != OrthogonalRouting) {
    throw Exception("Router: routing flags " + std::to_string(flags) +
                    " are not supported; only orthogonal routing (2) is");
  }
}

// Defined after Settings, so that type is complete where the members are destroyed.
Router::~Router() = default;

namespace {
bool acceptedParameter(unsigned parameter) {
  return parameter == segmentPenalty || parameter == crossingPenalty || parameter == fixedSharedPathPenalty ||
         parameter == shapeBufferDistance || parameter == idealNudgingDistance ||
         parameter == reverseDirectionPenalty;
}
bool acceptedOption(unsigned option) {
  return option == nudgeOrthogonalSegmentsConnectedToShapes ||
         option == penaliseOrthogonalSharedPathsAtConnEnds;
}
} // namespace

void Router::setRoutingParameter(RoutingParameter parameter, double value) {
  if (!acceptedParameter(parameter)) {
    throw Exception("Router::setRoutingParameter: unknown routing parameter " + std::to_string(parameter));
  }
  if (!std::isfinite(value) || value < 0.0) {
    throw Exception("Router::setRoutingParameter: value " + text(value) + " of routing parameter " +
                    std::to_string(parameter) + " is not a finite number of at least 0");
  }
  // Writing the value already held queues nothing, so repeating a setting does not cause a new
  // routing pass.
  if (_settings->parameters[parameter] != value) {
    _settings->parameters[parameter] = value;
    _queued = true;
  }
}

double Router::routingParameter(RoutingParameter parameter) const {
  if (!acceptedParameter(parameter)) {
    throw Exception("Router::routingParameter: unknown routing parameter " + std::to_string(parameter));
  }
  return _settings->parameters[parameter];
}

void Router::setRoutingOption(RoutingOption option, bool value) {
  if (!acceptedOption(option)) {
    throw Exception("Router::setRoutingOption: unknown routing option " + std::to_string(option));
  }
  if (_settings->options[option] != value) {
    _settings->options[option] = value;
    _queued = true;
  }
}

bool Router::routingOption(RoutingOption option) const {
  if (!acceptedOption(option)) {
    throw Exception("Router::routingOption: unknown routing option " + std::to_string(option));
  }
  return _settings->options[option];
}

// Returns the id to use without reserving it; the caller inserts the object and then raises
// _lastId. An id of 0 asks for an automatic one, taken above the highest id used so far: after an
// explicit 7, the next automatic id is 8. Deleting does not lower _lastId, so automatic ids do not
// return to freed numbers, though a caller may ask for one explicitly.
unsigned Router::takeId(unsigned id, const char* call) {
  if (id == 0) {
    if (_lastId == std::numeric_limits<unsigned>::max()) {
      throw Exception(std::string(call) + ": no free id is left");
    }
    // Ids given by the caller may lie ahead; skip those in use.
    unsigned next = _lastId + 1;
    while (_shapes.count(next) || _connectors.count(next)) {
      ++next;
    }
    return next;
  }
  if (_shapes.count(id) || _connectors.count(id)) {
    throw Exception(std::string(call) + ": id " + std::to_string(id) + " is taken");
  }
  return id;
}

// Looks the handle up by its address without dereferencing it, so a handle can be tested even
// after its shape was deleted.
void Router::checkShape(const ShapeRef* shape, const char* call) const {
  if (!shape || !_live.count(shape)) {
    throw Exception(std::string(call) + ": shape handle " +
                    (shape ? "is not one of this router's shapes" : "is null"));
  }
}

void Router::checkConnector(const ConnRef* connector, const char* call) const {
  if (!connector || !_live.count(connector)) {
    throw Exception(std::string(call) + ": connector handle " +
                    (connector ? "is not one of this router's connectors" : "is null"));
  }
}

// The map owns the shape; the returned raw handle is valid until deleteShape.
ShapeRef* Router::addShape(const Rectangle& rectangle, unsigned id) {
  checkRectangle(rectangle, "Router::addShape");
  const unsigned taken = takeId(id, "Router::addShape");
  std::unique_ptr<ShapeRef> shape(new ShapeRef(taken, rectangle));
  ShapeRef* handle = shape.get();
  _live.insert(handle);
  _shapes.emplace(taken, std::move(shape));
  _lastId = std::max(_lastId, taken);
  _queued = true;
  return handle;
}

void Router::moveShape(ShapeRef* shape, const Rectangle& rectangle, bool) {
  checkShape(shape, "Router::moveShape");
  checkRectangle(rectangle, "Router::moveShape");
  shape->_rectangle = rectangle;
  _queued = true;
}

// The handle leaves _live before the shape is destroyed, and the id is read while the shape still
// exists.
void Router::deleteShape(ShapeRef* shape) {
  checkShape(shape, "Router::deleteShape");
  _live.erase(shape);
  _shapes.erase(shape->id());
  _queued = true;
}

ConnRef* Router::addConnector(const ConnEnd& source, const ConnEnd& target, unsigned id) {
  checkEnd(source, "Router::addConnector", "source");
  checkEnd(target, "Router::addConnector", "target");
  const unsigned taken = takeId(id, "Router::addConnector");
  std::unique_ptr<ConnRef> connector(new ConnRef(this, taken, source, target));
  ConnRef* handle = connector.get();
  _live.insert(handle);
  _connectors.emplace(taken, std::move(connector));
  _lastId = std::max(_lastId, taken);
  _queued = true;
  return handle;
}

void Router::deleteConnector(ConnRef* connector) {
  checkConnector(connector, "Router::deleteConnector");
  _live.erase(connector);
  _connectors.erase(connector->id());
  _queued = true;
}

// Both ends are checked before either is assigned, so a bad target leaves the old source in place
// as well. The stored route stays as it was until the next transaction.
void ConnRef::setEndpoints(const ConnEnd& source, const ConnEnd& target) {
  checkEnd(source, "ConnRef::setEndpoints", "source");
  checkEnd(target, "ConnRef::setEndpoints", "target");
  _source = source;
  _target = target;
  _router->_queued = true;
}

void ConnRef::setRoutingType(ConnType type) {
  if (type != ConnType_Orthogonal) {
    throw Exception("ConnRef::setRoutingType: routing type " + std::to_string(type) +
                    " is not supported; only orthogonal (2) is");
  }
}

// Returns false when nothing is queued or when called from within a callback. Changes made by a
// callback stay queued for the next call made after the callbacks have finished.
bool Router::processTransaction() {
  if (_inCallbacks || !_queued) {
    return false;
  }
  // Cleared before the callbacks run, so that a change made in one of them can set it again.
  _queued = false;
  const Settings& settings = *_settings;
  const double buffer = settings.parameters[shapeBufferDistance];

  std::vector<Rectangle> obstacles;
  obstacles.reserve(_shapes.size());
  for (const auto& entry : _shapes) {
    const Rectangle& r = entry.second->rectangle();
    // With a buffer of 4, a shape from (10, 20) to (30, 40) becomes an obstacle from (6, 16) to
    // (34, 44).
    obstacles.emplace_back(Point(r.left() - buffer, r.top() - buffer),
                           Point(r.right() + buffer, r.bottom() + buffer));
  }
  // Entry i of requests, connectors and results belongs to the same connector throughout.
  std::vector<detail::RouteRequest> requests;
  std::vector<ConnRef*> connectors;
  requests.reserve(_connectors.size());
  for (const auto& entry : _connectors) {
    requests.push_back(detail::RouteRequest{entry.second->source(), entry.second->target()});
    connectors.push_back(entry.second.get());
  }

  detail::SearchSettings search;
  search.bendPenalty = settings.parameters[segmentPenalty];
  search.sharedPathPenalty = settings.parameters[fixedSharedPathPenalty];
  search.penaliseSharedEnds = settings.options[penaliseOrthogonalSharedPathsAtConnEnds];
  search.reversePenalty = settings.parameters[reverseDirectionPenalty];
  std::vector<detail::RouteResult> results(requests.size());
  {
    // The search keeps references to obstacles and requests, so neither may change or go away
    // while it lives. The block ends it, with its grid, before nudging starts.
    detail::RouteSearch router(obstacles, requests, search);
    // Order matters when shared paths cost something: each routed connector marks its end
    // segments, and later searches pay for running along them.
    for (std::size_t i = 0; i < requests.size(); ++i) {
      results[i] = router.route(i);
    }
  }
  std::vector<std::vector<Point>*> routes;
  for (detail::RouteResult& result : results) {
    // These pointers stay valid because results already has its final size.
    routes.push_back(&result.route.ps);
  }
  detail::Nudger(obstacles, settings.parameters[idealNudgingDistance],
                 settings.options[nudgeOrthogonalSegmentsConnectedToShapes])
      .nudge(routes);

  std::vector<unsigned> changed;
  for (std::size_t i = 0; i < connectors.size(); ++i) {
    ConnRef* c = connectors[i];
    // Compared after nudging, so a connector whose final route comes out the same gets no
    // callback, even if its _routed flag changes.
    if (c->_route != results[i].route) {
      c->_route = std::move(results[i].route);
      c->_callbackDue = true;
      changed.push_back(c->id());
    }
    c->_routed = results[i].routed;
  }

  // Callbacks may add, change or delete connectors: look each one up again.
  _inCallbacks = true;
  try {
    // Every new route is stored by now, so a callback can read the other connectors' new routes
    // too.
    for (unsigned id : changed) {
      const auto it = _connectors.find(id);
      if (it == _connectors.end() || !it->second->_callbackDue) {
        continue; // deleted, or replaced by a new connector, in an earlier callback
      }
      // Cleared before the call, since the callback may delete this very connector; nothing
      // touches the iterator afterwards.
      it->second->_callbackDue = false;
      if (it->second->_callback) {
        it->second->_callback(it->second->_context);
      }
    }
  } catch (...) {
    // An exception drops the callbacks still due, while the new routes stay stored. Without
    // resetting _inCallbacks, every later transaction would return false at once.
    for (auto& entry : _connectors) {
      entry.second->_callbackDue = false;
    }
    _inCallbacks = false;
    throw;
  }
  _inCallbacks = false;
  return true;
}

} // namespace routing
} // namespace canvo
