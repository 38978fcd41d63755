/*
 * Names the occupied input connector and its actor in the text and keeps both for the handler.
 */
#include "morlin/model/SDFInConnectorAlreadyConnected.h"

#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"

namespace morlin {

// Null pointers are allowed and give empty names; the text is built from the parameters, before
// the members exist.
SDFInConnectorAlreadyConnected::SDFInConnectorAlreadyConnected(
    const boost::shared_ptr<sdf::Actor>& actor, const boost::shared_ptr<sdf::Connector>& connector)
    : util::Exception("In-connector " + (connector ? connector->getVarName() : std::string()) + " of actor " +
                      (actor ? actor->getName().toStdString() : std::string()) +
                      " has already been connected."),
      _actor(actor), _connector(connector) {}

} // namespace morlin
