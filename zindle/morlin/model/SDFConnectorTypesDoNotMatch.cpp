/*
 * Composes a message of a heading and one line for each end of the refused edge, output side
 * first. Both lines come from the same helper, so they have the same form, and the four objects
 * stay reachable through the exception.
 */
#include "morlin/model/SDFConnectorTypesDoNotMatch.h"

#include <sstream>

#include "morlin/model/Type.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Connector.h"

namespace morlin {

namespace {

// One side: the unit, the connector and the identity its data type shows (for a template its
// current specialisation).
void describeSide(std::ostream& out, const boost::shared_ptr<sdf::Actor>& actor,
                  const boost::shared_ptr<sdf::Connector>& connector) {
  // Stays null for a null connector and for one without a type; the line then shows an empty type
  // name and the null id.
  const model::TypePtr type = connector ? connector->getType() : model::TypePtr();
  out << "Actor \"" << (actor ? actor->getName().toStdString() : std::string()) << "\", connector \""
      << (connector ? connector->getVarName() : std::string()) << "\" has type \""
      << (type ? type->getXmlId(false).toStdString() : std::string()) << "\" (ID "
      << (type ? type->getId(false) : model::TypeId::null) << ")";
}

} // namespace

SDFConnectorTypesDoNotMatch::SDFConnectorTypesDoNotMatch(
    const boost::shared_ptr<sdf::Actor>& fromActor, const boost::shared_ptr<sdf::Actor>& toActor,
    const boost::shared_ptr<sdf::Connector>& fromConnector,
    const boost::shared_ptr<sdf::Connector>& toConnector)
    : _fromActor(fromActor), _toActor(toActor), _fromConnector(fromConnector), _toConnector(toConnector) {
  std::ostringstream message;
  message << "The types of the output and input connector to be connected do not match:" << '\n';
  describeSide(message, fromActor, fromConnector);
  message << '\n';
  describeSide(message, toActor, toConnector);
  // Set last, since the text is complete only after both sides are written.
  setMessage(message.str());
}

} // namespace morlin
