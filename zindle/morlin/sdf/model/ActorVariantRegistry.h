#ifndef MORLIN_SDF_MODEL_ACTORVARIANTREGISTRY_H
#define MORLIN_SDF_MODEL_ACTORVARIANTREGISTRY_H

#include <vector>

#include <boost/shared_ptr.hpp>

#include "morlin/model/Registry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"

namespace morlin {
namespace sdf {

class ActorVariantRegistry;
typedef boost::shared_ptr<ActorVariantRegistry> ActorVariantRegistryPtr;

/// A project's unit variants, by unique id and by the decimal text of that id.
class ActorVariantRegistry
    : public model::Registry<util::UniqueId<ActorVariantDescriptor>, ActorVariantDescriptorPtr> {
public:
  static ActorVariantRegistryPtr create();
  ~ActorVariantRegistry() override;

  /// Variants are never read from a folder: does nothing.
  void loadTypes(const boost::filesystem::path& file, std::vector<ActorVariantDescriptorPtr>* added) override;

  /// The registered variant with the lowest id bound to `program` and `deviceInstance` whose
  /// unit type is `actorTypeId` and whose name is `variantName` (an empty name matches any).
  ActorVariantDescriptorPtr getAVD(const boost::shared_ptr<Model>& program, const ActorTypeId& actorTypeId,
                                   const util::XmlString& variantName,
                                   device::model::DeviceInstance* deviceInstance) const;

private:
  ActorVariantRegistry() = default;
};

} // namespace sdf
} // namespace morlin

#endif
