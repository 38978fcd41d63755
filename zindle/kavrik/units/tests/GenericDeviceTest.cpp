// The generic device that ships in the build tree offers the blocks that need no hardware: one
// unit variant per unit type whose description names a run-time library, of a registered type,
// except the types that another shipped device offers (the robot's blocks belong to the robot) or
// makes variants of per channel (the typed data-exchange blocks).
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ShippedUnits.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"

namespace {

using morlin::device::model::DeviceTypeActorVariants;
using morlin::sdf::ActorTypeRegistry;

/// The unit types that the shipped devices other than "Generic" offer.
std::set<std::string> offeredByOtherDevices() {
  std::set<std::string> types;
  const auto& devices = *morlin::device::model::DeviceTypeRegistry::singleton();
  for (auto device = devices.getByXmlIdBegin(); device != devices.getByXmlIdEnd(); ++device) {
    if (device->first.toStdString() == "Generic") {
      continue;
    }
    const DeviceTypeActorVariants& variants = device->second->actorVariants();
    for (auto it = variants.begin(); it != variants.end(); ++it) {
      const auto type = ActorTypeRegistry::singleton()->getType(
          DeviceTypeActorVariants::actorVariantDescriptorFromIterator(it)->actorTypeId());
      if (type) {
        types.insert(type->getXmlId().toStdString());
      }
    }
  }
  return types;
}

TEST(GenericDeviceTest, OffersOneVariantOfEveryBlockTypeWithALibrary) {
  const morlin::device::model::DeviceTypePtr generic =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Generic"));
  ASSERT_TRUE(generic) << "no device description of \"Generic\"";
  EXPECT_TRUE(generic->isGeneric());

  std::map<std::string, int> offered;
  const DeviceTypeActorVariants& variants = generic->actorVariants();
  for (auto it = variants.begin(); it != variants.end(); ++it) {
    const auto type = ActorTypeRegistry::singleton()->getType(
        DeviceTypeActorVariants::actorVariantDescriptorFromIterator(it)->actorTypeId());
    ASSERT_TRUE(type) << "the variant " << DeviceTypeActorVariants::variantNameFromIterator(it).toStdString()
                      << " is of no registered type";
    ++offered[type->getXmlId().toStdString()];
  }

  const std::set<std::string> deviceBound = offeredByOtherDevices();
  const ActorTypeRegistry& registry = *ActorTypeRegistry::singleton();
  for (auto it = registry.getByXmlIdBegin(); it != registry.getByXmlIdEnd(); ++it) {
    const std::string typeId = it->first.toStdString();
    const bool hasLibrary =
        !it->second->info()->getPluginInfo()->getPluginLibraryName(util::XmlString("simulation")).isEmpty();
    const bool bound = deviceBound.count(typeId) || blocktest::isChannelVariantType(typeId);
    EXPECT_EQ(offered[typeId], hasLibrary && !bound ? 1 : 0) << typeId;
  }
}

} // namespace
