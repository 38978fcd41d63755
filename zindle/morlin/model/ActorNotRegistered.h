#ifndef MORLIN_MODEL_ACTORNOTREGISTERED_H
#define MORLIN_MODEL_ACTORNOTREGISTERED_H

#include <boost/shared_ptr.hpp>

#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
class Actor;
}

/// A unit that the diagram graph does not hold.
class ActorNotRegistered : public util::Exception {
public:
  explicit ActorNotRegistered(const boost::shared_ptr<sdf::Actor>& actor);
};

} // namespace morlin

#endif
