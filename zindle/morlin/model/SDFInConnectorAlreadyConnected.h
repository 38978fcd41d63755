#ifndef MORLIN_MODEL_SDFINCONNECTORALREADYCONNECTED_H
#define MORLIN_MODEL_SDFINCONNECTORALREADYCONNECTED_H

#include <boost/shared_ptr.hpp>

#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
class Actor;
class Connector;
} // namespace sdf

/// A second edge into an input connector, which takes one edge at most. Copies share the unit
/// and the connector.
class SDFInConnectorAlreadyConnected : public util::Exception {
public:
  SDFInConnectorAlreadyConnected(const boost::shared_ptr<sdf::Actor>& actor,
                                 const boost::shared_ptr<sdf::Connector>& connector);

  const boost::shared_ptr<sdf::Actor>& actor() const { return _actor; }
  const boost::shared_ptr<sdf::Connector>& connector() const { return _connector; }

private:
  boost::shared_ptr<sdf::Actor> _actor;
  boost::shared_ptr<sdf::Connector> _connector;
};

} // namespace morlin

#endif
