#include "morlin/device/model/DeviceTypeActorVariants.h"

#include "morlin/device/gen/DeviceTypeVisitor.h"
#include "morlin/device/gen/NoDeviceTypeVisitor.h"
#include "morlin/gen/VisitorCast.h"

namespace morlin {
namespace device {
namespace model {

DeviceTypeActorVariants::~DeviceTypeActorVariants() = default;

void DeviceTypeActorVariants::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::DeviceTypeVisitor, gen::NoDeviceTypeVisitor>(generator)
      .visitDeviceTypeActorVariants(*this);
}

} // namespace model
} // namespace device
} // namespace morlin
