#include "morlin/sdf/model/ActorFactory.h"

#include "morlin/sdf/model/Actor.h"

namespace morlin {
namespace sdf {

ActorFactory& ActorFactory::singleton() {
  static ActorFactory factory;
  return factory;
}

boost::shared_ptr<Actor> ActorFactory::create(const boost::shared_ptr<SDFGraph>&, const ActorTypeId&,
                                              const util::XmlString&, device::model::DeviceInstance*,
                                              const util::UniqueId<ActorVariantDescriptor>&) const {
  return {};
}

} // namespace sdf
} // namespace morlin
