/*
 * Reads device descriptions in two stages: parseDescription loads a document and accepts it only
 * with the expected root element, and loadDeviceType turns a device element into a DeviceType. The
 * sections of the element go to helpers that add their entries to the type, and loadSubdevices
 * calls loadDeviceType again for every inline sub-device. A section may be missing, but an unknown
 * variable type, a rejected variable or a failed default value throws, and the type under
 * construction is dropped. The caller owns a parsed document and has to release it.
 */
#include "morlin/device/model/DeviceDescriptionReader.h"

#include <limits>
#include <memory>
#include <stdexcept>

#include <xercesc/dom/DOM.hpp>

#include "morlin/device/model/DeviceType.h"
#include "morlin/model/ChildElements.h"
#include "morlin/model/GuiInfo.h"
#include "morlin/model/TypeNotMapped.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/VariableType.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "tessil/ErrorLoadingXmlFileException.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tessil/Quoted.h"

using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;
namespace fs = boost::filesystem;

namespace morlin {
namespace device {
namespace model {

const char* const DeviceDescriptionReader::deviceNamespace = "http://vantel.invalid/schema/device";
const char* const DeviceDescriptionReader::variableNamespace = "http://vantel.invalid/schema/variable";
const char* const DeviceDescriptionReader::modelNamespace = "http://vantel.invalid/schema/model";
const char* const DeviceDescriptionReader::descriptionNamespace = "http://vantel.invalid/schema/description";
const char* const DeviceDescriptionReader::pluginNamespace = "http://vantel.invalid/schema/plugin";
const char* const DeviceDescriptionReader::schemaFileName = "device.xsd";

namespace {

tessil::Log& log() { return tessil::Log::singleton(); }

using util::quoted;

/// The attribute's text; empty when absent.
util::XmlString attribute(DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name)));
}

DOMElement* optionalChild(DOMElement* element, const char* name) {
  return util::DOMUtil::getUniqueChildElementByName(element, name, false, false);
}

/// Calls `visit` with every child element named `name`, in document order.
template <class Visit> void forEachChild(DOMElement* element, const char* name, Visit visit) {
  // Tag names are compared as written, prefix included, so an element of the right namespace under
  // a different prefix is passed over.
  const util::XmlString tag(name);
  morlin::model::forEachChildElement(element, [&](DOMElement* child) {
    if (tag == child->getTagName()) {
      visit(child);
    }
  });
}

/// An integer attribute, or `fallback` when it is absent or empty.
int intAttribute(DOMElement* element, const char* name, int fallback) {
  return attribute(element, name).isEmpty() ? fallback : util::DOMUtil::getIntAttribute(element, name);
}

/// A flag attribute: changed only when present and not empty, true only for "true".
template <class Set> void flagAttribute(DOMElement* element, const char* name, Set set) {
  const util::XmlString text = attribute(element, name);
  if (!text.isEmpty()) {
    set(text == "true");
  }
}

/// Inline sub-devices are read, copied and written recursively; a document may not nest them deeper.
const int maxSubdeviceDepth = 64;

// Counts the dev:subdevices elements above this one: the root device has 0, a direct sub-device 1.
// A device at 64 is accepted and one at 65 throws. loadDeviceType calls this for every element
// before it recurses, so the limit also bounds the call stack.
void checkNesting(DOMElement* element) {
  const util::XmlString containerName("dev:subdevices");
  int depth = 0;
  for (XERCES_CPP_NAMESPACE::DOMNode* node = element->getParentNode(); node; node = node->getParentNode()) {
    if (node->getNodeType() == XERCES_CPP_NAMESPACE::DOMNode::ELEMENT_NODE &&
        containerName == static_cast<DOMElement*>(node)->getTagName() && ++depth > maxSubdeviceDepth) {
      throw util::Exception("Sub-devices of device " + quoted(attribute(element, "dev:id").toStdString()) +
                            " are nested more than " + std::to_string(maxSubdeviceDepth) + " levels deep.");
    }
  }
}

struct DocumentRelease {
  void operator()(DOMDocument* document) const { document->release(); }
};

/// Validates later documents of the device vocabularies against the installed schema only, so
/// that a description cannot choose a schema of its own for them. The XML library keeps the schema
/// as long as any serializer lives; until it has been read, it is tried again before every file.
void cacheSchema(util::XmlSerializer& serializer) {
  // One flag serves the whole process, whichever serializer is passed. It is set only once
  // cacheGrammar has returned, so a util::Exception leaves it false and parsing goes on without
  // the cached schema; other exceptions reach the caller.
  static bool cached = false;
  if (cached) {
    return;
  }
  try {
    serializer.cacheGrammar(DeviceDescriptionReader::schemaFileName);
    cached = true;
  } catch (const util::Exception& e) {
    log() << tessil::Log::Verbose << e.what() << '\n';
  }
}

/// Accepts a parsed document only when it is a device description without a document type.
DOMDocument* checkDescription(DOMDocument* parsed, const fs::path& file) {
  // Takes ownership at once, so each rejection below also releases the document; release() at the
  // end hands it on to the caller.
  std::unique_ptr<DOMDocument, DocumentRelease> document(parsed);
  if (document->getDoctype()) {
    throw util::ErrorLoadingXmlFileException(file, "A device description must not contain a document type "
                                                   "declaration.");
  }
  DOMElement* root = document->getDocumentElement();
  // The root test covers the prefixed name as well as the namespace, because the reading code
  // looks elements up by their dev: names while the prefix itself could be bound to another URI.
  if (!root || util::XmlString(root->getTagName()) != "dev:device" ||
      util::XmlString(root->getNamespaceURI()) != DeviceDescriptionReader::deviceNamespace) {
    throw util::ErrorLoadingXmlFileException(file, "The document element is not a dev:device element of the "
                                                   "device namespace.");
  }
  return document.release();
}

/// The plug-in table of a description, without library names that could lead the loader out of
/// the plug-in folders.
boost::shared_ptr<util::PluginInfo> readPluginInfo(const fs::path& folder, DOMElement* plugins,
                                                   const std::set<util::XmlString>& kinds) {
  const boost::shared_ptr<util::PluginInfo> read = util::PluginInfo::create(folder, plugins, "dev", kinds);
  // This second table is created from no element and receives just the entries that pass the name
  // check, so a rejected one is logged and left out without failing the device. For example io is
  // copied and sub/io is dropped.
  const boost::shared_ptr<util::PluginInfo> result = util::PluginInfo::create(folder, nullptr, "dev", kinds);
  for (auto it = read->begin(); it != read->end(); ++it) {
    const std::string library = util::PluginInfo::libraryNameFromIterator(it).toStdString();
    if (DeviceDescriptionReader::isSafeLibraryName(library)) {
      result->setPluginLibraryName(util::PluginInfo::typeFromIterator(it),
                                   util::PluginInfo::libraryNameFromIterator(it));
    } else {
      log() << tessil::Log::Warning << "Library name " << quoted(library) << " for plugin type "
            << quoted(util::PluginInfo::typeFromIterator(it).toStdString())
            << " must not contain \"/\" or \"..\". Ignoring." << '\n';
    }
  }
  return result;
}

} // namespace

const std::set<util::XmlString>& DeviceDescriptionReader::defaultPluginKinds() {
  static const std::set<util::XmlString> kinds = {util::XmlString("simulation"), util::XmlString("dialog"),
                                                  util::XmlString("toolbar")};
  return kinds;
}

DOMDocument* DeviceDescriptionReader::parseDescription(util::XmlSerializer& serializer,
                                                       const fs::path& file) {
  // Has to come before the load, so that a schema cached by this call already applies to this
  // document.
  cacheSchema(serializer);
  return checkDescription(serializer.load(file, true), file);
}

DOMDocument* DeviceDescriptionReader::parseDescription(util::XmlSerializer& serializer, const char* data,
                                                       std::size_t size, const fs::path& name) {
  // loadFromMem takes its length as an int, so a larger size has to be refused before the cast
  // narrows it. With a 32-bit int, 2147483647 bytes pass and 2147483648 throw.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw util::ErrorLoadingXmlFileException(name, "The description is too large.");
  }
  cacheSchema(serializer);
  return checkDescription(serializer.loadFromMem(data, static_cast<int>(size), true, name), name);
}

DeviceTypePtr DeviceDescriptionReader::loadDeviceType(DOMElement* element, const fs::path& descriptionPath,
                                                      const std::set<util::XmlString>& pluginKinds) {
  if (!element) {
    throw std::invalid_argument("A device type is read from an element.");
  }
  checkNesting(element);
  const fs::path folder = descriptionPath.parent_path();
  // An inline sub-device gets the same folder and file name as the device around it. The XML
  // writer compares exactly these to decide between an inline element and a reference.
  const DeviceTypePtr type =
      DeviceType::create(attribute(element, "dev:id"), folder, descriptionPath.filename());
  DeviceType& device = *type;
  flagAttribute(element, "dev:toplevel", [&device](bool on) { device.setTopLevel(on); });
  flagAttribute(element, "dev:autoconnect", [&device](bool on) { device.setAutoConnect(on); });
  flagAttribute(element, "dev:hidden", [&device](bool on) { device.setHidden(on); });

  static const struct {
    const char* container;
    const char* entry;
    VariableKind kind;
  } kinds[] = {{"dev:inputs", "dev:input", INPUT},
               {"dev:outputs", "dev:output", OUTPUT},
               {"dev:state", "dev:statevar", STATE_VAR},
               {"dev:config", "dev:configvar", CONFIG_VAR}};
  // One loop serves all four kinds: the row gives the container to look for, its entry element and
  // the kind that selects the add method. A missing container just adds no variables of that kind.
  for (const auto& kind : kinds) {
    if (DOMElement* container = optionalChild(element, kind.container)) {
      loadVariableTypes(device, container, kind.kind, kind.entry);
    }
  }
  if (DOMElement* subdevices = optionalChild(element, "dev:subdevices")) {
    loadSubdevices(subdevices, device, descriptionPath, pluginKinds);
  }
  if (DOMElement* provides = optionalChild(element, "dev:provides")) {
    loadProvides(device, provides);
  }
  if (DOMElement* utspecs = optionalChild(element, "dev:utspecs")) {
    loadUTSpecs(device, utspecs);
  }
  if (DOMElement* units = optionalChild(element, "dev:units")) {
    loadUnits(device, units);
  }
  device.setPluginInfo(readPluginInfo(folder, optionalChild(element, "dev:plugins"), pluginKinds));
  if (DOMElement* guiInfo = optionalChild(element, "dev:guiinfo")) {
    loadGuiInfo(device, guiInfo);
  }
  return type;
}

void DeviceDescriptionReader::loadVariableTypes(DeviceType& type, DOMElement* container, VariableKind kind,
                                                const char* entryName) {
  morlin::model::TypeRegistry& catalogue = morlin::model::TypeRegistry::singleton();
  forEachChild(container, entryName, [&](DOMElement* entry) {
    const util::XmlString typeName = attribute(entry, "var:type");
    const morlin::model::TypePtr dataType = catalogue.getType(typeName);
    if (!dataType) {
      throw morlin::TypeNotMapped(morlin::model::TypeId::null, typeName);
    }
    const std::string name = attribute(entry, "var:varname").toStdString();
    morlin::model::VariableTypePtr variable;
    switch (kind) {
    case INPUT:
      variable = type.addInputType(dataType, name);
      break;
    case OUTPUT:
      variable = type.addOutputType(dataType, name);
      break;
    case STATE_VAR:
      variable = type.addStateVarType(dataType, name);
      break;
    case CONFIG_VAR:
      variable = type.addConfigVarType(dataType, name);
      break;
    }
    // The add methods signal refusal with a null pointer, which has to be caught before the steps
    // below dereference it.
    if (!variable) {
      throw util::Exception("Could not add variable " + name + ". Device variable names must be unique!");
    }
    // The values go into the variable already added to the type. A false result throws, so
    // loadDeviceType does not return a type whose defaults failed to load.
    if (!morlin::model::VariableType::loadDefaultValues(catalogue, *variable, entry)) {
      throw util::Exception("Error retrieving default value for device variable type!");
    }
    morlin::model::VariableType::loadModifierValues(*variable, entry);
  });
}

void DeviceDescriptionReader::loadSubdevices(DOMElement* container, DeviceType& type,
                                             const fs::path& descriptionPath,
                                             const std::set<util::XmlString>& pluginKinds) {
  const util::XmlString inlineName("dev:device");
  const util::XmlString referenceName("dev:deviceref");
  // Inline devices and references are handled in one pass, so they are added in document order;
  // two passes by name would put one group first. Other elements are ignored.
  morlin::model::forEachChildElement(container, [&](DOMElement* child) {
    if (inlineName == child->getTagName()) {
      const DeviceTypePtr subdevice = loadDeviceType(child, descriptionPath, pluginKinds);
      const util::XmlString id = attribute(child, "dev:id");
      // A written sub-device keeps an instance name that differs from its type's id.
      const util::XmlString instanceName = attribute(child, "dev:instanceName");
      // The writer drops an instance name equal to the id, and this fallback restores it: id motor
      // with no dev:instanceName gives the instance name motor.
      type.addSubdevice(id, subdevice, instanceName.isEmpty() ? id : instanceName);
    } else if (referenceName == child->getTagName()) {
      // A reference is stored with a null type and just its names. As long as the type stays null,
      // the XML writer refuses to write the owner.
      type.addSubdevice(attribute(child, "dev:id"), DeviceTypePtr(), attribute(child, "dev:instanceName"));
    }
  });
}

void DeviceDescriptionReader::loadProvides(DeviceType& type, DOMElement* container) {
  forEachChild(container, "dev:resource", [&](DOMElement* resource) {
    // The address defaults to 0 and the quantity to 1, so a resource with just a class and a name
    // counts as one at address 0.
    type.addResourceItem(attribute(resource, "dev:class"), attribute(resource, "dev:name"),
                         intAttribute(resource, "dev:address", 0), intAttribute(resource, "dev:quantity", 1));
  });
}

void DeviceDescriptionReader::loadUTSpecs(DeviceType&, DOMElement*) {}

void DeviceDescriptionReader::loadUnits(DeviceType& type, DOMElement* container) {
  forEachChild(container, "dev:unit", [&](DOMElement* unit) {
    const sdf::ActorVariantDescriptorPtr variant =
        sdf::ActorVariantDescriptor::create(unit, nullptr, nullptr);
    // A unit for which create returns null is skipped, and the remaining units are still added.
    if (variant) {
      type.addActorVariantDescriptor(variant);
    }
  });
}

void DeviceDescriptionReader::loadGuiInfo(DeviceType& type, DOMElement* element) {
  type.setGuiInfo(morlin::model::GuiInfo(element));
}

void DeviceDescriptionReader::loadRequires(DeviceType& type, DOMElement* element) {
  forEachChild(element, "dev:utspecrequirements", [&](DOMElement* requirements) {
    // The spec id sits on the outer element and is repeated for each resource class inside it: two
    // classes under one dev:utspecrequirements give two addRequirement calls with the same id.
    const util::XmlString spec = attribute(requirements, "dev:utspec");
    forEachChild(requirements, "dev:resourceclass", [&](DOMElement* resourceClass) {
      type.addRequirement(spec, attribute(resourceClass, "dev:class"),
                          util::DOMUtil::getIntAttribute(resourceClass, "dev:quantity"));
    });
  });
}

bool DeviceDescriptionReader::isSafeLibraryName(const std::string& name) {
  // Two dots are refused anywhere in the name, so a..b fails as well as ../b.
  if (name.empty() || name.find("..") != std::string::npos) {
    return false;
  }
  // Iterating as unsigned char matters for bytes from 0x80 up: 0xC3 stays 195 and is accepted,
  // whereas a signed char would make it -61, below 0x20, and the name would be refused.
  for (unsigned char c : name) {
    if (c < 0x20 || c == '/' || c == '\\') {
      return false;
    }
  }
  return true;
}

} // namespace model
} // namespace device
} // namespace morlin
