/*
 * Turns the DOM tree of a project document into a live project, and reads another document when
 * diagrams are imported from it. `Project::create` works in a fixed order: settings, global
 * variables, embedded types and device instances, diagrams, then the chart, because later parts
 * refer to earlier ones. Much malformed content is logged and skipped so that the rest still
 * loads, while a missing required section or a global variable of unknown type ends the load with
 * an exception. For an import, `getSDFsAndDevs` and `getUsedVars` only collect names, types and
 * values; `importSDFsIntoProject` changes the project, the other document and the id session.
 */
#include "morlin/model/ProjectReader.h"

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <boost/optional.hpp>
#include <boost/pointer_cast.hpp>
#include <xercesc/dom/DOM.hpp>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/ChildElements.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectParserException.h"
#include "morlin/model/ProjectSettings.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/model/TypeTemplate.h"
#include "morlin/model/Variable.h"
#include "morlin/model/VariableType.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "tessil/DeprecatedTypeMap.h"
#include "tessil/LoadCancellation.h"
#include "tessil/ErrorFetchingChildElementException.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tessil/thread/XTime.h"
#include "tessil/xercesc/DOMUtil.h"
#include "tessil/Quoted.h"

using tyk::core::variant::Variant;
using XERCES_CPP_NAMESPACE::DOMElement;
using XERCES_CPP_NAMESPACE::DOMNode;

namespace morlin {
namespace model {

namespace {

typedef boost::shared_ptr<gen::session::SerializationIdSession> SessionPtr;
typedef device::model::DeviceInstance DeviceInstance;

tessil::Log& log() { return tessil::Log::singleton(); }

using util::quoted;

// DOM returns an empty string for an absent attribute, so callers cannot tell a missing attribute
// from an empty one.
util::XmlString projectAttribute(DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name)));
}

// Callers rely on `required` to decide how a missing section ends: with true they use the result
// unchecked, with false they must be ready for null.
DOMElement* child(DOMElement* element, const char* name, bool required) {
  return util::DOMUtil::getUniqueChildElementByName(element, name, required, false);
}

// Calls `visit` with every child element of that qualified name, in document order.
template <typename Visit> void forEachNamed(DOMElement* element, const char* name, Visit visit) {
  // Converted once here rather than for each child. The comparison uses the tag name with its
  // prefix, so a wanted name must be written as in the file, for instance "md:unit".
  const util::XmlString wanted(name);
  forEachChildElement(element, [&](DOMElement* found) {
    if (wanted == found->getTagName()) {
      visit(found);
    }
  });
}

// A type of the catalogue by its XML id, after the deprecated names are mapped.
TypePtr catalogueType(const util::XmlString& xmlId) {
  return TypeRegistry::singleton().getType(util::DeprecatedTypeMap::replaceDeprecatedType(xmlId));
}

// ---- Duplicate ids ----------------------------------------------------------------------------

// The kind under which the session files an element's md:id: chart items share one, every other
// element name is a kind of its own.
std::string idKind(const std::string& tag) {
  // With these names, an "md:sfcJump" with the id of an "md:sfcSimple" counts as a duplicate,
  // while an "md:unit" with that id does not. A new kind of chart item has to be added here, or
  // its ids are no longer compared with those of the other items.
  static const std::set<std::string> chartItems = {"md:sfcSimple", "md:sfcTransition", "md:sfcJump",
                                                   "md:sfcAlternative", "md:sfcParallel"};
  return chartItems.count(tag) ? std::string("chart item") : tag;
}

// Logs each md:id of the diagram and chart sections that an earlier element of the same kind
// already bears (ids compare as the session normalises them): references to it would bind to the
// first element only. Walks without recursion.
void reportDuplicateIds(const std::vector<DOMElement*>& sections) {
  const util::XmlString idName("md:id");
  // Kind to the ids met so far. One map serves all sections, so elements of one kind are also
  // compared between diagrams and chart.
  std::map<std::string, std::set<std::string>> seen;
  // `where` names the element's place in messages; it is made only for a duplicate.
  const auto check = [&](const std::string& tag, const XMLCh* id, const auto& where) {
    // `insert` reports false in `second` when the set holds the id already. The earlier entry
    // stays, and a third element with the id is logged again.
    if (!seen[idKind(tag)].insert(gen::session::SerializationIdSession::convertXmlString(id, true)).second) {
      log() << tessil::Log::Error << where() << "Duplicate id " << quoted(util::XmlString(id))
            << " of element " << tag << ": references to it bind to the first element with it!" << '\n';
    }
  };
  for (DOMElement* section : sections) {
    // An explicit stack replaces recursion, so the nesting depth of a file cannot exhaust the call
    // stack.
    std::vector<DOMElement*> pending(1, section);
    while (!pending.empty()) {
      DOMElement* const element = pending.back();
      pending.pop_back();
      if (element->hasAttribute(idName)) {
        check(util::XmlString(element->getTagName()).toStdString(), element->getAttribute(idName),
              [element] { return tessil::Log::logFile(element); });
      }
      // Children kept compactly come first in document order; their ids are read without nodes.
      if (const util::CompactElements* const kept = util::CompactElements::of(element)) {
        // `path` holds the element names below `element` down to the bearer of the id. Its last
        // entry is therefore the tag that decides the kind, and the whole path extends the place
        // shown in the message.
        kept->forEachAttribute(idName, [&](const std::vector<const XMLCh*>& path, const XMLCh* id) {
          check(util::XmlString(path.back()).toStdString(), id, [&] {
            tessil::Log::LogMessageFileDescriptor place = tessil::Log::logFile(element);
            for (const XMLCh* name : path) {
              place.elementPath += " -> " + util::XmlString(name).toStdString();
            }
            return place;
          });
        });
      }
      // Pushed from last to first, so that the first child is popped next: children a, b, c go in
      // as c, b, a, and a with all below it is handled before b. The message calls the earlier
      // element the first one, which holds only while this order is kept.
      for (DOMElement* next = element->getLastElementChild(); next;
           next = next->getPreviousElementSibling()) {
        pending.push_back(next);
      }
    }
  }
}

// ---- Settings and global variables -----------------------------------------------------------

tessil::ExecutionMode_t executionModeOf(const std::string& text) {
  // The text must match exactly. Anything else, including an empty or misspelt mode, falls through
  // to simulation.
  if (text == Project::EXECUTIONMODE_INTERPRETATION) {
    return tessil::INTERPRETATION;
  }
  if (text == Project::EXECUTIONMODE_CODEGENERATION) {
    return tessil::CODE_GENERATION;
  }
  return tessil::SIMULATION;
}

// The settings of md:settings, or empty ones; the groups "generic" and "codegen" exist afterwards.
ProjectSettingsPtr readSettings(DOMElement* root) {
  DOMElement* const element = child(root, "md:settings", false);
  const ProjectSettingsPtr settings = element ? ProjectSettings::create(element) : ProjectSettings::create();
  // Called for the side effect of making the group; the result is not needed here.
  settings->getChildren(ProjectSettings::GENERIC);
  settings->getChildren(ProjectSettings::CODEGEN);
  return settings;
}

// Adds one md:variable to the project. An unknown type throws and so ends the whole load, while a
// missing or repeated name costs only this variable. The type is looked at first, so a nameless
// variable of unknown type throws as well.
void readGlobalVariable(Project& project, DOMElement* element) {
  const util::XmlString typeId(projectAttribute(element, "var:type"));
  const std::string name = projectAttribute(element, "var:varname").toStdString();
  const TypePtr type = catalogueType(typeId);
  if (!type) {
    throw ProjectParserException(element, "The global variable \"" + name + "\" is of the unknown type " +
                                              quoted(typeId) + ".");
  }
  // The first variable of a name stays, since the project already holds it when the second is
  // read.
  if (name.empty() || project.globalVariableByName(name)) {
    log() << tessil::Log::Error << tessil::Log::logFile(element) << "Skipping global variable \"" << name
          << "\": " << (name.empty() ? "it has no name" : "a global variable of that name exists already")
          << "!" << '\n';
    return;
  }
  const GlobalVariablePtr variable = GlobalVariable::create(type, VariableType::READ_WRITE, name, &project);
  DOMElement* const initial = child(element, "var:default", false);
  if (initial) {
    const util::XmlString text(projectAttribute(initial, "var:val"));
    // An empty variant is the sign that the text does not fit the type. The variable was created
    // before this point and is added in either case, so a bad initial value loses only the value.
    const Variant value = type->createInstance(text);
    if (value.isEmpty()) {
      log() << tessil::Log::Warning << tessil::Log::logFile(initial) << "The initial value " << quoted(text)
            << " of global variable \"" << name << "\" is no value of type " << quoted(typeId)
            << "; it keeps the type's default." << '\n';
    } else {
      variable->write(value);
    }
  }
  project.addGlobalVariable(variable);
}

// ---- Devices ----------------------------------------------------------------------------------

// Library names of embedded types must be plain words: the loader then looks them up only as
// "lib<name>.so" in the installed plug-in folders.
bool isPlainWord(const std::string& name) {
  // `unsigned char` matters: `std::isalnum` is undefined for negative values, which a plain char
  // can yield for bytes above 127. "my_plugin2" passes, "../x" and "a.b" do not, and an empty name
  // passes because the loop never runs.
  for (unsigned char c : name) {
    if (!std::isalnum(c) && c != '_') {
      return false;
    }
  }
  return true;
}

// The first plug-in library that the element (an embedded type with its inline sub-devices)
// names and that is not a plain word; empty when all are. The raw attributes are looked at, before
// the description reader drops names it would not load.
std::string unsafeLibraryName(DOMElement* type) {
  const util::XmlString pluginName("dev:plugin");
  const util::XmlString libraryName("plugin:library");
  std::vector<DOMElement*> pending(1, type);
  while (!pending.empty()) {
    DOMElement* const element = pending.back();
    pending.pop_back();
    if (pluginName == element->getTagName()) {
      const std::string library = util::XmlString(element->getAttribute(libraryName)).toStdString();
      // An empty name loads nothing.
      if (!library.empty() && !isPlainWord(library)) {
        return library;
      }
    }
    // Siblings are popped in reverse order here. That affects only which of several refused names
    // is returned, not whether one is found.
    for (DOMElement* next = element->getFirstElementChild(); next; next = next->getNextElementSibling()) {
      pending.push_back(next);
    }
  }
  return std::string();
}

// Loads a device type that the project file carries itself and registers it for the instances that
// follow. The library names are checked before the registry sees the element, so a refused type is
// never handed to the loader. A refused type and a failed load both end at the last message, so a
// refusal logs two lines and the load of the project goes on.
void readEmbeddedType(DOMElement* element) {
  device::model::DeviceTypeRegistry* const registry = device::model::DeviceTypeRegistry::singleton();
  const std::string library = unsafeLibraryName(element);
  if (!library.empty()) {
    log() << tessil::Log::Error << tessil::Log::logFile(element) << "The embedded device type "
          << quoted(projectAttribute(element, "dev:id")) << " names the plug-in library \"" << library
          << "\"; only letters, digits and '_' are allowed." << '\n';
  } else {
    const device::model::DeviceTypePtr type = registry->loadDeviceType(element, boost::filesystem::path());
    if (type) {
      // References are resolved before the type is registered, and observers are told only after
      // that, so that they find a finished type when they ask the registry.
      type->resolveSubdeviceReferences(*registry);
      registry->addDeviceType(type->getId(), type->getXmlId(), type);
      registry->notify(observer::REGISTRY_CHANGED, registry, Variant(type->getXmlId()));
      return;
    }
  }
  log() << tessil::Log::Error << tessil::Log::logFile(element) << "Error loading embedded device type."
        << '\n';
}

// A dynamic input or output of an instance; null, logged, when its type is unknown.
VariablePtr readDynamicVariable(DOMElement* element) {
  // Builds either a plain variable or one whose type is a template with several specialisations.
  // Which of the two it is depends on the var:default children alone. Unknown types and unusable
  // defaults give null, and the caller then leaves the variable out.
  const util::XmlString typeId(projectAttribute(element, "var:type"));
  const std::string name = projectAttribute(element, "var:varname").toStdString();
  const TypeRegistry& catalogue = TypeRegistry::singleton();
  const TypePtr primitive = catalogue.getType(typeId);
  if (!primitive) {
    log() << tessil::Log::Error << tessil::Log::logFile(element) << "Skipping dynamic variable \"" << name
          << "\" of the unknown type " << quoted(typeId) << "!" << '\n';
    return VariablePtr();
  }
  // A template is declared by a var:default naming the template and its specialisations (see the
  // writer); the values follow, one per specialisation.
  DOMElement* declaration = nullptr;
  forEachNamed(element, "var:default", [&](DOMElement* initial) {
    // Only the first var:default with a var:type is the declaration. A var:default without that
    // attribute carries a value.
    if (!declaration && !projectAttribute(initial, "var:type").isEmpty()) {
      declaration = initial;
    }
  });
  VariableTypePtr variableType;
  TypePtr type = primitive;
  if (!declaration) {
    // Without a declaration the primitive type is the type of the variable, and the defaults are
    // read directly into it.
    variableType = VariableType::create(primitive, name);
    if (!VariableType::loadDefaultValues(catalogue, *variableType, element)) {
      log() << tessil::Log::Error << tessil::Log::logFile(element) << "Skipping dynamic variable \"" << name
            << "\" with invalid initial values!" << '\n';
      return VariablePtr();
    }
  } else {
    const boost::shared_ptr<TypeTemplate> typeTemplate = boost::dynamic_pointer_cast<TypeTemplate>(
        TypeTemplate::create(projectAttribute(declaration, "var:type")));
    forEachNamed(declaration, "var:specialization", [&](DOMElement* specialization) {
      const TypePtr member = catalogue.getType(projectAttribute(specialization, "var:type"));
      // A specialisation unknown to the catalogue is left out without a message. Values given for
      // it are then passed over in the loop further down.
      if (member) {
        typeTemplate->addSpecialization(member->getId(false));
      }
    });
    // The variable's own var:type becomes the default and the current specialisation just below,
    // so it has to be one of those the template lists.
    if (!typeTemplate->hasSpecialization(primitive->getId(false))) {
      log() << tessil::Log::Error << tessil::Log::logFile(element) << "Skipping dynamic variable \"" << name
            << "\": its type " << quoted(typeId) << " is no specialization of its template!" << '\n';
      return VariablePtr();
    }
    typeTemplate->setDefaultSpecializationId(primitive->getId(false));
    typeTemplate->setCurrentSpecializationId(primitive->getId(false));
    type = typeTemplate;
    variableType = VariableType::create(type, name);
    forEachNamed(element, "var:default", [&](DOMElement* initial) {
      // The declaration names types but holds no value, so it gets no specialisation here and
      // falls out at the test below.
      DOMElement* const specialization =
          initial == declaration ? nullptr : child(initial, "var:specialization", false);
      const TypePtr member =
          specialization ? catalogue.getType(projectAttribute(specialization, "var:type")) : TypePtr();
      // A value counts only if its specialisation is known and was listed in the declaration;
      // other values are ignored.
      if (member && typeTemplate->hasSpecialization(member->getId(false))) {
        variableType->addInitialValue(member, projectAttribute(initial, "var:val"));
      }
    });
  }
  // Done for plain and template variables alike, after the initial values are in place.
  VariableType::loadModifierValues(*variableType, element);
  return Variable::create(variableType, type, VariableType::READ_WRITE);
}

// Shared by inputs and outputs; `kind` must be a value of `DeviceInstance::VarT`, since it is cast
// without a check.
void insertDynamicVariable(DeviceInstance& instance, const VariablePtr& variable, int kind,
                           DOMElement* element) {
  try {
    instance.reinsertDynamicVariable(variable, static_cast<DeviceInstance::VarT>(kind));
  } catch (const util::Exception& e) {
    // A second variable of a name: the file is malformed; the first one stays.
    log() << tessil::Log::Error << tessil::Log::logFile(element) << "Skipping dynamic variable \""
          << variable->getVarName() << "\": " << e.what() << '\n';
  }
}

void addDynamicActorVariant(DeviceInstance& instance,
                            const boost::shared_ptr<sdf::ActorVariantDescriptor>& variant,
                            DOMElement* element) {
  if (!variant) {
    return; // an unknown unit type or specialization; reading it has logged why
  }
  try {
    instance.addDynamicActorVariant(variant, device::model::DeviceResourcePtr());
  } catch (const util::Exception& e) {
    // A second variant of a name: the file is malformed; the first one stays.
    log() << tessil::Log::Error << tessil::Log::logFile(element) << "Skipping unit variant "
          << quoted(variant->variantName()) << ": " << e.what() << '\n';
  }
}

// Creates one device instance, fills it from its optional sections and adds it to the project. The
// type must be registered by now, so an embedded type has to stand before its instances in
// md:device. Without a type the instance is skipped and nothing of it is read. The instance joins
// the project only at the end, when all its sections are read.
void readInstance(Project& project, DOMElement* element) {
  const util::XmlString typeId(projectAttribute(element, "md:deviceType"));
  const util::XmlString name(projectAttribute(element, "md:instanceName"));
  const device::model::DeviceTypePtr type =
      device::model::DeviceTypeRegistry::singleton()->getByXmlId(typeId);
  if (!type) {
    log() << tessil::Log::Error << "Unable to resolve device instance " << quoted(name) << " of type "
          << quoted(typeId) << "!" << '\n';
    return;
  }
  const boost::shared_ptr<DeviceInstance> instance = type->createDeviceInstance(&project, name);
  forEachNamed(child(element, "md:dynamicInputs", false), "md:input", [&](DOMElement* input) {
    const VariablePtr variable = readDynamicVariable(input);
    if (variable) {
      insertDynamicVariable(*instance, variable, DeviceInstance::INPUT, input);
    }
  });
  forEachNamed(child(element, "md:dynamicOutputs", false), "md:output", [&](DOMElement* output) {
    const VariablePtr variable = readDynamicVariable(output);
    if (variable) {
      insertDynamicVariable(*instance, variable, DeviceInstance::OUTPUT, output);
    }
  });
  forEachNamed(child(element, "md:configVarExprs", false), "md:varExpr", [&](DOMElement* expression) {
    const std::string varName = projectAttribute(expression, "md:varname").toStdString();
    const util::XmlString text(projectAttribute(expression, "md:value"));
    // The raw text is the fallback: it is written as it stands when the instance knows no such
    // variable or no type for it. With a type, the text is converted first.
    Variant value(text.toStdString());
    const VariablePtr variable = instance->getConfigVar(varName);
    const TypePtr varType =
        variable && variable->getVarType() ? variable->getVarType()->getType() : TypePtr();
    if (varType) {
      value = varType->createInstance(text);
      if (value.isEmpty()) {
        log() << tessil::Log::Warning << tessil::Log::logFile(expression) << "The value " << quoted(text)
              << " of configuration variable \"" << varName << "\" of device " << quoted(name)
              << " is no value of its type; it keeps its value." << '\n';
        // Leaves only the visitor for this expression; the next md:varExpr is still read.
        return;
      }
    }
    instance->writeConfigVariable(varName.c_str(), value);
  });
  forEachNamed(child(element, "md:dynamicUnits", false), "md:unit", [&](DOMElement* unit) {
    addDynamicActorVariant(*instance, sdf::ActorVariantDescriptor::create(unit, nullptr, instance.get()),
                           unit);
  });
  // Nothing connects while a file is read; connecting is the front end's business afterwards.
  project.addDeviceInstance(instance, false);
}

// ---- Diagrams ---------------------------------------------------------------------------------

// The md:units of every md:sdf under the required md:sdfs whose md:name is listed (all when
// `names` is null).
template <typename Visit>
void forEachListedDiagram(DOMElement* root, const tyk::core::List<util::XmlString>* names, Visit visit) {
  // md:units is required only of the diagrams that are visited, so a broken diagram outside the
  // list does not disturb an import. Listed names without a diagram are passed over silently, and
  // two diagrams of one name are both visited.
  forEachNamed(child(root, "md:sdfs", true), "md:sdf", [&](DOMElement* sdf) {
    const util::XmlString name(projectAttribute(sdf, "md:name"));
    if (!names || names->contains(name)) {
      visit(sdf, name, child(sdf, "md:units", true));
    }
  });
}

} // namespace

// Builds a project from a whole document. The steps depend on each other: embedded types before
// their instances, devices before diagrams, and one id session through diagrams and chart. A
// throwing step ends the load, and no project is returned.
ProjectPtr Project::create(DOMElement* root, const SessionPtr& session, const util::XTime& defaultTimeSlice) {
  if (!root) {
    throw util::Exception("No project document to read.");
  }
  // The required sections are fetched first, so a file without one changes nothing anywhere.
  DOMElement* const devices = child(root, "md:device", true);
  // Embedded types go into a registry shared beyond this project, so a missing section has to be
  // noticed before the first of them is read.
  DOMElement* const diagrams = child(root, "md:sdfs", true);
  DOMElement* const charts = child(root, "md:sfcs", true);
  // Only logs; the load continues with the duplicates in place.
  reportDuplicateIds({diagrams, charts});

  // Held by a shared pointer from the start, so that an exception in a later step does not leak
  // it.
  const ProjectPtr project(new Project());
  const ProjectSettingsPtr settings = readSettings(root);
  project->setSettings(settings);
  // The mode follows the text, which stays as the file has it.
  project->_executionMode = executionModeOf(
      settings->getChildren(ProjectSettings::GENERIC).getValue(EXECUTIONMODE, EXECUTIONMODE_SIMULATION));

  // md:variables is optional here, whereas `getUsedVars` requires it.
  forEachNamed(child(root, "md:variables", false), "md:variable",
               [&](DOMElement* element) { readGlobalVariable(*project, element); });

  const util::XmlString typeName("md:type");
  const util::XmlString instanceName("md:instance");
  // One pass handles both tags in document order, which is what lets an instance find an embedded
  // type standing before it.
  forEachChildElement(devices, [&](DOMElement* element) {
    const util::XmlString tag(element->getTagName());
    if (tag == typeName) {
      readEmbeddedType(element);
    } else if (tag == instanceName) {
      readInstance(*project, element);
    }
  });
  // Comes after the global variables and the instances of the file, and before the diagrams, whose
  // units name device instances.
  project->addVariableDevice();

  // Diagrams are added in the order in which they are returned, and all of them are added before
  // the chart is read.
  for (const boost::shared_ptr<sdf::Model>& diagram :
       sdf::Model::readPrograms(project.get(), diagrams, session)) {
    project->addSDFModel(diagram);
  }

  // A point between two long steps where a cancelled load can leave by exception, before work on
  // the chart begins.
  util::LoadCancellation::throwIfCancelled();
  forEachNamed(charts, "md:sfc", [&](DOMElement* element) {
    // Asks the project rather than a local flag: the count is above zero as soon as the first
    // chart is added, so later ones are logged and skipped.
    if (project->getSFCModelCount() > 0) {
      log() << tessil::Log::Error << tessil::Log::logFile(element)
            << "Skipping a second chart: a project has one chart only!" << '\n';
      return;
    }
    project->addSFCModel(sfc::Model::create(project.get(), element, session, defaultTimeSlice));
  });
  return project;
}

// Lists the diagrams and devices of another document. It works in two passes, since the diagrams
// need the finished device map to look up the type of each unit's device. The session is not used.
// Generic devices are left out of both maps.
void ProjectReader::getSDFsAndDevs(DOMElement* root, SDFDeviceMap* sdfs, DeviceTypeMap* devices,
                                   const SessionPtr&) {
  if (!sdfs || !devices) {
    return;
  }
  // Results of an earlier call must not mix with those of this document.
  sdfs->clear();
  devices->clear();
  const device::model::DeviceTypeRegistry* const registry = device::model::DeviceTypeRegistry::singleton();
  // Names to drop from `devices` at the end. They stay in the map for now because the diagram pass
  // looks devices up there.
  std::vector<util::XmlString> hidden;
  forEachNamed(child(root, "md:device", true), "md:instance", [&](DOMElement* instance) {
    const util::XmlString name(projectAttribute(instance, "md:instanceName"));
    const util::XmlString typeId(projectAttribute(instance, "md:deviceType"));
    devices->insert(name, typeId);
    const device::model::DeviceTypePtr type = registry->getByXmlId(typeId);
    if ((type && type->isGeneric()) || typeId == "MyFuncBlocks") {
      hidden.push_back(name);
    }
  });
  forEachListedDiagram(root, nullptr, [&](DOMElement*, const util::XmlString& name, DOMElement* units) {
    tyk::core::List<util::XmlString> used;
    forEachNamed(units, "md:unit", [&](DOMElement* unit) {
      const util::XmlString deviceName(projectAttribute(unit, "md:deviceInstanceName"));
      const auto entry = devices->find(deviceName);
      // Passes over units whose device the document does not declare and devices listed already.
      // Units on A, B and A thus give A, B, in order of first use.
      if (entry == devices->end() || used.contains(deviceName)) {
        return;
      }
      const device::model::DeviceTypePtr type = registry->getByXmlId(entry->second);
      // A device of unknown type is not listed under the diagram either, though it keeps its entry
      // in `devices`.
      if (type && !type->isGeneric()) {
        used.append(deviceName);
      }
    });
    sdfs->insert(name, used);
  });
  for (const util::XmlString& name : hidden) {
    devices->remove(name);
  }
}

// Works in two passes: first the type and the initial text of every declared variable are put into
// tables, then the units of the named diagrams pick out the variables they use. Texts are
// converted only for used variables, so an unknown type elsewhere in the document raises no
// message.
ProjectReader::UsedVariableMap ProjectReader::getUsedVars(DOMElement* root,
                                                          const tyk::core::List<util::XmlString>& sdfNames) {
  std::map<util::XmlString, util::XmlString> types;
  std::map<util::XmlString, util::XmlString> values;
  forEachNamed(child(root, "md:variables", true), "md:variable", [&](DOMElement* variable) {
    const util::XmlString name(projectAttribute(variable, "var:varname"));
    types[name] = projectAttribute(variable, "var:type");
    DOMElement* const initial = child(variable, "var:default", false);
    if (initial) {
      values[name] = projectAttribute(initial, "var:val");
    }
  });
  UsedVariableMap used;
  forEachListedDiagram(root, &sdfNames, [&](DOMElement*, const util::XmlString&, DOMElement* units) {
    forEachNamed(units, "md:unit", [&](DOMElement* unit) {
      const util::XmlString name(projectAttribute(unit, "md:name"));
      // A unit uses a global variable when its device instance is called "Variables"; its md:name
      // is then the name of the variable.
      if (projectAttribute(unit, "md:deviceInstanceName") != "Variables" || name.isEmpty()) {
        return;
      }
      const auto type = types.find(name);
      // A variable missing from md:variables still gets an entry, made from an empty type id and
      // an empty value.
      const util::XmlString typeId = util::DeprecatedTypeMap::replaceDeprecatedType(
          type != types.end() ? type->second : util::XmlString());
      // Stays empty when the document gives no initial value. The catalogue is not asked in that
      // case, so the type id is passed on even if it is unknown.
      Variant value;
      const auto initial = values.find(name);
      if (initial != values.end()) {
        const TypePtr catalogued = TypeRegistry::singleton().getType(typeId);
        if (!catalogued) {
          log() << tessil::Log::Error << tessil::Log::logFile(unit) << "Skipping global variable "
                << quoted(name) << " of the unknown type " << quoted(typeId) << "!" << '\n';
          return;
        }
        value = catalogued->createInstance(initial->second);
      }
      used.insert(name, std::make_pair(typeId, value));
    });
  });
  return used;
}

// Works in two phases: read every listed diagram, then name and add them. Only the first phase is
// undone on failure, by discarding the diagrams and restoring the session.
void ProjectReader::importSDFsIntoProject(Project& project, DOMElement* root,
                                          const tyk::core::List<util::XmlString>& sdfNames,
                                          const tyk::core::Map<util::XmlString, util::XmlString>& deviceNames,
                                          const SessionPtr& session) {
  // Every diagram is read before any is added, so a failure adds none. The id session gets back
  // what it held before: it must not keep ids of discarded objects, whose addresses a later
  // object may reuse.
  std::vector<boost::shared_ptr<sdf::Model>> imported;
  // A full copy of the session, optional because `session` may be null; the handler below restores
  // it under the same condition.
  boost::optional<gen::session::SerializationIdSession> idsBefore;
  if (session) {
    idsBefore = *session;
  }
  try {
    forEachListedDiagram(root, &sdfNames, [&](DOMElement* sdf, const util::XmlString&, DOMElement* units) {
      const util::XmlString deviceAttribute("md:deviceInstanceName");
      forEachNamed(units, "md:unit", [&](DOMElement* unit) {
        // Each unit is looked up once by the name it has now, so a map that swaps A and B works: a
        // unit on A becomes B and is not looked up again. The new names remain in the document,
        // and a later call with the same root has to map from those.
        const auto renamed = deviceNames.find(util::XmlString(unit->getAttribute(deviceAttribute)));
        if (renamed != deviceNames.end()) {
          unit->setAttribute(deviceAttribute, renamed->second);
        }
      });
      // Has to follow the renaming, because the diagram is read from the same element.
      imported.push_back(sdf::Model::create(&project, sdf, session));
    });
  } catch (...) {
    // Covers the diagrams read completely before the failure; the one that failed never reached
    // the list.
    for (const boost::shared_ptr<sdf::Model>& diagram : imported) {
      diagram->discard();
    }
    if (session) {
      *session = *idsBefore;
    }
    // Passes on the original exception, so the caller learns the cause after the clean-up.
    throw;
  }
  // Named only once all are read, each beside the diagrams added before it.
  for (const boost::shared_ptr<sdf::Model>& diagram : imported) {
    // Two imported diagrams called "Main" get different names, since the first is in the project
    // when the second is named.
    diagram->setName(project.generateUniqueSDFName(diagram->getName()));
    project.addSDFModel(diagram);
  }
}

} // namespace model
} // namespace morlin
