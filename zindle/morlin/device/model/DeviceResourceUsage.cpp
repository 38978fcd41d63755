/*
 * Keeps the free units of resources in a tree of nodes that follows the sub-device instances.
 * Building a node builds its children first, then fills its own map from the type's resources and
 * the dynamic ones. Claims and frees walk that tree in opposite orders and change only the free
 * counts; the full quantity stays in the DeviceResource, where a free finds its upper bound.
 * Lookups go by resource name alone, so classes sharing a name are counted together.
 */
#include "morlin/device/model/DeviceResourceUsage.h"

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"

namespace morlin {
namespace device {
namespace model {

DeviceResourceUsage::DeviceResourceUsage(sdf::Model* program, DeviceInstance* deviceInstance,
                                         DeviceResourceUsage* parent)
    : _program(program), _deviceInstance(deviceInstance), _parent(parent) {
  try {
    const DeviceInstanceSubdevices& subdevices = deviceInstance->subdevices();
    for (auto it = subdevices.beginInOrder(); it != subdevices.endInOrder(); ++it) {
      DeviceInstance* subdevice = DeviceInstanceSubdevices::instanceFromIterator(it).get();
      std::unique_ptr<DeviceResourceUsage> child(new DeviceResourceUsage(program, subdevice, this));
      // When the instance already has a node, nothing is inserted and the unique_ptr deletes the
      // spare child. Releasing only after the insertion also covers an emplace that throws.
      if (_children.emplace(subdevice, child.get()).second) {
        child.release();
      }
    }
    if (const DeviceTypePtr type = deviceInstance->deviceType()) {
      for (const DeviceResourcePtr& resource : type->resources()) {
        addResource(resource);
      }
    }
    for (auto it = deviceInstance->getDynamicResourcesBegin(); it != deviceInstance->getDynamicResourcesEnd();
         ++it) {
      addResource(DeviceInstance::DynamicResourceContainer::resourceFromIterator(it));
    }
  } catch (...) {
    // The destructor does not run when the constructor throws, so the children inserted so far are
    // deleted here.
    for (const auto& child : _children) {
      delete child.second;
    }
    throw;
  }
}

DeviceResourceUsage::~DeviceResourceUsage() {
  for (const auto& child : _children) {
    delete child.second;
  }
}

void DeviceResourceUsage::addResource(const DeviceResourcePtr& resource) {
  if (resource) {
    // The key is the shared pointer, not the (class, name) order, so two resource objects with
    // equal names keep separate counts.
    _available[resource] = resource->quantity();
  }
}

void DeviceResourceUsage::removeResource(const DeviceResourcePtr& resource) { _available.erase(resource); }

DeviceResourceUsage* DeviceResourceUsage::findDeviceInstanceDescriptor(const DeviceInstance* deviceInstance) {
  if (_deviceInstance == deviceInstance) {
    return this;
  }
  const auto direct = _children.find(const_cast<DeviceInstance*>(deviceInstance));
  if (direct != _children.end()) {
    return direct->second;
  }
  for (const auto& child : _children) {
    if (DeviceResourceUsage* found = child.second->findDeviceInstanceDescriptor(deviceInstance)) {
      return found;
    }
  }
  return nullptr;
}

std::int32_t DeviceResourceUsage::getAvailableQuantity(const util::XmlString& name) const {
  std::int32_t count = 0;
  for (const auto& entry : _available) {
    if (entry.first->name() == name) {
      count += entry.second;
    }
  }
  return count;
}

std::int32_t DeviceResourceUsage::getAvailableQuantity(const util::XmlString& name,
                                                       const DeviceInstance* deviceInstance, int limit) {
  DeviceResourceUsage* node = findDeviceInstanceDescriptor(deviceInstance);
  if (!node) {
    return 0;
  }
  std::int32_t count = node->getAvailableQuantity(name);
  // With limit 2 and 3 units free here the answer is 3 and the children are not visited: a result
  // above the limit need not be the total. A negative limit gives the full sum.
  if (limit >= 0 && count > limit) {
    return count;
  }
  for (const auto& child : node->_children) {
    count += getAvailableQuantity(name, child.first, limit);
    if (limit >= 0 && count > limit) {
      return count;
    }
  }
  return count;
}

// With 2 units free in a child and 3 here, a claim of 4 empties the child and leaves 1 here. A
// claim of 6 takes all 5 and returns 5; those stay claimed, so the caller must compare the result
// with what it asked for.
std::int32_t DeviceResourceUsage::claimResource(const util::XmlString& name, int quantity) {
  if (quantity <= 0) {
    return 0;
  }
  std::int32_t claimed = 0;
  for (const auto& child : _children) {
    claimed += child.second->claimResource(name, quantity - claimed);
    if (claimed == quantity) {
      return quantity;
    }
  }
  for (auto& entry : _available) {
    if (entry.first->name() != name) {
      continue;
    }
    const std::int32_t need = quantity - claimed;
    if (entry.second < need) {
      claimed += entry.second;
      entry.second = 0;
    } else {
      entry.second -= need;
      return quantity;
    }
  }
  return claimed;
}

std::int32_t DeviceResourceUsage::freeResource(const util::XmlString& name, int quantity) {
  if (quantity <= 0) {
    return 0;
  }
  std::int32_t freed = 0;
  // Own entries come first and backwards, since a claim reaches them last.
  for (auto entry = _available.rbegin(); entry != _available.rend(); ++entry) {
    if (entry->first->name() != name) {
      continue;
    }
    const std::int32_t rest = quantity - freed;
    const std::int32_t full = entry->first->quantity();
    // Added in 64 bits because a large quantity could overflow the 32-bit sum.
    if (static_cast<std::int64_t>(entry->second) + rest <= full) {
      entry->second += rest;
      return quantity;
    }
    freed += full - entry->second;
    entry->second = full;
  }
  for (auto child = _children.rbegin(); child != _children.rend(); ++child) {
    freed += child->second->freeResource(name, quantity - freed);
    if (freed == quantity) {
      break;
    }
  }
  return freed;
}

} // namespace model
} // namespace device
} // namespace morlin
