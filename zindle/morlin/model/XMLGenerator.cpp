/*
 * Turns a project into DOM elements below the element given to the constructor. visitProject
 * drives the whole: it passes the generator to the settings and the global variables, whose visits
 * append to _current, so it points _current at md:variables while the variables are written and
 * back afterwards. Device types, diagrams and charts go to writers of their own, started on the
 * section elements they fill; the writers for instances, diagrams and charts share this
 * generator's session. Small helpers create the nodes and derive the namespace from the prefix of
 * the name, so the names given to them need a known prefix.
 */
#include "morlin/model/XMLGenerator.h"

#include <cstring>
#include <string>

#include <boost/pointer_cast.hpp>
#include <xercesc/dom/DOM.hpp>

#include "morlin/device/gen/XMLGenerator.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/gen/build/Platform.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectSettings.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/VariableType.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/XMLGenerator.h"
#include "morlin/sdf/model/ActorVariantAttributes.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/XMLGenerator.h"
#include "tessil/Exception.h"
#include "tessil/XmlString.h"

using namespace XERCES_CPP_NAMESPACE;

namespace morlin {

namespace {

const char* const ModelNamespace = "http://vantel.invalid/schema/model";

// The namespace of a prefixed name of the project vocabulary.
const char* namespaceOf(const char* name) {
  static const struct {
    const char* prefix;
    const char* uri;
  } prefixes[] = {{"md:", ModelNamespace},
                  {"var:", "http://vantel.invalid/schema/variable"},
                  {"dev:", "http://vantel.invalid/schema/device"},
                  {"kv:", "http://vantel.invalid/schema/keyvalue"}};
  // The colon belongs to the prefix, so only a whole prefix matches: "var:type" fails against
  // "md:" at its first character, then agrees with the four characters of "var:". A name with no
  // listed prefix throws, before append or setAttribute has changed the document.
  for (const auto& entry : prefixes) {
    if (std::strncmp(name, entry.prefix, std::strlen(entry.prefix)) == 0) {
      return entry.uri;
    }
  }
  throw util::Exception(std::string("No namespace for the name ") + name + ".");
}

// The parent's own document creates the element, because DOM accepts a child only from the same
// document. That document also owns the result, so callers must not delete it.
DOMElement* append(DOMElement* parent, const char* name) {
  DOMElement* const element =
      parent->getOwnerDocument()->createElementNS(util::XmlString(namespaceOf(name)), util::XmlString(name));
  parent->appendChild(element);
  return element;
}

// The text becomes a text node, so markup characters in it are left to the serialiser to escape;
// callers pass it raw. The element is returned, not the text node.
DOMElement* appendText(DOMElement* parent, const char* name, const util::XmlString& text) {
  DOMElement* const element = append(parent, name);
  element->appendChild(parent->getOwnerDocument()->createTextNode(text));
  return element;
}

void setAttribute(DOMElement* element, const char* name, const util::XmlString& value) {
  element->setAttributeNS(util::XmlString(namespaceOf(name)), util::XmlString(name), value);
}

// Only the text is kept, without the kind of value; reading it back takes the type, as
// VariableType::addInitialValue does with createInstance.
util::XmlString valueText(const tyk::core::variant::Variant& value) {
  return util::XmlString(value.toString());
}

// The XML id of the type as written: the current specialisation's for a template.
util::XmlString typeXmlId(const model::TypePtr& type) {
  return type ? type->getXmlId(false) : util::XmlString();
}

} // namespace

// The element is not owned and has to outlive the generator. The base class and _current start at
// the same element, but visitProject later moves only _current.
XMLGenerator::XMLGenerator(DOMElement* element,
                           const boost::shared_ptr<gen::session::SerializationIdSession>& session)
    : tessil::gen::XMLGenerator(element), _current(element), _session(session) {}

XMLGenerator::~XMLGenerator() = default;

// visitProject makes no direct call to this, and the attribute lands on whatever _current is at
// the time of the visit.
void XMLGenerator::visitPlatform(boost::shared_ptr<gen::build::Platform> platform) {
  setAttribute(_current, "md:platform", platform->getXmlId());
}

void XMLGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) {
  DOMElement* const element = append(_current, "md:settings");
  setAttribute(element, "kv:key", util::XmlString("settings"));
  settings->toXml(element);
}

void XMLGenerator::visitVariable(model::VariablePtr variable) {
  DOMElement* const element = append(_current, "md:variable");
  // Variable::getVarName is not declared virtual, so a call through the base pointer gives the
  // description's name. The cast lets a name function of GlobalVariable itself take effect.
  const model::GlobalVariablePtr global = boost::dynamic_pointer_cast<model::GlobalVariable>(variable);
  setAttribute(element, "var:varname",
               util::XmlString(global ? global->getVarName() : variable->getVarName()));
  setAttribute(element, "var:type", typeXmlId(variable->getType()));
  // read() gives the value held at this moment, not the description's initial value, so the
  // variable's current value is what gets saved as its default.
  setAttribute(append(element, "var:default"), "var:val", valueText(variable->read()));
}

// Writes into the element it is given and leaves _current alone, which lets visitDeviceInstance
// use it for inputs and outputs alike.
void XMLGenerator::visitVariableType(const model::VariableType& variableType, DOMElement* element) {
  const model::TypePtr& type = variableType.getType();
  setAttribute(element, "var:varname", util::XmlString(variableType.getVarName()));
  setAttribute(element, "var:type", typeXmlId(type));
  const boost::shared_ptr<model::TypeTemplate> typeTemplate =
      boost::dynamic_pointer_cast<model::TypeTemplate>(type);
  if (typeTemplate) {
    // A template is written as its declaration (its own name and specialisations) and one initial
    // value per specialisation, so that the reader rebuilds the same template.
    DOMElement* const declaration = append(element, "var:default");
    setAttribute(declaration, "var:type", typeTemplate->getXmlId(true));
    const model::TypeRegistry& catalogue = model::TypeRegistry::singleton();
    for (auto it = typeTemplate->getSpecializationsBegin(); it != typeTemplate->getSpecializationsEnd();
         ++it) {
      const model::TypePtr specialization = catalogue.getType(*it);
      if (!specialization) {
        // Without a catalogue entry there is no XML id to write, so the specialisation is left out
        // together with its value.
        continue;
      }
      setAttribute(append(declaration, "var:specialization"), "var:type", specialization->getXmlId(false));
      const tyk::core::variant::Variant value = variableType.getInitialValue(*it);
      // getInitialValue returns an empty Variant when nothing is stored; writing that would turn
      // "no value" into an empty text.
      if (!value.isEmpty()) {
        DOMElement* const initial = append(element, "var:default");
        setAttribute(initial, "var:val", valueText(value));
        setAttribute(append(initial, "var:specialization"), "var:type", specialization->getXmlId(false));
      }
    }
  } else if (type) {
    // No var:specialization child is needed here: loadDefault takes an element without one as the
    // value for the variable's own type. With no value stored the var:default is left out, and
    // loadDefaultValues then falls back to the catalogue default.
    const tyk::core::variant::Variant value =
        variableType.getInitialValue(type->getCurrentSpecializationId());
    if (!value.isEmpty()) {
      setAttribute(append(element, "var:default"), "var:val", valueText(value));
    }
  }
  // Access and visibility are written even when they equal the constructor's defaults, in the
  // spellings that loadModifierValues compares with.
  appendText(element, "var:access",
             util::XmlString(variableType.getAccessMode() == model::VariableType::READ_WRITE ? "read-write"
                                                                                             : "read-only"));
  appendText(element, "var:visibility", util::XmlString(variableType.isHidden() ? "hidden" : "visible"));
}

void XMLGenerator::visitDeviceInstance(boost::shared_ptr<device::model::DeviceInstance> instance) {
  const device::model::DeviceTypePtr type = instance->deviceType();
  if (!type) {
    return;
  }
  DOMElement* const element = append(_current, "md:instance");
  setAttribute(element, "md:deviceType", type->getXmlId());
  setAttribute(element, "md:instanceName", instance->instanceName());

  typedef device::model::DeviceType::VariableTypeContainer VariableTypes;
  // The section elements are created before their loops, so they are present even when the
  // instance has nothing to put in them.
  DOMElement* const inputs = append(element, "md:dynamicInputs");
  for (auto it = instance->getDynamicInputsBegin(); it != instance->getDynamicInputsEnd(); ++it) {
    visitVariableType(*VariableTypes::variableTypeFromIterator(it), append(inputs, "md:input"));
  }
  DOMElement* const outputs = append(element, "md:dynamicOutputs");
  for (auto it = instance->getDynamicOutputsBegin(); it != instance->getDynamicOutputsEnd(); ++it) {
    visitVariableType(*VariableTypes::variableTypeFromIterator(it), append(outputs, "md:output"));
  }
  typedef device::model::DeviceInstance::VariableContainer Variables;
  DOMElement* const configuration = append(element, "md:configVarExprs");
  for (auto it = instance->getConfigVarsBegin(); it != instance->getConfigVarsEnd(); ++it) {
    DOMElement* const expression = append(configuration, "md:varExpr");
    setAttribute(expression, "md:varname", util::XmlString(Variables::nameFromIterator(it)));
    // As with global variables, the value held now is saved, under the name the instance's
    // container uses for the variable.
    setAttribute(expression, "md:value", valueText(Variables::variableFromIterator(it)->read()));
  }
  DOMElement* const units = append(element, "md:dynamicUnits");
  typedef device::model::DeviceInstance::ActorVariantContainer Variants;
  for (auto it = instance->getDynamicActorVariantsBegin(); it != instance->getDynamicActorVariantsEnd();
       ++it) {
    const boost::shared_ptr<sdf::ActorVariantDescriptor>& variant = Variants::avdFromIterator(it);
    DOMElement* const unit = append(units, "md:unit");
    setAttribute(unit, "dev:name", variant->variantName());
    const sdf::ActorTypePtr actorType = variant->actorType();
    // A variant without an actor type keeps its entry and name, with an empty dev:type.
    setAttribute(unit, "dev:type", actorType ? actorType->getXmlId() : util::XmlString());
    // The display name is written in full: a shortened name would not read back as entered.
    const model::GuiInfo& info = variant->guiInfo();
    // The element is made only if at least one of the four parts is set. With just an icon, for
    // example, dev:guiinfo holds a dev:description whose single child is dev:icon.
    DOMElement* const guiInfo = info.name().isEmpty() && info.detailed().isEmpty() && info.icon().empty() &&
                                        info.schematicIcon().empty()
                                    ? nullptr
                                    : append(unit, "dev:guiinfo");
    if (guiInfo) {
      DOMElement* const parts = append(guiInfo, "dev:description");
      if (!info.name().isEmpty()) {
        appendText(parts, "dev:name", info.name());
      }
      if (!info.detailed().isEmpty()) {
        appendText(parts, "dev:detailed", info.detailed());
      }
      if (!info.icon().empty()) {
        setAttribute(append(parts, "dev:icon"), "dev:filename", util::XmlString(info.icon().string()));
      }
      if (!info.schematicIcon().empty()) {
        setAttribute(append(parts, "dev:schematicIcon"), "dev:filename",
                     util::XmlString(info.schematicIcon().string()));
      }
    }
    const sdf::ActorVariantAttributesPtr& attributes = variant->attributes();
    // The null test has to come first, as a variant may carry no attribute object; an empty one
    // leaves no dev:attributes element either.
    if (attributes && attributes->size() > 0) {
      attributes->toXml(append(unit, "dev:attributes"));
    }
  }
}

void XMLGenerator::visitProject(boost::shared_ptr<model::Project> project) {
  project->settings()->acceptGenerator(*this);

  // visitVariable appends to _current, so the section has to become the current element while the
  // variables are visited. Without the reset after the loop, md:device and the later sections
  // would end up inside md:variables.
  DOMElement* const previous = _current;
  _current = append(previous, "md:variables");
  for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
    model::Project::globalVariableFromIterator(it)->acceptGenerator(*this);
  }
  _current = previous;

  DOMElement* const devices = append(_current, "md:device");
  for (auto it = project->getDeviceInstancesBeginInOrder(); it != project->getDeviceInstancesEndInOrder();
       ++it) {
    // The embedded types are written in a loop of their own, ahead of the instances. An instance
    // refers to its type by the same XML id that dev:id carries here, so a reader going from top
    // to bottom meets the definition first.
    const device::model::DeviceTypePtr type = model::Project::deviceInstanceFromIterator(it)->deviceType();
    if (type && type->serializeInProject()) {
      DOMElement* const element = append(devices, "md:type");
      setAttribute(element, "dev:id", type->getXmlId());
      setAttribute(element, "dev:toplevel", util::XmlString(type->topLevel() ? "true" : "false"));
      device::gen::XMLGenerator typeWriter(element);
      type->acceptGenerator(typeWriter);
    }
  }
  // A second generator with md:device as its current element puts the instances beside the types
  // without moving this one's _current. It gets the same session, as do the diagram and chart
  // writers, so that ids come from one source.
  XMLGenerator instanceWriter(devices, _session);
  for (auto it = project->getDeviceInstancesBeginInOrder(); it != project->getDeviceInstancesEndInOrder();
       ++it) {
    model::Project::deviceInstanceFromIterator(it)->acceptGenerator(instanceWriter);
  }

  // In file order, not the project's set order (by address), so that saving twice gives one file.
  DOMElement* const utspecs = append(_current, "md:utspecs");
  // Both sections exist before writeSections runs, because it receives the two as targets in one
  // call. Their order in the file is fixed by these two appends, not by the order in which they
  // are filled.
  DOMElement* const sdfs = append(_current, "md:sdfs");
  sdf::XMLGenerator::writeSections(sdf::XMLGenerator::programsInFileOrder(*project), utspecs, sdfs, _session);

  DOMElement* const charts = append(_current, "md:sfcs");
  // One writer serves all charts, so they are appended to the same md:sfcs element in the order
  // the project lists them.
  sfc::XMLGenerator chartWriter(charts, _session);
  for (auto it = project->getSFCModelsBegin(); it != project->getSFCModelsEnd(); ++it) {
    model::Project::sfcModelFromIterator(it)->acceptGenerator(chartWriter);
  }
}

} // namespace morlin
