/*
 * Words the error for a connector missing from an actor and keeps both objects for the handler.
 */
#include "morlin/model/SDFConnectorDoesNotExist.h"

#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"

namespace morlin {

// Either pointer may be null: its name is then empty in the text, and the null is stored as it is.
SDFConnectorDoesNotExist::SDFConnectorDoesNotExist(const boost::shared_ptr<sdf::Actor>& actor,
                                                   const boost::shared_ptr<sdf::Connector>& connector)
    : util::Exception("Actor " + (actor ? actor->getName().toStdString() : std::string()) +
                      " does not have connector " + (connector ? connector->getVarName() : std::string()) +
                      "."),
      _actor(actor), _connector(connector) {}

} // namespace morlin
