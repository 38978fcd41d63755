#include "morlin/sdf/model/ActorVariantRegistry.h"

#include "morlin/sdf/model/Model.h"

namespace morlin {
namespace sdf {

ActorVariantRegistryPtr ActorVariantRegistry::create() {
  return ActorVariantRegistryPtr(new ActorVariantRegistry);
}

ActorVariantRegistry::~ActorVariantRegistry() = default;

void ActorVariantRegistry::loadTypes(const boost::filesystem::path&,
                                     std::vector<ActorVariantDescriptorPtr>*) {}

ActorVariantDescriptorPtr ActorVariantRegistry::getAVD(const boost::shared_ptr<Model>& program,
                                                       const ActorTypeId& actorTypeId,
                                                       const util::XmlString& variantName,
                                                       device::model::DeviceInstance* deviceInstance) const {
  for (auto it = getByIdBegin(); it != getByIdEnd(); ++it) {
    const ActorVariantDescriptorPtr& variant = valueFromIterator(it);
    if (variant && variant->sdfModel() == program.get() && variant->actorTypeId() == actorTypeId &&
        variant->deviceInstance() == deviceInstance &&
        (variantName.isEmpty() || variant->variantName() == variantName)) {
      return variant;
    }
  }
  return {};
}

} // namespace sdf
} // namespace morlin
