#ifndef MORLIN_DEVICE_MODEL_DEVICERESOURCEUSAGE_H
#define MORLIN_DEVICE_MODEL_DEVICERESOURCEUSAGE_H

#include <cstdint>
#include <map>

#include "morlin/device/model/DeviceResource.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace sdf {
class Model;
}
namespace device {
namespace model {

class DeviceInstance;
class DeviceResourceUsage;

/// The child nodes of a resource-usage node by sub-device instance; the nodes are owned.
class DeviceResourceUsageContainer : public std::map<DeviceInstance*, DeviceResourceUsage*> {
public:
  static DeviceInstance* deviceInstanceFromIterator(const const_iterator& it) { return it->first; }
  static DeviceInstance* deviceInstanceFromIterator(const const_reverse_iterator& it) { return it->first; }
  static DeviceResourceUsage* resourceUsageFromIterator(const const_iterator& it) { return it->second; }
  static DeviceResourceUsage* resourceUsageFromIterator(const const_reverse_iterator& it) {
    return it->second;
  }
};

/// The units still free of each resource of one node, by resource object.
class DeviceResourceAvailableMapping : public std::map<DeviceResourcePtr, std::int32_t> {
public:
  static const DeviceResourcePtr& deviceResourceFromIterator(const const_iterator& it) { return it->first; }
  static const DeviceResourcePtr& deviceResourceFromIterator(const const_reverse_iterator& it) {
    return it->first;
  }
  static std::int32_t availableFromIterator(const const_iterator& it) { return it->second; }
  static std::int32_t availableFromIterator(const const_reverse_iterator& it) { return it->second; }
};

/// How many units of each resource are still free for one diagram, in a tree that mirrors a
/// device instance's sub-device tree. Claims take from the deepest sub-devices first; frees give
/// back in the mirror order. No lock: it is changed on the thread that edits the project.
class DeviceResourceUsage {
public:
  /// Builds the node and its children from the instance's sub-devices, type resources and dynamic
  /// resources, all full.
  DeviceResourceUsage(sdf::Model* program, DeviceInstance* deviceInstance, DeviceResourceUsage* parent);
  virtual ~DeviceResourceUsage();
  DeviceResourceUsage(const DeviceResourceUsage&) = delete;
  DeviceResourceUsage& operator=(const DeviceResourceUsage&) = delete;

  /// The resource's free count becomes its full quantity (also when it is present already).
  void addResource(const DeviceResourcePtr& resource);
  void removeResource(const DeviceResourcePtr& resource);

  /// The node of the instance within this subtree; null when none.
  DeviceResourceUsage* findDeviceInstanceDescriptor(const DeviceInstance* deviceInstance);
  /// The free units of this node's own resources with that name.
  std::int32_t getAvailableQuantity(const util::XmlString& name) const;
  /// The free units of that name over the instance's subtree, found from this (root) node. A
  /// non-negative limit allows stopping once the count exceeds it.
  std::int32_t getAvailableQuantity(const util::XmlString& name, const DeviceInstance* deviceInstance,
                                    int limit);
  /// Takes up to `quantity` units (deepest sub-devices first); answers how many it took.
  std::int32_t claimResource(const util::XmlString& name, int quantity);
  /// Gives back up to `quantity` units (mirror order of a claim); answers how many it gave back.
  std::int32_t freeResource(const util::XmlString& name, int quantity);

  sdf::Model* sdfModel() const { return _program; }
  DeviceInstance* deviceInstance() const { return _deviceInstance; }
  DeviceResourceUsage* parent() const { return _parent; }
  const DeviceResourceUsageContainer& children() const { return _children; }
  const DeviceResourceAvailableMapping& available() const { return _available; }

private:
  sdf::Model* _program;
  DeviceInstance* _deviceInstance;
  DeviceResourceUsage* _parent;
  DeviceResourceUsageContainer _children;
  DeviceResourceAvailableMapping _available;
};

} // namespace model
} // namespace device
} // namespace morlin

#endif
