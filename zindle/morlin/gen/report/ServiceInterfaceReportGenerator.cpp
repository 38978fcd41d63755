/*
 * Turns the service-interface units of a run into entries of a report section. The programs come
 * from the codegen session, not from the project handed to visitProject, and are filtered by actor
 * type and by their connectors. One connector is then chosen to stand for the unit: its value,
 * type and object id go into the entry, while the name comes from the actor. The object ids are
 * looked up in the remote session, so variables have to be registered there before this visit.
 */
#include "morlin/gen/report/ServiceInterfaceReportGenerator.h"

#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/RemoteSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/Connector.h"
#include "tessil/KeyValue.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace gen {
namespace report {

AbstractReportGeneratorPtr
ServiceInterfaceReportGenerator::create(XERCES_CPP_NAMESPACE::DOMElement* section,
                                        const boost::shared_ptr<session::CodegenSession>& session) {
  return AbstractReportGeneratorPtr(new ServiceInterfaceReportGenerator(section, session));
}

ServiceInterfaceReportGenerator::~ServiceInterfaceReportGenerator() = default;

void ServiceInterfaceReportGenerator::visitProject(boost::shared_ptr<model::Project>) {
  session::CodegenSession& session = *codegenSession();
  // At the other service levels the section element is left as it was passed in.
  if (!session.isServiceMode()) {
    return;
  }
  XERCES_CPP_NAMESPACE::DOMDocument* document = baseDocument();
  const util::XmlString ns(reportNamespace);
  const auto& programs = session.referencedPrograms();
  // Entries follow the order in which the programs were added to the session. The iterator yields
  // a pointer to the stored program pointer, hence the double dereference.
  for (auto it = programs.beginInOrder(); it != programs.endInOrder(); ++it) {
    const auto* actor = dynamic_cast<const sdf::Actor*>(**it);
    if (!actor) {
      continue;
    }
    const sdf::ActorTypePtr type = sdf::ActorTypeRegistry::singleton()->getType(actor->getTypeId());
    if (!type || !(type->getXmlId() == "OBU Service Interface")) {
      continue;
    }
    const sdf::ConnectorPtr input = actor->getInConnector("default_value");
    const sdf::ConnectorPtr output = actor->getOutConnector("value");
    const sdf::ConnectorPtr readOnly = actor->getInConnector("read_only");
    if (!input || !output || !readOnly) {
      continue;
    }
    model::VariablePtr variable;
    // The output wins when both sides are wired; the input stands in when just that one has edges.
    // With neither connected the unit gets no entry.
    if (output->getNumConnectedEdges() > 0) {
      variable = output;
    } else if (input->getNumConnectedEdges() > 0) {
      variable = input;
    } else {
      continue;
    }
    XERCES_CPP_NAMESPACE::DOMElement* entry =
        document->createElementNS(ns, util::XmlString("rep:serviceVar"));
    baseElement()->appendChild(entry);
    const tyk::core::variant::Variant flag = readOnly->read();
    // An empty flag counts as read-write, and the emptiness test comes first so that toBool is not
    // called on an empty variant.
    const bool isReadOnly = !flag.isEmpty() && flag.toBool();
    // The lookup gives 0 for a variable the remote session does not know, and that 0 is then
    // written as the identifier.
    const std::uint16_t id = session.remoteSession()->getObjectId(variable);
    const model::TypePtr dataType = variable->getType();
    // The type name is taken from the registry's entry for the current specialization. A missing
    // type or registry entry yields an empty rep:type attribute instead of dropping the unit.
    const model::TypePtr catalogued =
        dataType ? model::TypeRegistry::singleton().getType(dataType->getCurrentSpecializationId())
                 : model::TypePtr();
    const tyk::core::variant::Variant value = variable->read();
    entry->setAttributeNS(ns, util::XmlString("rep:name"), actor->getName());
    entry->setAttributeNS(ns, util::XmlString("rep:type"),
                          catalogued ? catalogued->getXmlId(false) : util::XmlString());
    entry->setAttributeNS(ns, util::XmlString("rep:defaultValue"),
                          util::XmlString(value.isEmpty() ? std::string() : value.toString()));
    entry->setAttributeNS(ns, util::XmlString("rep:access"),
                          util::XmlString(isReadOnly ? "read-only" : "read-write"));
    entry->setAttributeNS(ns, util::XmlString("rep:identifier"), util::XmlString(std::to_string(id)));
  }
}

} // namespace report
} // namespace gen
} // namespace morlin
