/*
 * Keeps two structures in step: the base map from (program, name) to descriptor, and an index
 * giving each program its names in the order they were added. The mutating methods change both, so
 * a lookup for one program walks just that program's names and fetches each descriptor from the
 * map. A generator is served by casting it to the device type visitor and passing it the
 * container.
 */
#include "morlin/device/model/DeviceTypeActorVariants.h"

#include <algorithm>

#include "morlin/device/gen/DeviceTypeVisitor.h"
#include "morlin/device/gen/NoDeviceTypeVisitor.h"
#include "morlin/gen/VisitorCast.h"

namespace morlin {
namespace device {
namespace model {

DeviceTypeActorVariants::~DeviceTypeActorVariants() = default;

std::vector<boost::shared_ptr<sdf::ActorVariantDescriptor>>
DeviceTypeActorVariants::ofProgram(const sdf::Model* program) const {
  std::vector<boost::shared_ptr<sdf::ActorVariantDescriptor>> variants;
  const auto names = _namesOfProgram.find(program);
  if (names == _namesOfProgram.end()) {
    return variants;
  }
  variants.reserve(names->second.size());
  for (const util::XmlString& name : names->second) {
    // The key type holds a non-const program pointer; the cast serves the lookup alone, and the
    // program is not touched through it.
    const auto found = find(Key(const_cast<sdf::Model*>(program), name));
    if (found != end()) {
      variants.push_back(found->second);
    }
  }
  return variants;
}

DeviceTypeActorVariants::mapped_type& DeviceTypeActorVariants::operator[](const Key& key) {
  // The base operator does not report whether it added an entry, so growth in size tells; indexing
  // an existing key again would list its name twice.
  const size_type before = size();
  mapped_type& value = Base::operator[](key);
  if (size() != before) {
    _namesOfProgram[key.first].push_back(key.second);
  }
  return value;
}

std::pair<DeviceTypeActorVariants::iterator, bool> DeviceTypeActorVariants::insert(const value_type& value) {
  const std::pair<iterator, bool> result = Base::insert(value);
  if (result.second) {
    _namesOfProgram[value.first.first].push_back(value.first.second);
  }
  return result;
}

void DeviceTypeActorVariants::erase(iterator position) {
  // The index goes first because the key is read through the iterator, which is no longer usable
  // after the base erase.
  const auto names = _namesOfProgram.find(position->first.first);
  if (names != _namesOfProgram.end()) {
    std::vector<util::XmlString>& list = names->second;
    const auto at = std::find(list.begin(), list.end(), position->first.second);
    if (at != list.end()) {
      list.erase(at);
    }
    // An emptied list is dropped, so the index holds no program without variants.
    if (list.empty()) {
      _namesOfProgram.erase(names);
    }
  }
  Base::erase(position);
}

DeviceTypeActorVariants::size_type DeviceTypeActorVariants::erase(const Key& key) {
  const iterator position = find(key);
  if (position == end()) {
    return 0;
  }
  erase(position);
  return 1;
}

void DeviceTypeActorVariants::clear() {
  _namesOfProgram.clear();
  Base::clear();
}

void DeviceTypeActorVariants::swap(DeviceTypeActorVariants& other) {
  Base::swap(other);
  _namesOfProgram.swap(other._namesOfProgram);
}

void DeviceTypeActorVariants::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::DeviceTypeVisitor, gen::NoDeviceTypeVisitor>(generator)
      .visitDeviceTypeActorVariants(*this);
}

} // namespace model
} // namespace device
} // namespace morlin
