/*
 * Finds unit folders below a directory, reads the unit.xml in each and registers the unit types it
 * declares. Control runs from the folder scan through addUnit and loadTypes to loadType, which
 * fills one new type from its XML element with the helpers above it. A type enters the registry,
 * and observers hear of it, only once it has been read completely. Failures act at three levels: a
 * false result drops one type, an exception ends the current file, and the scan goes on with the
 * next folder. Type templates must be read before variables, and variables before display
 * information, because the later parts look up the earlier ones by name.
 */
#include "morlin/sdf/model/ActorTypeRegistry.h"

#include <algorithm>
#include <map>
#include <memory>

#include <boost/filesystem/operations.hpp>
#include <xercesc/dom/DOM.hpp>

#include "morlin/gen/CodeTemplate.h"
#include "morlin/model/ChildElements.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/BasicActorType.h"
#include "tessil/ErrorFetchingChildElementException.h"
#include "tessil/Exception.h"
#include "tessil/KeyValue.h"
#include "tessil/Log.h"
#include "tessil/PathConversions.h"
#include "tessil/Side.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/Quoted.h"

using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;
namespace fs = boost::filesystem;

namespace morlin {
namespace sdf {

const char* const ActorTypeRegistry::unitNamespace = "http://vantel.invalid/schema/unit";
const char* const ActorTypeRegistry::schemaFileName = "unit.xsd";
// Static, but filled by the constructor and emptied by done(); loadType passes it on as the
// plug-in kinds a description may name.
std::set<util::XmlString> ActorTypeRegistry::_pluginTypes;

namespace {

tessil::Log& typeRegistryLog() { return tessil::Log::singleton(); }

/// The attribute's text; empty when absent.
util::XmlString typeAttribute(DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name)));
}

std::string attributeText(DOMElement* element, const char* name) {
  return typeAttribute(element, name).toStdString();
}

DOMElement* child(DOMElement* element, const char* name, bool required) {
  return util::DOMUtil::getUniqueChildElementByName(element, name, required, false);
}

/// Every child element of that name, in document order.
std::vector<DOMElement*> children(DOMElement* element, const char* name) {
  // The tag is converted once, before the walk, and compared as written, prefix included. The
  // prefix alone does not prove the vocabulary, which is why loadTypes checks the namespace of the
  // outer element.
  const util::XmlString tag(name);
  std::vector<DOMElement*> result;
  model::forEachChildElement(element, [&](DOMElement* node) {
    if (tag == node->getTagName()) {
      result.push_back(node);
    }
  });
  return result;
}

using util::quoted;

/// Letters, digits, "_" and "-" only: a library name must not lead the loader out of the
/// unit's folder or the plug-in folders.
bool isPlainLibraryName(const std::string& name) {
  // The ranges are spelled out, so the result does not depend on the locale. "my_lib-2" passes,
  // while "../lib" fails at its first dot and an empty name fails at once.
  return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

/// The plug-in table of a description, without library names that are not plain.
boost::shared_ptr<util::PluginInfo> readPluginInfo(const fs::path& folder, DOMElement* plugins,
                                                   const std::set<util::XmlString>& kinds) {
  const boost::shared_ptr<util::PluginInfo> read = util::PluginInfo::create(folder, plugins, "unit", kinds);
  // The second table is made without the plug-in element and then receives just the entries whose
  // library name passes, so a refused entry is left out while the rest of the unit stays usable.
  const boost::shared_ptr<util::PluginInfo> result = util::PluginInfo::create(folder, nullptr, "unit", kinds);
  for (auto it = read->begin(); it != read->end(); ++it) {
    const std::string kind = util::PluginInfo::typeFromIterator(it).toStdString();
    const std::string library = util::PluginInfo::libraryNameFromIterator(it).toStdString();
    if (isPlainLibraryName(library)) {
      result->setPluginLibraryName(util::PluginInfo::typeFromIterator(it),
                                   util::PluginInfo::libraryNameFromIterator(it));
    } else {
      typeRegistryLog() << tessil::Log::Warning << "Library name " << quoted(library) << " for plugin type "
                        << quoted(kind) << " is not a plain name. Ignoring." << '\n';
    }
  }
  return result;
}

/// Releases a loaded description when reading ends, however it ends.
struct DocumentRelease {
  // A Xerces document is given back through release(), so the default deleter of unique_ptr would
  // not do.
  void operator()(DOMDocument* document) const { document->release(); }
};

/// The kinds of variables a unit type declares, with the words its messages use.
struct VariableKind {
  const char* listElement;
  const char* what;
};
// Inputs and outputs use the same list element; which one is meant follows from the parent element
// that loadType passes. The second text serves messages only.
const VariableKind inputVariablesKind = {"unit:connector", "input connector"};
const VariableKind outputVariablesKind = {"unit:connector", "output connector"};
const VariableKind stateVariablesKind = {"unit:statevar", "state variable"};

/// Reads one list of variables into the unit type through `add`. False, after logging, when the
/// unit type must be dropped; throws when a name is used twice.
template <class Add>
bool loadVariables(ActorType& type, DOMElement* list, const VariableKind& kind, Add add) {
  for (DOMElement* element : children(list, kind.listElement)) {
    const std::string name = attributeText(element, "var:varname");
    const util::XmlString typeName = typeAttribute(element, "var:type");
    // The type is asked, not the global catalogue, so that a variable can name one of the unit's
    // own templates; the templates must therefore have been declared already.
    const model::TypePtr dataType = type.getType(typeName);
    if (!dataType) {
      typeRegistryLog() << tessil::Log::Error << tessil::Log::logFile(element) << "Unknown type "
                        << quoted(typeName.toStdString()) << " used in definition of " << kind.what << " "
                        << quoted(name) << "!" << '\n';
      return false;
    }
    // The add call returns null when an input, output or state variable already has the name. With
    // an input "x" and an output "x", the output fails here and the exception leaves loadTypes
    // too, so the unit types after this one in the same file are not read, whereas an unknown data
    // type costs just the one unit type.
    const auto variable = add(dataType, name);
    if (!variable) {
      throw util::Exception(std::string("Could not add ") + kind.what + " " + name +
                            ". Unit variable names must be unique!");
    }
    // Default values are read after the variable has been added, but a failure still leaves
    // nothing behind: the caller discards the whole unit type.
    if (!model::VariableType::loadDefaultValues(type, *variable, element)) {
      return false;
    }
  }
  return true;
}

/// Declares one type template on the unit type. False, after logging, when the unit type must be
/// dropped.
bool loadTypeTemplate(ActorType& type, DOMElement* element) {
  const util::XmlString name = typeAttribute(element, "var:typename");
  const util::XmlString defaultName = typeAttribute(child(element, "var:default", true), "var:type");
  const model::TypePtr created = model::TypeTemplate::create(name);
  model::TypeTemplate& typeTemplate = static_cast<model::TypeTemplate&>(*created);
  // The template joins the unit type before its entries are read. If a later check fails it is not
  // taken out again, because loadType then throws the unfinished type away.
  type.addType(created->getId(true), name, created);
  const model::TypeRegistry& catalogue = model::TypeRegistry::singleton();
  bool ok = true;
  model::forEachChildElement(element, [&](DOMElement* entry) {
    const util::XmlString tag(entry->getTagName());
    // The callback cannot stop the walk over the children, so after the first failure the
    // remaining entries are passed over here and the result is checked once the walk has ended.
    if (!ok) {
      return;
    }
    if (tag == "var:specialization") {
      const util::XmlString typeName = typeAttribute(entry, "var:type");
      const model::TypePtr allowed = type.getType(typeName);
      if (!allowed) {
        typeRegistryLog() << tessil::Log::Error << tessil::Log::logFile(entry) << "Unknown data type "
                          << quoted(typeName.toStdString())
                          << " used in type specialization specification of actor type "
                          << quoted(type.getXmlId().toStdString()) << "!" << '\n';
        ok = false;
        return;
      }
      // The list holds specialization ids rather than type ids; the default below is converted in
      // the same way before it is compared.
      typeTemplate.addSpecialization(allowed->getCurrentSpecializationId());
    } else if (tag == "var:specializationGroup") {
      const util::XmlString group = typeAttribute(entry, "var:group");
      const auto found = catalogue.findGroup(group);
      if (found == catalogue.getGroupsEnd()) {
        typeRegistryLog() << tessil::Log::Error << tessil::Log::logFile(entry) << "Data type group "
                          << quoted(group.toStdString()) << " has not been defined in types.xml!" << '\n';
        // An unknown group is logged as an Error but leaves ok true, so the unit survives as long
        // as its default type is allowed by another entry. An unknown single type, by contrast,
        // drops the unit.
        return;
      }
      // A group is expanded into its members now, so types that join the group later do not become
      // allowed for this template.
      for (auto member = model::TypeRegistry::getGroupTypesBegin(found);
           member != model::TypeRegistry::getGroupTypesEnd(found); ++member) {
        typeTemplate.addSpecialization(*member);
      }
    }
  });
  if (!ok) {
    return false;
  }
  const model::TypePtr defaultType = type.getType(defaultName);
  if (!defaultType) {
    typeRegistryLog() << tessil::Log::Error << tessil::Log::logFile(element) << "Unknown specialization "
                      << quoted(defaultName.toStdString()) << " used in definition of unit "
                      << quoted(type.getXmlId().toStdString()) << "!" << '\n';
    return false;
  }
  const model::TypeId defaultId = defaultType->getCurrentSpecializationId();
  // This check has to follow the walk, since the default may be allowed by any entry. If the
  // entries allow A and B and the default names C, the unit type is dropped.
  if (!typeTemplate.hasSpecialization(defaultId)) {
    typeRegistryLog() << tessil::Log::Error << tessil::Log::logFile(element) << "Invalid specialization "
                      << quoted(defaultName.toStdString()) << " used in definition of unit "
                      << quoted(type.getXmlId().toStdString()) << " (type template "
                      << quoted(name.toStdString()) << " does not allow this data type)!" << '\n';
    return false;
  }
  typeTemplate.setDefaultSpecializationId(defaultId);
  // The default is also made the current choice, so the template stands for a definite data type
  // from the start.
  typeTemplate.setCurrentSpecializationId(defaultId);
  return true;
}

/// Side, visibility and channel of each laid-out connector; channels count per side text,
/// inputs first.
void loadGuiInfoConnectors(ActorType& type, DOMElement* connectors) {
  // The map outlives both passes of the loop, so outputs continue the count of inputs on the same
  // side. Two inputs and one output on side "left" get channels 0, 1 and 2, and a first connector
  // on "right" gets 0. The key is the attribute's text, not the converted side.
  std::map<util::XmlString, std::uint32_t> channels;
  for (const bool input : {true, false}) {
    for (DOMElement* layout :
         children(child(connectors, input ? "unit:in" : "unit:out", true), "unit:layout")) {
      const std::string name = attributeText(layout, "unit:varname");
      const ConnectorTypePtr connector =
          input ? type.getInConnectorType(name) : type.getOutConnectorType(name);
      if (!connector) {
        typeRegistryLog() << tessil::Log::Warning
                          << (input ? "Unknown input connector " : "Unknown output connector ")
                          << quoted(name) << " referenced in GUI specification of actor type "
                          << quoted(type.getXmlId().toStdString()) << '\n';
        // Leaving before the counter is touched means that an unknown name uses up no channel and
        // the next connector closes the gap.
        continue;
      }
      const util::XmlString side = typeAttribute(layout, "unit:side");
      ConnectorTypeInfo& info = *connector->info();
      info.setSide(util::sideFromXmlString(side));
      // Only the exact word "hidden" hides the connector. A missing attribute reads as empty text,
      // which differs from it, so the connector is shown; the value display follows the same rule.
      info.setDisplay(typeAttribute(layout, "unit:display") != "hidden");
      info.setValueDisplay(typeAttribute(layout, "unit:valueDisplay") != "hidden");
      // The index operator starts a side seen for the first time at 0. The reference writes the
      // increment back into the map.
      std::uint32_t& channel = channels[side];
      info.setChannel(channel);
      ++channel;
    }
  }
}

/// The description text of a unit:info entry, or null when it has none.
DOMElement* infoDescription(DOMElement* info) { return child(info, "unit:description", false); }

util::XmlString elementText(DOMElement* element) {
  const char16_t* text = util::DOMUtil::getTextElementContent(element);
  // A null text becomes an empty string, so an element that is present but has no text sets an
  // empty value instead of being skipped.
  return text ? util::XmlString(text) : util::XmlString("");
}

void loadGuiDescriptionConnectors(ActorType& type, DOMElement* connectors) {
  for (const bool input : {true, false}) {
    for (DOMElement* info : children(child(connectors, input ? "unit:in" : "unit:out", true), "unit:info")) {
      const std::string name = attributeText(info, "unit:varname");
      const ConnectorTypePtr connector =
          input ? type.getInConnectorType(name) : type.getOutConnectorType(name);
      DOMElement* description = infoDescription(info);
      // Entries that name no known connector or carry no description are passed over without a
      // message, unlike the layout entries, which log a Warning.
      if (connector && description) {
        connector->info()->setDescription(elementText(description));
      }
    }
  }
}

void loadGuiDescriptionStateVariables(ActorType& type, DOMElement* state) {
  for (DOMElement* info : children(state, "unit:info")) {
    const StateVariableTypePtr variable = type.getStateVariableType(attributeText(info, "unit:varname"));
    DOMElement* description = infoDescription(info);
    if (variable && description) {
      variable->info()->setDescription(elementText(description));
    }
  }
}

void loadGuiDescription(ActorType& type, DOMElement* description) {
  ActorTypeInfo& info = *type.info();
  // Each part is optional and an absent one leaves the stored value alone. When a unit has several
  // descriptions, a later one therefore replaces just the parts it contains.
  if (DOMElement* name = child(description, "unit:name", false)) {
    info.setName(elementText(name));
  }
  if (DOMElement* icon = child(description, "unit:icon", false)) {
    info.setIcon(attributeText(icon, "unit:filename"));
  }
  if (DOMElement* icon = child(description, "unit:schematicIcon", false)) {
    info.setSchematicIcon(attributeText(icon, "unit:filename"));
  }
  if (DOMElement* connectors = child(description, "unit:connectors", false)) {
    loadGuiDescriptionConnectors(type, connectors);
  }
  if (DOMElement* state = child(description, "unit:state", false)) {
    loadGuiDescriptionStateVariables(type, state);
  }
}

void loadGuiInfo(ActorType& type, DOMElement* guiInfo) {
  if (DOMElement* connectors = child(guiInfo, "unit:connectors", false)) {
    loadGuiInfoConnectors(type, connectors);
  }
  // The layout of state variables is accepted and not used.
  for (DOMElement* description : children(guiInfo, "unit:description")) {
    loadGuiDescription(type, description);
  }
  if (DOMElement* annotations = child(guiInfo, "unit:annotations", false)) {
    type.info()->setAnnotations(util::KeyValue(annotations));
  }
}

void loadCodeTemplates(ActorType& type, DOMElement* codegen) {
  static const std::pair<const char*, ActorType::CodeTemplateRole> roles[] = {
      {"unit:global", ActorType::GLOBAL_CODE},
      {"unit:local", ActorType::LOCAL_CODE},
      {"unit:start", ActorType::START_CODE},
      {"unit:step", ActorType::STEP_CODE},
      {"unit:stop", ActorType::STOP_CODE}};
  // Roles without an element get no entry, so getCodeTemplate answers null for them.
  for (const auto& role : roles) {
    if (DOMElement* element = child(codegen, role.first, false)) {
      type.setCodeTemplate(role.second, CodeTemplate::create(element));
    }
  }
}

} // namespace

ActorTypeRegistry::ActorTypeRegistry() { _pluginTypes = {"simulation", "dialog", "schematic"}; }

ActorTypeRegistry::~ActorTypeRegistry() = default;

ActorTypeRegistry* ActorTypeRegistry::singleton() {
  static ActorTypeRegistry registry;
  return &registry;
}

void ActorTypeRegistry::done() {
  // Clears the registered types; a caller that still holds a shared pointer to a type keeps that
  // type alive.
  clearTypes();
  _pluginTypes.clear();
}

ActorTypeId ActorTypeRegistry::getId(const util::XmlString& xmlId) const {
  const ActorTypePtr type = getType(xmlId);
  // An unknown XML id gives the null id, so callers need to compare with it before using the
  // result.
  return type ? type->getId() : ActorTypeId::null;
}

void ActorTypeRegistry::loadActorTypes(const fs::path& folder) { addDirectory(folder); }

void ActorTypeRegistry::addDirectory(const fs::path& folder) {
  // Each outer call begins with an empty set, so a folder is skipped as already seen within one
  // scan, but a second scan reads it again and its units are then refused as duplicates.
  std::set<fs::path> visited;
  addDirectory(folder, visited);
}

namespace {

// "x.unit", but not a folder named just ".unit".
bool isUnitFolder(const fs::path& folder) {
  return folder.extension() == ".unit" && folder.filename() != ".unit";
}

} // namespace

void ActorTypeRegistry::addDirectory(const fs::path& folder, std::set<fs::path>& visited) {
  boost::system::error_code error;
  // The error_code form makes a missing or unreadable path a quiet return instead of an exception.
  if (!fs::is_directory(folder, error)) {
    return;
  }
  // Symbolic links may lead back to a folder already scanned; each folder is scanned once.
  const fs::path canonical = fs::canonical(folder, error);
  // The set is keyed by the canonical path because two different paths can lead to one folder
  // through links. The folder is entered before its children are visited, which is what ends a
  // cycle.
  if (error || !visited.insert(canonical).second) {
    return;
  }
  if (isUnitFolder(folder)) {
    addUnit(folder);
    // A unit folder is a leaf of the scan: folders inside it are not searched for further units.
    return;
  }
  // Name order, so that which of two descriptions of one XML id wins does not depend on the
  // file system.
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder), end; it != end; ++it) {
    entries.push_back(it->path());
  }
  // Because addType refuses an id it already has, the first description wins: if "a.unit" and
  // "b.unit" in one folder declare the same id, the one from "a.unit" is registered and the other
  // is logged.
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    // The try block stands inside the loop so that one failing entry does not keep its siblings
    // from loading. It catches std::exception because the file system calls throw errors of their
    // own, for example when a subfolder cannot be listed. A failure to list the outermost folder
    // has no such loop around it and reaches the caller.
    try {
      if (!fs::is_directory(entry)) {
        continue;
      }
      const std::string name = entry.filename().string();
      // Folders whose name starts with a dot are skipped unless they are unit folders: ".cache" is
      // passed over, while ".x.unit" is visited.
      if (isUnitFolder(entry) || (!name.empty() && name[0] != '.')) {
        addDirectory(entry, visited);
      }
    } catch (const std::exception& e) {
      typeRegistryLog() << tessil::Log::Error << "Unable to load unit " << quoted(e.what()) << '\n';
    }
  }
}

void ActorTypeRegistry::addUnit(const fs::path& folder) {
  const fs::path file = folder / "unit.xml";
  boost::system::error_code error;
  // The link itself is examined, not its target, so a link pointing nowhere still goes on to
  // loadTypes, where the failed load is logged. A folder without the file is skipped silently.
  const fs::file_status status = fs::symlink_status(file, error);
  if (!fs::is_regular_file(status) && !fs::is_symlink(status)) {
    return;
  }
  try {
    loadTypes(file, nullptr);
  } catch (const util::Exception& e) {
    typeRegistryLog() << tessil::Log::Error << "Unable to load unit(s) from file "
                      << quoted(util::pathToStdString(file)) << ":" << quoted(e.what()) << '\n';
  }
}

void ActorTypeRegistry::cacheSchema() {
  if (_schemaCached) {
    return;
  }
  try {
    // The flag is set only after the grammar was cached, so a failed attempt is repeated with the
    // next file.
    _serializer.cacheGrammar(schemaFileName);
    _schemaCached = true;
  } catch (const util::Exception& e) {
    // Descriptions are still validated against the schema they name, found in the schema folders.
    typeRegistryLog() << tessil::Log::Verbose << e.what() << '\n';
  }
}

void ActorTypeRegistry::loadTypes(const fs::path& file, std::vector<ActorTypePtr>* added) {
  typeRegistryLog() << tessil::Log::Verbose
                    << TYK_MESSAGE("morlin::sdf::ActorTypeRegistry", "Loading units from \"%1\"")
                           .arg(util::pathToStdString(file))
                    << '\n';
  cacheSchema();
  // Declared outside the try block because the elements read below belong to the document and must
  // stay valid until the last unit type is done.
  std::unique_ptr<DOMDocument, DocumentRelease> document;
  try {
    document.reset(_serializer.load(file, true));
  } catch (const util::Exception& e) {
    typeRegistryLog() << tessil::Log::Error << e.what() << '\n';
    // A file that cannot be loaded is logged and the call returns normally with nothing added.
    // Exceptions thrown further down are not caught here and reach the caller; unit types
    // registered before them stay registered.
    return;
  }
  DOMElement* unitTypes = child(document->getDocumentElement(), "unit:unittypes", true);
  // A document of another vocabulary that merely uses the same prefix is no unit description.
  if (util::XmlString(unitTypes->getNamespaceURI()) != unitNamespace) {
    throw util::ErrorFetchingChildElementException("unit:unittypes");
  }
  for (DOMElement* element : children(unitTypes, "unit:unittype")) {
    const ActorTypePtr type = loadType(element, file);
    if (!type) {
      // loadType or its helpers have already logged the reason, so the loop just moves on to the
      // next unit type.
      continue;
    }
    if (addType(type->getId(), type->getXmlId(), type)) {
      // The notification follows the registration so that an observer can look the type up by the
      // XML id it receives. It is sent once per type, not once per file.
      notify(observer::REGISTRY_CHANGED, this, tyk::core::variant::Variant(type->getXmlId()));
      // The list is optional: addUnit passes null, while other callers can learn which types were
      // new. Refused duplicates are not put into it.
      if (added) {
        added->push_back(type);
      }
    } else {
      typeRegistryLog() << tessil::Log::Warning << "Could not register unit "
                        << quoted(type->getXmlId().toStdString()) << ": duplicate ID." << '\n';
    }
  }
}

ActorTypePtr ActorTypeRegistry::loadType(DOMElement* element, const fs::path& file) {
  // The type stays private to this call until it is returned, so every early exit below discards
  // it with all that was read so far.
  const ActorTypePtr type = BasicActorType::create(typeAttribute(element, "unit:id"));
  for (DOMElement* typeTemplate : children(child(element, "unit:typeTemplates", true), "unit:typeTemplate")) {
    if (!loadTypeTemplate(*type, typeTemplate)) {
      return ActorTypePtr();
    }
  }
  DOMElement* connectors = child(element, "unit:connectors", true);
  ActorType& unit = *type;
  // The conditions are joined by "or", so the first list that fails ends the reading and the later
  // ones are not touched. The lambdas bind the same reader to the three different add methods.
  if (!loadVariables(
          unit, child(connectors, "unit:in", true), inputVariablesKind,
          [&unit](const model::TypePtr& t, const std::string& n) { return unit.addInConnectorType(t, n); }) ||
      !loadVariables(unit, child(connectors, "unit:out", true), outputVariablesKind,
                     [&unit](const model::TypePtr& t, const std::string& n) {
                       return unit.addOutConnectorType(t, n);
                     }) ||
      !loadVariables(unit, child(element, "unit:state", true), stateVariablesKind,
                     [&unit](const model::TypePtr& t, const std::string& n) {
                       return unit.addStateVariableType(t, n);
                     })) {
    return ActorTypePtr();
  }
  if (DOMElement* guiInfo = child(element, "unit:guiinfo", false)) {
    // Display information is attached to connectors and state variables found by name, so it has
    // to come after all three lists.
    loadGuiInfo(unit, guiInfo);
  }
  // Done even when the description has no plug-in element. The folder passed along is the one that
  // holds the description file, and refused library names are filtered out before the table is
  // stored.
  unit.info()->setPluginInfo(
      readPluginInfo(file.parent_path(), child(element, "unit:plugins", false), _pluginTypes));
  if (DOMElement* codegen = child(element, "unit:codegen", false)) {
    loadCodeTemplates(unit, codegen);
  }
  typeRegistryLog() << tessil::Log::Verbose
                    << TYK_MESSAGE("morlin::sdf::ActorTypeRegistry", "Loaded unit \"%1\"")
                           .arg(type->getXmlId().toStdString())
                    << '\n';
  return type;
}

} // namespace sdf
} // namespace morlin
