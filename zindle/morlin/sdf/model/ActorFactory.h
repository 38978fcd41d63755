#ifndef MORLIN_SDF_MODEL_ACTORFACTORY_H
#define MORLIN_SDF_MODEL_ACTORFACTORY_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/model/ActorType.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
namespace sdf {

class Actor;
class ActorVariantDescriptor;
class SDFGraph;

/// Makes every unit instance, after checking that its type and its variant exist, that the given
/// device instance provides the variant and that the variant's resources allow one more unit.
/// Stateless; the caller adds the unit to the graph.
class ActorFactory {
public:
  static ActorFactory& singleton();

  /// An empty pointer when a check fails (a Note is logged only when resources are short).
  boost::shared_ptr<Actor> create(const boost::shared_ptr<SDFGraph>& graph, const ActorTypeId& actorTypeId,
                                  const util::XmlString& name, device::model::DeviceInstance* deviceInstance,
                                  const util::UniqueId<ActorVariantDescriptor>& variantId) const;

private:
  ActorFactory() = default;
};

} // namespace sdf
} // namespace morlin

#endif
