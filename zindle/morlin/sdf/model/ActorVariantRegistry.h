#ifndef MORLIN_SDF_MODEL_ACTORVARIANTREGISTRY_H
#define MORLIN_SDF_MODEL_ACTORVARIANTREGISTRY_H

#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Registry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"

namespace morlin {
namespace sdf {

class ActorVariantRegistry;
typedef boost::shared_ptr<ActorVariantRegistry> ActorVariantRegistryPtr;

/// A project's unit variants, by unique id and by the decimal text of that id.
///
/// Beside the two indexes of every registry it keeps the variants by program, unit type and
/// variant name, so that finding the bound copy of a unit (while a program is read or pasted)
/// looks at the few variants of that name instead of walking the whole registry. A variant's
/// name change reaches this index through ActorVariantDescriptor::setVariantName.
class ActorVariantRegistry
    : public model::Registry<util::UniqueId<ActorVariantDescriptor>, ActorVariantDescriptorPtr> {
public:
  typedef util::UniqueId<ActorVariantDescriptor> Id;

  static ActorVariantRegistryPtr create();
  ~ActorVariantRegistry() override;

  /// Variants are never read from a folder: does nothing.
  void loadTypes(const boost::filesystem::path& file, std::vector<ActorVariantDescriptorPtr>* added) override;

  /// False, and nothing changes, when the id or the XML id is taken or the variant is null.
  bool addType(const Id& id, const util::XmlString& xmlId, const ActorVariantDescriptorPtr& variant);
  /// Erases the variant from every index where present.
  void removeType(const Id& id, const util::XmlString& xmlId);
  /// Drops every entry.
  void clearTypes();

  /// The registered variant with the lowest id bound to `program` and `deviceInstance` whose
  /// unit type is `actorTypeId` and whose name is `variantName` (an empty name matches any).
  ActorVariantDescriptorPtr getAVD(const boost::shared_ptr<Model>& program, const ActorTypeId& actorTypeId,
                                   const util::XmlString& variantName,
                                   device::model::DeviceInstance* deviceInstance) const;

  /// The registered variant with the lowest id bound to `program` with that unit type and
  /// variant name whose device instance's top-level device instance is named
  /// `topLevelInstanceName`; null when none is. How the diagram reader resolves a unit.
  ActorVariantDescriptorPtr findBoundVariant(const Model* program, const ActorTypeId& actorTypeId,
                                             const util::XmlString& variantName,
                                             const util::XmlString& topLevelInstanceName) const;

  /// Removes every variant bound to `program` (none is left that names it); answers how many.
  std::size_t removeProgramVariants(const Model* program);

  /// Moves a registered variant to its new name in the name index; nothing for an unregistered one.
  void variantRenamed(const ActorVariantDescriptor& variant, const util::XmlString& oldName);

private:
  ActorVariantRegistry() = default;

  /// (program, unit type, variant name) -> variants of that key by id.
  typedef std::tuple<const Model*, ActorTypeId, util::XmlString> Key;
  typedef std::map<Key, std::map<Id, ActorVariantDescriptorPtr>> NameIndex;

  void indexVariant(const ActorVariantDescriptorPtr& variant);
  void unindexVariant(const ActorVariantDescriptor& variant, const util::XmlString& name);

  NameIndex _byName;
};

} // namespace sdf
} // namespace morlin

#endif
