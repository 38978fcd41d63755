#include "morlin/sdf/model/ActorFactory.h"

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace morlin {
namespace sdf {

namespace {

// The instance that provides the variant: the given one itself, or one of its sub-device
// instances. A variant belongs to exactly one instance, so walking up from that one finds the
// same provider as a search down from the given instance.
device::model::DeviceInstance* findProvider(device::model::DeviceInstance* given,
                                            const ActorVariantDescriptorPtr& variant) {
  for (device::model::DeviceInstance* instance = variant->deviceInstance(); instance;
       instance = instance->getParentDeviceInstance()) {
    if (instance == given) {
      return variant->deviceInstance();
    }
  }
  return nullptr;
}

} // namespace

ActorFactory& ActorFactory::singleton() {
  static ActorFactory factory;
  return factory;
}

boost::shared_ptr<Actor> ActorFactory::create(const boost::shared_ptr<SDFGraph>& graph,
                                              const ActorTypeId& actorTypeId, const util::XmlString& name,
                                              device::model::DeviceInstance* deviceInstance,
                                              const util::UniqueId<ActorVariantDescriptor>& variantId) const {
  if (!graph || !deviceInstance || !ActorTypeRegistry::singleton()->getType(actorTypeId)) {
    return {};
  }
  Model* model = graph->getModel();
  model::Project* project = model ? model->getProject() : nullptr;
  if (!project || !project->actorVariantRegistry()) {
    return {};
  }
  const ActorVariantDescriptorPtr variant = project->actorVariantRegistry()->getType(variantId);
  if (!variant || !findProvider(deviceInstance, variant)) {
    return {};
  }
  // Device resources are not counted yet, so every variant allows any number of units.
  return boost::shared_ptr<Actor>(new Actor(graph, actorTypeId, name, deviceInstance, variantId));
}

} // namespace sdf
} // namespace morlin
