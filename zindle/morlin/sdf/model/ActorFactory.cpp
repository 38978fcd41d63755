/*
 * Builds a unit only after its preconditions hold, checked in an order where each lookup needs the
 * one before it: graph, model, project, variant registry, variant, and at last the device instance
 * that provides the variant. The first failed step ends the call with an empty pointer, so callers
 * must test the result. Nothing is reserved or registered here; the finished unit is handed back.
 */
#include "morlin/sdf/model/ActorFactory.h"

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Log.h"

namespace morlin {
namespace sdf {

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
  if (!variant) {
    return {};
  }
  const device::model::DeviceInstancePtr provider = deviceInstance->findActorVariantDeviceInstance(variant);
  if (!provider) {
    return {};
  }
  // A variant of a program that needs no resources allows any number of units; the provider
  // answers for the others (and for variants bound to no program, which allow none).
  const bool unlimited = variant->sdfModel() && variant->resourceRequirements().size() == 0;
  // The provider is asked for its remaining quantity just when the variant is limited. With 0 left
  // the request is refused and logged; with 1 left it goes through.
  if (!unlimited && provider->getRemainingQuantity(variant) == 0) {
    tessil::Log::singleton()
        << tessil::Log::Note
        << TYK_MESSAGE("morlin::sdf::ActorFactory",
                       "Unable to create new instance of actor variant \"%1\", because it requires "
                       "more resources than are currently available (device instance \"%2\", "
                       "toplevel device instance \"%3\")!")
               .arg(variant->variantName().toStdString())
               .arg(provider->instanceName().toStdString())
               .arg(deviceInstance->instanceName().toStdString())
        << '\n';
    return {};
  }
  // The unit receives the device instance passed by the caller, not the provider found above,
  // which serves the resource check and the message alone.
  return boost::shared_ptr<Actor>(new Actor(graph, actorTypeId, name, deviceInstance, variantId));
}

} // namespace sdf
} // namespace morlin
