/*
 * Keeps the variants of a project findable by id, by XML id and by the key of program, actor type
 * and name. The base registry holds the first two indexes and _byName the third, so adding,
 * removing, clearing and renaming must change both sides together. Lookups for a diagram go
 * through _byName and then narrow the few candidates by device instance. Within one key the
 * variants are ordered by id, which makes the first match the one with the lowest id.
 */
#include "morlin/sdf/model/ActorVariantRegistry.h"

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/sdf/model/Model.h"

namespace morlin {
namespace sdf {

ActorVariantRegistryPtr ActorVariantRegistry::create() {
  return ActorVariantRegistryPtr(new ActorVariantRegistry);
}

ActorVariantRegistry::~ActorVariantRegistry() = default;

void ActorVariantRegistry::loadTypes(const boost::filesystem::path&,
                                     std::vector<ActorVariantDescriptorPtr>*) {}

bool ActorVariantRegistry::addType(const Id& id, const util::XmlString& xmlId,
                                   const ActorVariantDescriptorPtr& variant) {
  // The base decides whether the ids are free; a refused variant must not reach the name index, or
  // the two would disagree.
  if (!variant || !Base::add(id, xmlId, variant)) {
    return false;
  }
  indexVariant(variant);
  return true;
}

void ActorVariantRegistry::removeType(const Id& id, const util::XmlString& xmlId) {
  // The name index must be cleaned before Base::remove, as the variants are found through the
  // base. Both ids normally give the same variant, and the second pass then finds nothing to
  // erase. The list holds shared pointers, so the variants live through the loop.
  for (const ActorVariantDescriptorPtr& variant : {Base::get(id), Base::get(xmlId)}) {
    if (variant) {
      unindexVariant(*variant, variant->variantName());
    }
  }
  Base::remove(id, xmlId);
}

void ActorVariantRegistry::clearTypes() {
  model::Registry<Id, ActorVariantDescriptorPtr>::clearTypes();
  _byName.clear();
}

void ActorVariantRegistry::indexVariant(const ActorVariantDescriptorPtr& variant) {
  // The key is taken from the variant's present values; a change of name must therefore be
  // followed by variantRenamed.
  _byName[Key(variant->sdfModel(), variant->actorTypeId(), variant->variantName())][variant->id()] = variant;
}

// The name is passed separately because, during a rename, the variant already carries the new one
// while its entry is under the old.
void ActorVariantRegistry::unindexVariant(const ActorVariantDescriptor& variant,
                                          const util::XmlString& name) {
  const auto entry = _byName.find(Key(variant.sdfModel(), variant.actorTypeId(), name));
  if (entry == _byName.end()) {
    return;
  }
  entry->second.erase(variant.id());
  // Dropping emptied keys keeps the index from collecting names and programs that no longer have
  // variants.
  if (entry->second.empty()) {
    _byName.erase(entry);
  }
}

void ActorVariantRegistry::variantRenamed(const ActorVariantDescriptor& variant,
                                          const util::XmlString& oldName) {
  const ActorVariantDescriptorPtr registered = Base::get(variant.id());
  // Compares the object, not just the id, so that only the very variant registered here is moved.
  if (registered.get() != &variant) {
    return;
  }
  unindexVariant(variant, oldName);
  indexVariant(registered);
}

ActorVariantDescriptorPtr ActorVariantRegistry::getAVD(const boost::shared_ptr<Model>& program,
                                                       const ActorTypeId& actorTypeId,
                                                       const util::XmlString& variantName,
                                                       device::model::DeviceInstance* deviceInstance) const {
  const auto matches = [&](const ActorVariantDescriptorPtr& variant) {
    // Compared by address, so a null device instance matches just the variants that have none.
    return variant->deviceInstance() == deviceInstance;
  };
  if (!variantName.isEmpty()) {
    const auto entry = _byName.find(Key(program.get(), actorTypeId, variantName));
    if (entry != _byName.end()) {
      for (const auto& candidate : entry->second) {
        if (matches(candidate.second)) {
          return candidate.second;
        }
      }
    }
    return {};
  }
  // Any name: the lowest id among the names of this program and unit type.
  ActorVariantDescriptorPtr best;
  // Keys sort by program, then actor type, then name, so all names of one type lie side by side
  // and the loop stops at the first key that differs.
  for (auto it = _byName.lower_bound(Key(program.get(), actorTypeId, util::XmlString()));
       it != _byName.end() && std::get<0>(it->first) == program.get() &&
       std::get<1>(it->first) == actorTypeId;
       ++it) {
    for (const auto& candidate : it->second) {
      if (matches(candidate.second)) {
        // Ids are ordered only within a name. With ids 4 and 9 under one name and 2 under the
        // next, best is first 4, then 2.
        if (!best || candidate.first < best->id()) {
          best = candidate.second;
        }
        break;
      }
    }
  }
  return best;
}

ActorVariantDescriptorPtr
ActorVariantRegistry::findBoundVariant(const Model* program, const ActorTypeId& actorTypeId,
                                       const util::XmlString& variantName,
                                       const util::XmlString& topLevelInstanceName) const {
  const auto entry = _byName.find(Key(program, actorTypeId, variantName));
  if (entry == _byName.end()) {
    return {};
  }
  for (const auto& candidate : entry->second) {
    const device::model::DeviceInstance* instance = candidate.second->deviceInstance();
    // Variants without a device instance or top-level instance are passed over.
    const device::model::DeviceInstance* topLevel = instance ? instance->topLevelDeviceInstance() : nullptr;
    if (topLevel && topLevel->instanceName() == topLevelInstanceName) {
      return candidate.second;
    }
  }
  return {};
}

std::size_t ActorVariantRegistry::removeProgramVariants(const Model* program) {
  if (!program) {
    return 0;
  }
  // Collected first, because removeType erases from _byName and would invalidate the iterator of a
  // running scan.
  std::vector<ActorVariantDescriptorPtr> bound;
  for (auto it = _byName.lower_bound(Key(program, ActorTypeId::null, util::XmlString()));
       it != _byName.end() && std::get<0>(it->first) == program; ++it) {
    for (const auto& candidate : it->second) {
      bound.push_back(candidate.second);
    }
  }
  for (const ActorVariantDescriptorPtr& variant : bound) {
    removeType(variant->id(), util::XmlString(variant->id().toString()));
  }
  return bound.size();
}

} // namespace sdf
} // namespace morlin
