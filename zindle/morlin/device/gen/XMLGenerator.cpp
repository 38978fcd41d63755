/*
 * Turns a device type into a DOM tree and, through save, into a description file. createDocument
 * builds the root element and passes a writer to the type's acceptGenerator; the visit methods
 * then append variables, sub-devices, resources, unit variants, plug-ins and GUI information in
 * that order. _current is the element being filled, and code that redirects it has to restore it
 * before returning. _depth and _writing follow the recursion into inline sub-devices, while
 * _specializations gathers the choices of the whole tree and is written once, at the outermost
 * level, after the last variant has been visited.
 */
#include "morlin/device/gen/XMLGenerator.h"

#include <algorithm>
#include <memory>
#include <string>

#include <boost/pointer_cast.hpp>
#include <xercesc/dom/DOM.hpp>

#include "morlin/device/model/DeviceDescriptionReader.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/GuiInfo.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/VariableType.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "tessil/CIdentifier.h"
#include "tessil/Exception.h"
#include "tessil/PathConversions.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tessil/xercesc/XmlSerializer.h"

using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;
using XERCES_CPP_NAMESPACE::DOMImplementation;
namespace fs = boost::filesystem;

namespace morlin {
namespace device {
namespace gen {

namespace {

typedef model::DeviceDescriptionReader Reader;

const char* const xsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";
const char* const xmlnsNamespace = "http://www.w3.org/2000/xmlns/";
const char* const keyValueNamespace = "http://vantel.invalid/schema/keyvalue";

/// The namespace URI behind a qualified name's prefix.
const char* namespaceOf(const char* qualifiedName) {
  // The colon is part of each prefix, so the first four characters of "dev:input" match "dev:"
  // while those of "desc:source" do not. A name with none of these prefixes yields nullptr, so a
  // further vocabulary needs a row here before its names get a URI.
  static const struct {
    const char* prefix;
    const char* uri;
  } prefixes[] = {{"dev:", Reader::deviceNamespace},    {"var:", Reader::variableNamespace},
                  {"md:", Reader::modelNamespace},      {"desc:", Reader::descriptionNamespace},
                  {"plugin:", Reader::pluginNamespace}, {"xsi:", xsiNamespace}};
  for (const auto& entry : prefixes) {
    if (std::string(qualifiedName).compare(0, std::string(entry.prefix).size(), entry.prefix) == 0) {
      return entry.uri;
    }
  }
  return nullptr;
}

void setAttribute(DOMElement* element, const char* name, const util::XmlString& value) {
  element->setAttributeNS(util::XmlString(namespaceOf(name)), util::XmlString(name), value);
}

void setAttribute(DOMElement* element, const char* name, const std::string& value) {
  setAttribute(element, name, util::XmlString(value.c_str()));
}

DOMElement* append(DOMElement* parent, const char* name) {
  // DOM accepts a child only from the document that owns the parent, so the parent's own document
  // creates the element.
  DOMElement* element =
      parent->getOwnerDocument()->createElementNS(util::XmlString(namespaceOf(name)), util::XmlString(name));
  parent->appendChild(element);
  return element;
}

DOMElement* appendText(DOMElement* parent, const char* name, const util::XmlString& text) {
  DOMElement* element = append(parent, name);
  element->appendChild(parent->getOwnerDocument()->createTextNode(text));
  return element;
}

std::string pathText(const fs::path& path) { return util::pathToStdString(path); }

void writeIconSpec(DOMElement* parent, const char* name, const fs::path& base,
                   const morlin::model::GuiInfo::IconSpec& spec) {
  DOMElement* element = append(parent, name);
  setAttribute(element, "desc:baseFilename", pathText(base));
  for (const auto& item : spec) {
    DOMElement* overlay = append(element, "dev:iconOverlay");
    setAttribute(overlay, "desc:filename", pathText(item->filename()));
    setAttribute(overlay, "desc:source", item->source());
    setAttribute(overlay, "desc:dest", item->dest());
  }
}

void writeKeyValue(DOMElement* parent, const char* name, const util::KeyValue& values) {
  values.toXml(append(parent, name));
}

/// dev:guiinfo with everything the GUI information reader reads.
void writeGuiInfo(DOMElement* parent, const morlin::model::GuiInfo& info) {
  DOMElement* guiInfo = append(parent, "dev:guiinfo");
  if (!info.isVisible()) {
    setAttribute(guiInfo, "dev:display", std::string("hidden"));
  }
  DOMElement* description = append(guiInfo, "dev:description");
  // An icon spec takes precedence over a plain icon: info.icon() is then its base file and no
  // dev:icon is written. With neither, the description gets no icon element.
  if (info.iconSpec()) {
    writeIconSpec(description, "dev:iconSpec", info.icon(), *info.iconSpec());
  } else if (!info.icon().empty()) {
    setAttribute(append(description, "dev:icon"), "dev:filename", pathText(info.icon()));
  }
  if (!info.name().isEmpty()) {
    appendText(description, "dev:name", info.name());
  }
  if (!info.detailed().isEmpty()) {
    appendText(description, "dev:detailed", info.detailed());
  }
  // Without a schematic icon of its own, the reader takes the library icon.
  const bool ownSchematic =
      info.schematicIconSpec() != info.iconSpec() || info.schematicIcon() != info.icon();
  if (ownSchematic && info.schematicIconSpec()) {
    writeIconSpec(description, "dev:schematicIconSpec", info.schematicIcon(), *info.schematicIconSpec());
  } else if (ownSchematic && !info.schematicIcon().empty()) {
    setAttribute(append(description, "dev:schematicIcon"), "dev:filename", pathText(info.schematicIcon()));
  }
  if (!info.annotations().empty()) {
    writeKeyValue(guiInfo, "dev:annotations", info.annotations());
  }
}

/// One variable entry: type, name, initial values (one per specialisation for a type template, so
/// that the reader can assign them), access and visibility.
void writeVariable(DOMElement* parent, const char* name, const morlin::model::VariableType& variable) {
  DOMElement* entry = append(parent, name);
  const morlin::model::TypePtr& type = variable.getType();
  setAttribute(entry, "var:type", type->getXmlId(true));
  setAttribute(entry, "var:varname", variable.getVarName());
  if (boost::dynamic_pointer_cast<morlin::model::TypeTemplate>(type)) {
    const morlin::model::TypeRegistry& catalogue = morlin::model::TypeRegistry::singleton();
    // Each specialisation gets its own var:default, tagged with its type. One that the registry
    // does not know or that has no initial value is skipped: with specialisations float and int
    // and a value for float alone, a single var:default results.
    for (auto it = type->getSpecializationsBegin(); it != type->getSpecializationsEnd(); ++it) {
      const morlin::model::TypePtr specialization = catalogue.getType(*it);
      const tyk::core::variant::Variant value = variable.getInitialValue(*it);
      if (!specialization || value.isEmpty()) {
        continue;
      }
      DOMElement* initial = append(entry, "var:default");
      setAttribute(initial, "var:val", value.toString());
      setAttribute(append(initial, "var:specialization"), "var:type", specialization->getXmlId(true));
    }
  } else {
    setAttribute(append(entry, "var:default"), "var:val", variable.getInitialValue().toString());
  }
  appendText(entry, "var:access",
             util::XmlString(variable.getAccessMode() == morlin::model::VariableType::READ_ONLY
                                 ? "read-only"
                                 : "read-write"));
  appendText(entry, "var:visibility", util::XmlString(variable.isHidden() ? "hidden" : "visible"));
}

template <class Iterator>
void writeVariables(DOMElement* parent, const char* container, const char* entry, Iterator begin,
                    Iterator end) {
  // The container is appended before the loop, so a type without variables of this kind still gets
  // an empty list element.
  DOMElement* list = append(parent, container);
  for (Iterator it = begin; it != end; ++it) {
    writeVariable(list, entry, *model::DeviceType::VariableTypeContainer::variableTypeFromIterator(it));
  }
}

void writeVarExprs(DOMElement* parent, const char* name,
                   const sdf::ActorVariantDescriptor::VarNameToValueContainer& presets) {
  DOMElement* list = append(parent, name);
  for (const auto& preset : presets) {
    DOMElement* expr = append(list, "md:varExpr");
    setAttribute(expr, "md:value", preset.second);
    setAttribute(expr, "md:varname", preset.first);
  }
}

bool sameChoices(const sdf::ActorTypeSpecializationContainer& a,
                 const sdf::ActorTypeSpecializationContainer& b) {
  // Equal sizes are checked first because the loop tests only i against its end; a shorter b would
  // otherwise be read past its last entry. Both halves of each pair then have to agree, position
  // by position.
  if (a.size() != b.size()) {
    return false;
  }
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
    if (i->first != j->first || i->second != j->second) {
      return false;
    }
  }
  return true;
}

// Xerces documents are given back through their own release method and not with delete, so the
// unique_ptr instances below need this deleter.
struct DocumentRelease {
  void operator()(DOMDocument* document) const { document->release(); }
};

} // namespace

XMLGenerator::XMLGenerator(DOMElement* element)
    : tessil::gen::XMLGenerator(element), _current(element), _depth(0) {}

XMLGenerator::~XMLGenerator() = default;

DOMElement* XMLGenerator::appendElement(DOMElement* parent, const char* name) { return append(parent, name); }

void XMLGenerator::visitDeviceType(model::DeviceTypePtr type) {
  if (!type) {
    throw util::Exception("No device type to write.");
  }
  // The caller supplies the outermost element with its id and toplevel flag only, so its other two
  // flags are set here; for an inline sub-device visitDeviceTypeSubdevices has set them already.
  // The remembered path later decides which sub-devices belong to this description.
  if (_depth == 0) {
    _topLevelPath = type->path() / type->fileName();
    _writing.clear();
    if (type->autoConnect()) {
      setAttribute(_current, "dev:autoconnect", std::string("true"));
    }
    if (type->hidden()) {
      setAttribute(_current, "dev:hidden", std::string("true"));
    }
  }
  // Has to precede the sub-device visit: an entry on this stack is how a reference back to this
  // type is noticed, and the last entry names the owner in error messages.
  _writing.push_back(type.get());
  writeVariables(_current, "dev:inputs", "dev:input", type->inputTypesBegin(), type->inputTypesEnd());
  writeVariables(_current, "dev:outputs", "dev:output", type->outputTypesBegin(), type->outputTypesEnd());
  writeVariables(_current, "dev:state", "dev:statevar", type->stateVarTypesBegin(), type->stateVarTypesEnd());
  writeVariables(_current, "dev:config", "dev:configvar", type->configVarTypesBegin(),
                 type->configVarTypesEnd());

  // While the sub-devices are visited _depth is at least 1, so their own visitDeviceType calls
  // neither replace _topLevelPath nor write a dev:utspecs element. Going back to the old value
  // makes the test for 0 below hold again for the outermost type.
  ++_depth;
  type->subdevices().acceptGenerator(*this);
  --_depth;

  DOMElement* provides = appendElement(_current, "dev:provides");
  for (const auto& resource : type->resources()) {
    DOMElement* element = appendElement(provides, "dev:resource");
    setAttribute(element, "dev:class", resource->className());
    setAttribute(element, "dev:name", resource->name());
    setAttribute(element, "dev:address", std::to_string(resource->address()));
    setAttribute(element, "dev:quantity", std::to_string(resource->quantity()));
  }

  // The element is created before the variants are visited so that it stands ahead of dev:units,
  // but it is filled afterwards, because the variants supply the entries. The sub-devices have
  // added theirs by then too, so one table covers the whole tree.
  DOMElement* utspecs = _depth == 0 ? appendElement(_current, "dev:utspecs") : nullptr;
  type->actorVariants().acceptGenerator(*this);
  if (utspecs) {
    for (const auto& collected : _specializations) {
      DOMElement* utspec = appendElement(utspecs, "dev:utspec");
      setAttribute(utspec, "md:id", collected.first);
      for (auto it = collected.second.begin(); it != collected.second.end(); ++it) {
        DOMElement* spec = appendElement(utspec, "md:spec");
        setAttribute(spec, "md:curr", sdf::ActorTypeSpecializationContainer::currSpecFromIterator(it));
        setAttribute(spec, "md:type", sdf::ActorTypeSpecializationContainer::typeIdFromIterator(it));
      }
    }
  }

  const boost::shared_ptr<util::PluginInfo> plugins = type->getPluginInfo();
  if (plugins && plugins->begin() != plugins->end()) {
    DOMElement* element = appendElement(_current, "dev:plugins");
    for (auto it = plugins->begin(); it != plugins->end(); ++it) {
      DOMElement* plugin = appendElement(element, "dev:plugin");
      setAttribute(plugin, "plugin:type", util::PluginInfo::typeFromIterator(it));
      setAttribute(plugin, "plugin:library", util::PluginInfo::libraryNameFromIterator(it));
    }
  }
  writeGuiInfo(_current, type->guiInfo());
  _writing.pop_back();
}

void XMLGenerator::visitDeviceTypeSubdevices(model::DeviceTypeSubdevices& subdevices) {
  DOMElement* const parent = _current;
  DOMElement* container = appendElement(parent, "dev:subdevices");
  const util::XmlString owner = _writing.empty() ? util::XmlString() : _writing.back()->getXmlId();
  for (auto it = subdevices.beginInOrder(); it != subdevices.endInOrder(); ++it) {
    const model::DeviceTypePtr type = model::DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
    const util::XmlString& id = model::DeviceTypeSubdevices::subdeviceIdFromIterator(it);
    const util::XmlString& instanceName = model::DeviceTypeSubdevices::instanceNameFromIterator(it);
    // A null type is a reference that has not been resolved, as the reader leaves it for
    // dev:deviceref. Without the type there is no path to compare, so the whole write is
    // abandoned.
    if (!type) {
      throw util::Exception("Cannot write device type \"" + owner.toStdString() + "\": its sub-device \"" +
                            instanceName.toStdString() + "\" refers to the device type \"" +
                            id.toStdString() + "\", which has not been resolved.");
    }
    // A type already being written (a reference back up the tree) can only be referred to.
    const bool open = std::find(_writing.begin(), _writing.end(), type.get()) != _writing.end();
    // Inline output is for types from the same description file that are not open yet. If A holds
    // B and B holds A again, all in one file, B is written inline in A, and the inner A is found
    // in _writing and becomes a dev:deviceref; without that check the recursion would not end.
    if (!open && type->path() / type->fileName() == _topLevelPath) {
      DOMElement* device = appendElement(container, "dev:device");
      setAttribute(device, "dev:id", id);
      // Omitted when equal to the id, because the reader falls back to the id when the attribute
      // is absent.
      if (instanceName != id) {
        setAttribute(device, "dev:instanceName", instanceName);
      }
      if (type->topLevel()) {
        setAttribute(device, "dev:toplevel", std::string("true"));
      }
      if (type->autoConnect()) {
        setAttribute(device, "dev:autoconnect", std::string("true"));
      }
      if (type->hidden()) {
        setAttribute(device, "dev:hidden", std::string("true"));
      }
      // The nested visit writes into whatever _current names, so it is pointed at the new element
      // just for the call.
      _current = device;
      type->acceptGenerator(*this);
      _current = container;
    } else {
      // A reference gets its instance name even when it equals the id, since the reader has no
      // fallback for this element.
      DOMElement* reference = appendElement(container, "dev:deviceref");
      setAttribute(reference, "dev:id", id);
      setAttribute(reference, "dev:instanceName", instanceName);
    }
  }
  // visitDeviceType goes on appending to _current after this call; left at the container, it would
  // put dev:provides and everything after it inside dev:subdevices.
  _current = parent;
}

void XMLGenerator::visitDeviceTypeActorVariants(model::DeviceTypeActorVariants& variants) {
  DOMElement* units = appendElement(_current, "dev:units");
  for (auto it = variants.beginInOrder(); it != variants.endInOrder(); ++it) {
    const sdf::ActorVariantDescriptorPtr& variant =
        model::DeviceTypeActorVariants::actorVariantDescriptorFromIterator(it);
    const sdf::ActorTypePtr actorType = variant->actorType();
    if (!actorType) {
      throw util::Exception("Cannot write unit variant \"" + variant->variantName().toStdString() +
                            "\": its unit type is not registered.");
    }
    const util::XmlString& typeId = actorType->getXmlId();
    DOMElement* unit = appendElement(units, "dev:unit");
    setAttribute(unit, "dev:name", variant->variantName());
    setAttribute(unit, "dev:type", typeId);
    writeVarExprs(unit, "dev:inConnectorExprs", variant->inConnectorPresets());
    writeVarExprs(unit, "dev:stateVarExprs", variant->stateVarPresets());
    DOMElement* requirements = appendElement(unit, "dev:unitRequirements");
    const sdf::ActorVariantResourceRequirementContainer& needed = variant->resourceRequirements();
    for (auto req = needed.begin(); req != needed.end(); ++req) {
      DOMElement* resource = appendElement(requirements, "dev:resource");
      setAttribute(resource, "dev:name",
                   sdf::ActorVariantResourceRequirementContainer::resourceNameFromIterator(req));
      setAttribute(resource, "dev:quantity",
                   std::to_string(sdf::ActorVariantResourceRequirementContainer::quantityFromIterator(req)));
    }
    writeGuiInfo(unit, variant->guiInfo());
    if (variant->attributes() && !variant->attributes()->empty()) {
      writeKeyValue(unit, "dev:attributes", *variant->attributes());
    }

    // Stands in when the variant has no specialisation descriptor, so that the loop below runs
    // zero times and needs no special case.
    static const sdf::ActorTypeSpecializationContainer none;
    const sdf::ActorTypeSpecializationContainer& choices =
        variant->actorTypeSpecDescriptor() ? variant->actorTypeSpecDescriptor()->specializationContainer()
                                           : none;
    // The id text is the unit type id followed by each chosen specialisation: a type id Add with
    // the choices float and int gives Add_float_int, and with no choices just Add.
    std::string text = typeId.toStdString();
    for (auto choice = choices.begin(); choice != choices.end(); ++choice) {
      text += "_" + sdf::ActorTypeSpecializationContainer::currSpecFromIterator(choice).toStdString();
    }
    // The value stored is the id that comes back, which can differ from the text when other
    // choices already hold it. It matches the md:id of an entry in dev:utspecs, which links the
    // unit to its choices.
    setAttribute(unit, "dev:utspec",
                 collectSpecialization(util::XmlString(util::escapeCIdentifier(text).c_str()), choices));
  }
}

util::XmlString XMLGenerator::collectSpecialization(const util::XmlString& text,
                                                    const sdf::ActorTypeSpecializationContainer& choices) {
  const std::string base = text.isEmpty() ? std::string("_") : text.toStdString();
  util::XmlString id(base.c_str());
  // Tries the base text first, then base_2, base_3 and so on. If Add is held by other choices,
  // Add_2 is next: free, it is inserted; held by equal choices, it is reused. Equal choices are
  // matched only among these candidates, so under another base text they get an id of their own.
  for (unsigned number = 2;; ++number) {
    auto found = _specializations.find(id);
    if (found == _specializations.end()) {
      _specializations.insert(std::make_pair(id, choices));
      return id;
    }
    if (sameChoices(found->second, choices)) {
      return id;
    }
    id = util::XmlString((base + "_" + std::to_string(number)).c_str());
  }
}

DOMDocument* XMLGenerator::createDocument(DOMImplementation* implementation,
                                          const model::DeviceTypePtr& type) {
  if (!implementation || !type) {
    throw util::Exception("A device description needs an XML implementation and a device type.");
  }
  // Building the tree can throw, for instance at an unresolved sub-device, so this pointer owns
  // the document until it is complete.
  std::unique_ptr<DOMDocument, DocumentRelease> document(implementation->createDocument(
      util::XmlString(Reader::deviceNamespace), util::XmlString("dev:device"), nullptr));
  DOMElement* root = document->getDocumentElement();
  const util::XmlString xmlns(xmlnsNamespace);
  // DOM requires the xmlns prefix to go with its reserved namespace. namespaceOf has no entry for
  // it, so these declarations bypass the setAttribute helper.
  root->setAttributeNS(xmlns, util::XmlString("xmlns:xsi"), util::XmlString(xsiNamespace));
  setAttribute(root, "xsi:schemaLocation",
               std::string(Reader::deviceNamespace) + " " + Reader::schemaFileName);
  root->setAttributeNS(xmlns, util::XmlString("xmlns:md"), util::XmlString(Reader::modelNamespace));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:var"), util::XmlString(Reader::variableNamespace));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:plugin"), util::XmlString(Reader::pluginNamespace));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:desc"), util::XmlString(Reader::descriptionNamespace));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:kv"), util::XmlString(keyValueNamespace));
  setAttribute(root, "dev:id", type->getXmlId());
  setAttribute(root, "dev:toplevel", std::string(type->topLevel() ? "true" : "false"));
  // Each document gets a fresh writer: _specializations is not cleared between types, so a reused
  // one would carry earlier ids into the next description.
  XMLGenerator writer(root);
  type->acceptGenerator(writer);
  // This is the smart pointer's release: it hands the document to the caller without freeing it,
  // unlike DOMDocument::release.
  return document.release();
}

void XMLGenerator::save(util::XmlSerializer& serializer, const model::DeviceTypePtr& type,
                        const fs::path& file) {
  // The tree is complete before the serializer is asked to write, so a type that cannot be written
  // throws without touching the file. The document is released whether or not the save throws.
  std::unique_ptr<DOMDocument, DocumentRelease> document(
      createDocument(serializer.getDOMImplementation(), type));
  serializer.save(document.get(), file);
}

} // namespace gen
} // namespace device
} // namespace morlin
