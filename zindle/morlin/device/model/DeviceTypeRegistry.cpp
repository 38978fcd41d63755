/*
 * Reads device descriptions from a folder tree and keeps the resulting types under a unique id and
 * an XML id. Loading runs in a fixed order: files are parsed and registered first, then references
 * between types are resolved, then resources are compared, and last the new types are announced.
 * Resolving waits for the whole tree because a type may refer to one whose file comes later. The
 * set of new XML ids links the steps: registration fills it, a failed resolution takes ids out,
 * and the announcement empties it.
 */
#include "morlin/device/model/DeviceTypeRegistry.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <xercesc/dom/DOM.hpp>

#include "morlin/device/model/DeviceDescriptionReader.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/PathConversions.h"
#include "tessil/Quoted.h"

using XERCES_CPP_NAMESPACE::DOMDocument;
using XERCES_CPP_NAMESPACE::DOMElement;
namespace fs = boost::filesystem;

namespace morlin {
namespace device {
namespace model {

std::set<util::XmlString> DeviceTypeRegistry::_pluginTypes;

namespace {

tessil::Log& registryLog() { return tessil::Log::singleton(); }

using util::quoted;
std::string quoted(const fs::path& path) { return quoted(util::pathToStdString(path)); }

/// Releases a loaded description when reading ends, however it ends.
struct RegistryDocumentRelease {
  // A Xerces document is given back through release(), so the unique_ptr needs this deleter in
  // place of plain delete.
  void operator()(DOMDocument* document) const { document->release(); }
};

bool endsWithXml(const std::string& name) {
  static const std::string suffix = ".xml";
  // The length test must come first: for "a", 1 - 4 would wrap around and compare would throw
  // out_of_range. For "a.xml" the comparison starts at 5 - 4 = 1. Case counts, so "a.XML" does not
  // match.
  return name.size() >= suffix.size() &&
         name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

// The kinds are a static member but are filled here, so pluginTypes() is empty until singleton()
// has been called once.
DeviceTypeRegistry::DeviceTypeRegistry() { _pluginTypes = {"simulation", "dialog", "toolbar"}; }

DeviceTypeRegistry::~DeviceTypeRegistry() = default;

DeviceTypeRegistry* DeviceTypeRegistry::singleton() {
  static DeviceTypeRegistry registry;
  return &registry;
}

void DeviceTypeRegistry::init() {
  DeviceTypeRegistry& registry = *singleton();
  // Removal changes the index being walked, so each round fetches the first entry afresh instead
  // of advancing an iterator.
  while (registry.getByIdBegin() != registry.getByIdEnd()) {
    registry.remove(registry.getByIdBegin()->first, registry.getByIdBegin()->second->getXmlId());
  }
  // Entries whose type was renamed behind the registry's back are left only in this index.
  while (registry.getByXmlIdBegin() != registry.getByXmlIdEnd()) {
    registry.remove(util::UniqueId<DeviceType>::null, registry.getByXmlIdBegin()->first);
  }
  registry._newXmlIds.clear();
}

void DeviceTypeRegistry::done() {
  init();
  // The singleton's constructor runs once per process, so a later singleton() call does not fill
  // the kinds again.
  _pluginTypes.clear();
}

void DeviceTypeRegistry::loadDeviceTypes(const fs::path& folder) {
  std::set<fs::path> visited;
  loadDeviceTypesRec(folder, visited);
  // Each failing pass removes at least one type, so more passes than types (plus the one that
  // succeeds) would mean a fault; the bound keeps start-up from hanging on it.
  const std::size_t bound = size() + 1;
  std::size_t passes = 0;
  // With 3 registered types the bound is 4: at most 3 passes can fail by removing a type, which
  // brings the counter to 3, and the pass over the empty registry then succeeds. The size covers
  // types from earlier calls too, since a pass visits them as well.
  while (!resolveDeviceReferences()) {
    if (++passes >= bound) {
      registryLog() << tessil::Log::Error << "Giving up resolving subdevice references of devices in "
                    << quoted(folder) << " after " << passes << " passes!" << '\n';
      break;
    }
  }
  // A failed check is only logged: the types stay registered and are announced below all the same.
  if (!checkDoubleResources()) {
    registryLog() << tessil::Log::Error << "Erroneous device type definition in " << quoted(folder)
                  << " (see previous error messages)!" << '\n';
  }
  // Taken out first, so an observer that loads more types starts a set of its own.
  std::set<util::XmlString> announced;
  announced.swap(_newXmlIds);
  for (const util::XmlString& xmlId : announced) {
    notify(observer::REGISTRY_CHANGED, this, tyk::core::variant::Variant(xmlId));
  }
}

void DeviceTypeRegistry::loadDeviceTypesRec(const fs::path& folder, std::set<fs::path>& visited) {
  boost::system::error_code error;
  if (!fs::is_directory(folder, error)) {
    return;
  }
  // Symbolic links may lead back to a folder already scanned; each folder is scanned once.
  const fs::path canonical = fs::canonical(folder, error);
  // The insertion doubles as the test: it fails when the canonical path is already in the set,
  // which ends a cycle of links. A folder whose path cannot be made canonical is skipped too.
  if (error || !visited.insert(canonical).second) {
    return;
  }
  // Name order, so that which of two descriptions of one XML id wins does not depend on the file
  // system.
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder), end; it != end; ++it) {
    entries.push_back(it->path());
  }
  std::sort(entries.begin(), entries.end());
  for (const fs::path& entry : entries) {
    // The guard sits inside the loop so that one bad description or unreadable subfolder is logged
    // and its siblings still load. An error while listing this folder itself happens before the
    // loop and goes to the caller.
    try {
      const std::string name = entry.filename().string();
      if (fs::is_directory(entry)) {
        // Folders whose names start with a dot are not descended into; the dot does not matter for
        // files.
        if (!name.empty() && name[0] != '.') {
          loadDeviceTypesRec(entry, visited);
        }
      } else if (fs::is_regular_file(entry) && endsWithXml(name)) {
        loadDeviceType(entry);
      }
    } catch (const std::exception& e) {
      registryLog() << tessil::Log::Error << "Error loading device type from " << quoted(folder) << ": "
                    << e.what() << '\n';
    }
  }
}

void DeviceTypeRegistry::loadDeviceType(const fs::path& file) {
  std::unique_ptr<DOMDocument, RegistryDocumentRelease> document;
  try {
    // Only parse errors of this exception type are handled here. What the reader throws later,
    // while building the type, passes through to the caller, and the document is released on the
    // way.
    document.reset(DeviceDescriptionReader::parseDescription(_serializer, file));
  } catch (const util::Exception& e) {
    registryLog() << tessil::Log::Error << e.what() << '\n';
    return;
  }
  DOMElement* root = document->getDocumentElement();
  const util::XmlString xmlId(root->getAttribute(util::XmlString("dev:id")));
  const DeviceTypePtr type = loadDeviceType(root, file);
  // Registration refuses an id already taken, so of two descriptions with the same XML id the one
  // loaded first stays. Only an accepted type is noted for the announcement.
  if (addDeviceType(type->getId(), xmlId, type)) {
    _newXmlIds.insert(type->getXmlId());
  } else {
    registryLog() << tessil::Log::Warning << "Could not register device " << quoted(xmlId)
                  << " : duplicate ID." << '\n';
  }
}

DeviceTypePtr DeviceTypeRegistry::loadDeviceType(DOMElement* element, const fs::path& path) {
  return DeviceDescriptionReader::loadDeviceType(element, path, _pluginTypes);
}

bool DeviceTypeRegistry::addDeviceType(const util::UniqueId<DeviceType>& id, const util::XmlString& xmlId,
                                       const DeviceTypePtr& type) {
  return add(id, xmlId, type);
}

bool DeviceTypeRegistry::renameDeviceType(const DeviceTypePtr& type, const util::XmlString& xmlId) {
  // This also refuses the name the type is already registered under, so renaming to the current
  // name returns false.
  if (get(xmlId)) {
    return false;
  }
  // The same object must be found, not just the same name: another type may hold the entry, and
  // that entry must not move.
  if (get(type->getXmlId()) == type) {
    return rename(*type, xmlId);
  }
  // Not registered under its name (or another type is): only the type's own name changes.
  Base unrelated;
  return unrelated.rename(*type, xmlId);
}

bool DeviceTypeRegistry::resolveDeviceReferences() {
  // Failures are collected and removed after the walk, because removing during it would disturb
  // the index being iterated. The shared pointers also keep each type alive while its ids are read
  // after removal.
  std::vector<DeviceTypePtr> unresolved;
  for (auto it = getByXmlIdBegin(); it != getByXmlIdEnd(); ++it) {
    if (!it->second->resolveSubdeviceReferences(*this)) {
      unresolved.push_back(it->second);
    }
  }
  for (const DeviceTypePtr& type : unresolved) {
    registryLog() << tessil::Log::Error << "Removing device " << quoted(type->getXmlId())
                  << " due to unresolvable subdevices." << '\n';
    remove(type->getId(), type->getXmlId());
    _newXmlIds.erase(type->getXmlId());
  }
  // False asks the caller for another pass over what is left, as the removed types may have been
  // the targets of other references.
  return unresolved.empty();
}

bool DeviceTypeRegistry::checkDoubleResources() {
  for (auto it = getByXmlIdBegin(); it != getByXmlIdEnd(); ++it) {
    // Each type starts with an empty set, so two separate types may provide the same resource;
    // only a clash inside one tree counts.
    ResourceSet resources(&deviceResourceCompare);
    if (!checkDoubleResourcesRec(it->second, resources)) {
      return false;
    }
  }
  return true;
}

// Works from the leaves up: each sub-device fills a set of its own, which is then compared with
// what its earlier siblings provided. If two sub-devices both provide a resource of the same class
// and name, inserting the second into `seen` fails and the check ends with false. In that case
// `resources` may be partly filled.
bool DeviceTypeRegistry::checkDoubleResourcesRec(const DeviceTypePtr& type, ResourceSet& resources) {
  ResourceSet seen(&deviceResourceCompare);
  const DeviceTypeSubdevices& subdevices = type->subdevices();
  for (auto it = subdevices.begin(); it != subdevices.end(); ++it) {
    ResourceSet provided(&deviceResourceCompare);
    const DeviceTypePtr& subdevice = DeviceTypeSubdevices::subdeviceTypeFromIterator(it);
    if (subdevice) {
      if (!checkDoubleResourcesRec(subdevice, provided)) {
        return false;
      }
    } else {
      registryLog() << tessil::Log::Warning << "Skipping resource check for invalid subdevice reference "
                    << quoted(DeviceTypeSubdevices::subdeviceIdFromIterator(it)) << " in device type "
                    << quoted(type->getXmlId()) << "!" << '\n';
    }
    for (const DeviceResourcePtr& resource : provided) {
      if (!seen.insert(resource).second) {
        registryLog() << tessil::Log::Error << "Resource name " << quoted(resource->name()) << " of class "
                      << quoted(resource->className()) << " defined more than once!" << '\n';
        return false;
      }
      resources.insert(resource);
    }
  }
  // The type's own resources are added without consulting `seen`, so one equal to a sub-device's
  // resource merges with it in the set and is not reported.
  for (const DeviceResourcePtr& resource : type->resources()) {
    resources.insert(resource);
  }
  return true;
}

} // namespace model
} // namespace device
} // namespace morlin
