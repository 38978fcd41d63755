/*
 * Turns diagrams and unit type specialisations into DOM elements. A visit appends its element
 * under _current; visiting a diagram or graph moves _current down to the new element, lets the
 * children append themselves there, and puts it back afterwards. writeSections drives the whole
 * output: it collects the specialisations in use, writes them, then writes the diagrams. Both
 * writing passes take their identifiers from the same session, which is what lets a unit refer to
 * its specialisation and an edge to its two units.
 */
#include "morlin/sdf/model/XMLGenerator.h"

#include <algorithm>
#include <string>

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/model/Variable.h"
#include "morlin/sdf/gen/session/ActorTypeSpecializationSession.h"
#include "morlin/sdf/model/ActiveActorTypeSpecializationGenerator.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/Connector.h"
#include "morlin/sdf/model/ConnectorTypeInfo.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sdf/model/StateVariable.h"
#include "tyk/core/variant/Variant.h"

using tyk::core::variant::Variant;
using XERCES_CPP_NAMESPACE::DOMElement;

namespace morlin {
namespace sdf {

namespace {

// The attribute is put into the element's own namespace. The names passed in carry a prefix, and
// DOM rejects a prefixed name without a namespace, so the element must have one.
void setAttribute(DOMElement* element, const char* name, const util::XmlString& value) {
  element->setAttributeNS(element->getNamespaceURI(), util::XmlString(name), value);
}

void setAttribute(DOMElement* element, const char* name, const std::string& value) {
  setAttribute(element, name, util::XmlString(value));
}

// The child takes over the parent's namespace, so the namespace of the element given at
// construction spreads down the whole tree. The document owns the new element; callers only borrow
// the pointer.
DOMElement* appendChild(DOMElement* parent, const char* name) {
  DOMElement* child =
      parent->getOwnerDocument()->createElementNS(parent->getNamespaceURI(), util::XmlString(name));
  parent->appendChild(child);
  return child;
}

// The overload is picked at compile time from the variable's static type: state variables get no
// "visible" property, connectors do. appendVarExprs can therefore serve both kinds without a test.
void appendVisible(DOMElement*, const StateVariable&) {}

void appendVisible(DOMElement* expr, const Connector& connector) {
  XMLGenerator::appendProperty(expr, "visible", Variant(connector.getInfo()->display()));
}

/// Which values a list holds: every input's; a state variable's when it has a text form (an empty
/// value or an image has none, and the unit keeps its own on reading); no output's.
enum class ValueForm { Always, WhenText, Never };

// With Always the attribute is written even for an empty value, with whatever text the conversion
// gives. With WhenText an empty value or a failed conversion leaves md:value out altogether, so a
// reader can tell "no text form" from a text. Never falls through both branches and writes
// nothing.
void appendValue(DOMElement* expr, const Variant& value, ValueForm form) {
  if (form == ValueForm::Always) {
    setAttribute(expr, "md:value", value.toString());
  } else if (form == ValueForm::WhenText && !value.isEmpty()) {
    // The conversion reports failure through ok, and the text is used only after that check;
    // testing isEmpty alone would let a non-empty value without a text form through.
    bool ok = false;
    const std::string text = value.toString(&ok);
    if (ok) {
      setAttribute(expr, "md:value", text);
    }
  }
}

/// One md:varExpr per variable of a unit's list, with its value as the list holds them and the
/// listed properties ("visible" from the connector's own display information).
template <class Iterator, class VariableOf>
void appendVarExprs(DOMElement* unit, const char* listName, Iterator begin, Iterator end,
                    const VariableOf& variableOf, ValueForm form) {
  // A unit without variables of this kind gets no list element at all, not an empty one.
  if (begin == end) {
    return;
  }
  DOMElement* list = appendChild(unit, listName);
  for (Iterator it = begin; it != end; ++it) {
    // variableOf hides how the container's iterator leads to its variable, so state variables and
    // connectors share this loop. The order of the md:varExpr elements is the container's
    // iteration order.
    const auto& variable = variableOf(it);
    DOMElement* expr = appendChild(list, "md:varExpr");
    appendValue(expr, variable->read(), form);
    setAttribute(expr, "md:varname", variable->getVarName());
    appendVisible(expr, *variable);
    XMLGenerator::appendProperty(expr, "debug", *variable);
  }
}

} // namespace

// The parent goes to the base class and also becomes the first _current. The session is shared,
// not copied, so several generators can hand out matching identifiers.
XMLGenerator::XMLGenerator(DOMElement* parent,
                           const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session)
    : tessil::gen::XMLGenerator(parent), _current(parent), _session(session) {}

XMLGenerator::~XMLGenerator() = default;

DOMElement* XMLGenerator::appendElement(const char* name) { return appendChild(_current, name); }

void XMLGenerator::appendProperty(DOMElement* element, const char* name, const Variant& value) {
  DOMElement* property = appendChild(element, "md:varProperty");
  setAttribute(property, "md:name", std::string(name));
  setAttribute(property, "md:value", value.toString());
}

void XMLGenerator::appendProperty(DOMElement* element, const char* name, const model::Variable& variable) {
  appendProperty(element, name, variable.getProperty(name));
}

// Writes one md:spec for each entry of the specialisation's type registry, in the order of the
// registry's XML id index. Each pairs the two forms of the type's id, asked for with true and with
// false. The md:id comes from the same call that visitActor uses for the unit's md:utspec
// attribute, so the two must be changed together.
void XMLGenerator::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) {
  DOMElement* utspec = appendElement("md:utspec");
  setAttribute(utspec, "md:id", specialization->getIdentifier(*_session, nullptr));
  model::TypeRegistry& types = specialization->getTypeRegistry();
  for (auto it = types.getByXmlIdBegin(); it != types.getByXmlIdEnd(); ++it) {
    const model::TypePtr& type = it->second;
    DOMElement* spec = appendChild(utspec, "md:spec");
    setAttribute(spec, "md:type", type->getXmlId(true));
    setAttribute(spec, "md:curr", type->getXmlId(false));
  }
}

void XMLGenerator::visitModel(boost::shared_ptr<Model> model) {
  // Remembered so that the next diagram becomes a sibling of this one; without the restore at the
  // end it would be nested inside this md:sdf.
  DOMElement* const holder = _current;
  DOMElement* sdf = appendElement("md:sdf");
  setAttribute(sdf, "md:name", model->getName());
  setAttribute(sdf, "md:id", model->getIdentifier(*_session));
  // A protection value of zero is expressed by leaving the attribute out.
  if (model->protection() != 0) {
    setAttribute(sdf, "md:protected", std::to_string(static_cast<unsigned long>(model->protection())));
  }
  // Must be set before the graph is visited, because visitSDFGraph appends md:units and md:edges
  // to _current.
  _current = sdf;
  model->getSDFGraph()->acceptGenerator(*this);
  _current = holder;
}

// Both containers are created up front, so they exist even for an empty graph and md:units comes
// before md:edges. Units are written through their own visit, with _current on md:units; edges are
// written here directly under md:edges. An edge with production 2, consumption 3 and delay 1 gets
// md:prod 2, md:cons 3 and md:delay 1.
void XMLGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph> graph) {
  DOMElement* const holder = _current;
  DOMElement* units = appendElement("md:units");
  DOMElement* edges = appendElement("md:edges");
  _current = units;
  const SDFAdjacencyList& adjacency = graph->getGraph();
  for (auto range = boost::vertices(adjacency); range.first != range.second; ++range.first) {
    graph->getActor(*range.first)->acceptGenerator(*this);
  }
  for (auto range = boost::edges(adjacency); range.first != range.second; ++range.first) {
    const SDFedgeDescriptor edge = *range.first;
    const ConnectorPtr& out = graph->getEdgeOutConnector(edge);
    const ConnectorPtr& in = graph->getEdgeInConnector(edge);
    DOMElement* element = appendChild(edges, "md:edge");
    // The edge's process-wide id is not written itself: the session is given it and answers with
    // the id for the file.
    setAttribute(element, "md:id", _session->addEdge(graph->getEdgeId(edge)));
    setAttribute(element, "md:prod", std::to_string(graph->getProduction(edge)));
    setAttribute(element, "md:cons", std::to_string(graph->getConsumption(edge)));
    setAttribute(element, "md:delay", std::to_string(graph->getDelay(edge)));
    DOMElement* from = appendChild(element, "md:from");
    // An endpoint is named by its unit's identifier plus the connector's variable name. The
    // identifier must come from the same session as the unit's md:id, or the edge would point at
    // nothing.
    setAttribute(from, "md:unit", out->getActor()->getIdentifier(*_session));
    setAttribute(from, "md:con", out->getVarName());
    DOMElement* to = appendChild(element, "md:to");
    setAttribute(to, "md:unit", in->getActor()->getIdentifier(*_session));
    setAttribute(to, "md:con", in->getVarName());
  }
  _current = holder;
}

// Type, device and variant may each be absent; the attribute is still written then, with a
// default-made string. Only md:utspec is left out when the unit has no specialisation.
void XMLGenerator::visitActor(boost::shared_ptr<Actor> actor) {
  DOMElement* unit = appendElement("md:unit");
  setAttribute(unit, "md:id", actor->getIdentifier(*_session));
  const ActorTypePtr actorType = actor->getActorType();
  setAttribute(unit, "md:type", actorType ? actorType->getXmlId() : util::XmlString());
  setAttribute(unit, "md:name", actor->getName());
  const device::model::DeviceInstance* device = actor->getDeviceInstance();
  setAttribute(unit, "md:deviceInstanceName",
               device ? device->topLevelDeviceInstance()->instanceName() : util::XmlString());
  const ActorVariantDescriptorPtr variant = actor->getVariant();
  setAttribute(unit, "md:variantName", variant ? variant->variantName() : util::XmlString());

  // The three calls fix the order of the lists: state variables, inputs, outputs. The last
  // argument decides whether values are written with them.
  appendVarExprs(
      unit, "md:stateVarExprs", actor->getStateVariablesBegin(), actor->getStateVariablesEnd(),
      [](const Actor::state_variable_iterator& it) {
        return Actor::StateVariableContainer::stateVariableFromIterator(it);
      },
      ValueForm::WhenText);
  const auto connectorOf = [](const Actor::connector_iterator& it) {
    return Actor::ConnectorContainer::connectorFromIterator(it);
  };
  appendVarExprs(unit, "md:inVarExprs", actor->getInConnectorsBegin(), actor->getInConnectorsEnd(),
                 connectorOf, ValueForm::Always);
  appendVarExprs(unit, "md:outVarExprs", actor->getOutConnectorsBegin(), actor->getOutConnectorsEnd(),
                 connectorOf, ValueForm::Never);
  if (const ActorTypeSpecializationPtr& specialization = actor->getActorTypeSpecialization()) {
    setAttribute(unit, "md:utspec", specialization->getIdentifier(*_session, nullptr));
  }
}

void XMLGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

// Names are compared as byte strings, so upper case sorts before lower case: "Zeta" (first byte
// 0x5A) comes before "alpha" (0x61). Should two names compare equal, the stable sort keeps the
// project's order.
std::vector<ModelPtr> XMLGenerator::programsInFileOrder(const model::Project& project) {
  std::vector<ModelPtr> programs(project.getSDFModelsBegin(), project.getSDFModelsEnd());
  std::stable_sort(programs.begin(), programs.end(), [](const ModelPtr& a, const ModelPtr& b) {
    return a->getName().toStdString() < b->getName().toStdString();
  });
  return programs;
}

void XMLGenerator::writeSections(
    const std::vector<ModelPtr>& programs, DOMElement* utspecs, DOMElement* sdfs,
    const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session) {
  // All collectors feed this one session, so it gathers the specialisations over all the diagrams
  // before the first one is written.
  const gen::session::ActorTypeSpecializationSessionPtr collected =
      gen::session::ActorTypeSpecializationSession::create();
  for (const ModelPtr& program : programs) {
    ActiveActorTypeSpecializationGenerator collector(collected);
    program->acceptGenerator(collector);
  }
  // A generator is bound to the parent it starts from, so each section needs its own.
  XMLGenerator specializations(utspecs, session);
  for (auto it = collected->specializationsBegin(); it != collected->specializationsEnd(); ++it) {
    it->first->acceptGenerator(specializations);
  }
  XMLGenerator diagrams(sdfs, session);
  for (const ModelPtr& program : programs) {
    program->acceptGenerator(diagrams);
  }
}

} // namespace sdf
} // namespace morlin
