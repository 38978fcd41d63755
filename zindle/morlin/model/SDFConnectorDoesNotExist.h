/*
 * An error that carries the actor and the connector along with its text, so that a handler can
 * reach both objects.
 */
#ifndef MORLIN_MODEL_SDFCONNECTORDOESNOTEXIST_H
#define MORLIN_MODEL_SDFCONNECTORDOESNOTEXIST_H

#include <boost/shared_ptr.hpp>

#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
// Forward declarations are enough for shared pointers; code that looks inside needs the full
// headers.
class Actor;
class Connector;
} // namespace sdf

/// A connector that the named unit does not have.
class SDFConnectorDoesNotExist : public util::Exception {
public:
  SDFConnectorDoesNotExist(const boost::shared_ptr<sdf::Actor>& actor,
                           const boost::shared_ptr<sdf::Connector>& connector);

  const boost::shared_ptr<sdf::Actor>& actor() const { return _actor; }
  const boost::shared_ptr<sdf::Connector>& connector() const { return _connector; }

private:
  // Shared ownership keeps the object alive as long as the exception or a copy of it exists.
  boost::shared_ptr<sdf::Actor> _actor;
  boost::shared_ptr<sdf::Connector> _connector;
};

} // namespace morlin

#endif
