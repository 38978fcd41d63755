#ifndef MORLIN_MODEL_SDFCONNECTORTYPESDONOTMATCH_H
#define MORLIN_MODEL_SDFCONNECTORTYPESDONOTMATCH_H

#include <boost/shared_ptr.hpp>

#include "tessil/Exception.h"

namespace morlin {
namespace sdf {
class Actor;
class Connector;
} // namespace sdf

/// An edge between connectors whose data types cannot be joined, or whose connectors do not
/// belong to the units named. The message has one line per side.
class SDFConnectorTypesDoNotMatch : public util::Exception {
public:
  SDFConnectorTypesDoNotMatch(const boost::shared_ptr<sdf::Actor>& fromActor,
                              const boost::shared_ptr<sdf::Actor>& toActor,
                              const boost::shared_ptr<sdf::Connector>& fromConnector,
                              const boost::shared_ptr<sdf::Connector>& toConnector);

  const boost::shared_ptr<sdf::Actor>& fromActor() const { return _fromActor; }
  const boost::shared_ptr<sdf::Actor>& toActor() const { return _toActor; }
  const boost::shared_ptr<sdf::Connector>& fromConnector() const { return _fromConnector; }
  const boost::shared_ptr<sdf::Connector>& toConnector() const { return _toConnector; }

private:
  boost::shared_ptr<sdf::Actor> _fromActor;
  boost::shared_ptr<sdf::Actor> _toActor;
  boost::shared_ptr<sdf::Connector> _fromConnector;
  boost::shared_ptr<sdf::Connector> _toConnector;
};

} // namespace morlin

#endif
