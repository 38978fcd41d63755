#ifndef MORLIN_DEVICE_MODEL_DEVICETYPEREGISTRY_H
#define MORLIN_DEVICE_MODEL_DEVICETYPEREGISTRY_H

#include <set>

#include <boost/filesystem/path.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "morlin/device/model/DeviceResource.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/observer/DataRole.h"
#include "tessil/Registry.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"
#include "tessil/xercesc/XmlSerializer.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace device {
namespace model {

/// The process-wide device types by unique id and by XML id, read from the description files
/// below the device folders and from projects that embed types. Filled on the start-up thread
/// (or the thread opening a project) and only read afterwards, so it takes no lock. Each newly
/// registered type is announced with REGISTRY_CHANGED and its XML id.
class DeviceTypeRegistry : public util::Registry<util::UniqueId<DeviceType>, DeviceTypePtr>,
                           public observer::Observable {
public:
  typedef util::Registry<util::UniqueId<DeviceType>, DeviceTypePtr> Base;
  /// A set of resources, each (class name, name) at most once.
  typedef std::set<DeviceResourcePtr, bool (*)(const DeviceResourcePtr&, const DeviceResourcePtr&)>
      ResourceSet;

  /// Made on the first call; the construction fills the plug-in kinds.
  static DeviceTypeRegistry* singleton();
  /// Empties both indexes.
  static void init();
  /// Empties both indexes and the plug-in kinds.
  static void done();
  ~DeviceTypeRegistry() override;

  /// Loads every description file below the folder, resolves the references between types,
  /// checks the resources of every device tree, then announces each newly registered type in XML
  /// id order. A path that is not a folder is passed over silently.
  void loadDeviceTypes(const boost::filesystem::path& folder);
  /// Loads and registers the type of one description file. A file that does not parse or validate
  /// is logged and skipped; an error in its content throws.
  void loadDeviceType(const boost::filesystem::path& file);
  /// Reads one device element into a new type, registered nowhere. `path` is the description's
  /// full path (empty for a type embedded in a project). Throws on an error in the element.
  DeviceTypePtr loadDeviceType(XERCES_CPP_NAMESPACE::DOMElement* element,
                               const boost::filesystem::path& path);

  /// False, and nothing changes, when the unique id or the XML id is already registered.
  bool addDeviceType(const util::UniqueId<DeviceType>& id, const util::XmlString& xmlId,
                     const DeviceTypePtr& type);
  /// Null when absent.
  DeviceTypePtr getByXmlId(const util::XmlString& xmlId) const { return get(xmlId); }
  DeviceTypePtr getById(const util::UniqueId<DeviceType>& id) const { return get(id); }
  using Base::getByIdBegin;
  using Base::getByIdEnd;
  using Base::getByXmlIdBegin;
  using Base::getByXmlIdEnd;

  /// False, with nothing changed, when the new XML id is registered already; otherwise moves the
  /// type's entry (if registered) and renames the type. Sends no notification.
  bool renameDeviceType(const DeviceTypePtr& type, const util::XmlString& xmlId);

  /// One pass over the registered types resolving their sub-device references; removes the types
  /// left with an open reference (never announcing them). True when none was removed.
  bool resolveDeviceReferences();
  /// Whether no registered device tree gets the same resource from two sub-devices; stops at the
  /// first tree that does, after logging it.
  bool checkDoubleResources();
  /// Checks one tree and adds the resources it provides to `resources`.
  bool checkDoubleResourcesRec(const DeviceTypePtr& type, ResourceSet& resources);

  /// The plug-in kinds read from every description.
  static const std::set<util::XmlString>& pluginTypes() { return _pluginTypes; }

private:
  DeviceTypeRegistry();

  /// Skips folders whose canonical path is in `visited`, so links back to a parent end.
  void loadDeviceTypesRec(const boost::filesystem::path& folder, std::set<boost::filesystem::path>& visited);

  std::set<util::XmlString> _newXmlIds;
  util::XmlSerializer _serializer;
  static std::set<util::XmlString> _pluginTypes;
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
