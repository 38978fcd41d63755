#ifndef CANVO_ROUTING_SHAPEREF_H
#define CANVO_ROUTING_SHAPEREF_H

#include "canvo/routing/Geometry.h"

namespace canvo {
namespace routing {

class Router;

/// A rectangular obstacle, owned by its router (Router::addShape, Router::deleteShape).
class ShapeRef {
public:
  ShapeRef(const ShapeRef&) = delete;
  ShapeRef& operator=(const ShapeRef&) = delete;

  unsigned id() const { return _id; }
  /// The rectangle last given, routed around from the next transaction on.
  const Rectangle& rectangle() const { return _rectangle; }

private:
  friend class Router;
  ShapeRef(unsigned id, const Rectangle& rectangle) : _id(id), _rectangle(rectangle) {}

  unsigned _id;
  Rectangle _rectangle;
};

} // namespace routing
} // namespace canvo

#endif
