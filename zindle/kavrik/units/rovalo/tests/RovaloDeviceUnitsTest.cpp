// The robot device's description as the build tree ships it: a unit variant of every robot block
// type, the bionic arm's named-variable blocks preset to the arm's variables, and the device
// variables that only the blocks use.
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "ProjectBuilder.h"
#include "ShippedUnits.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/sdf/model/ActorTypeInfo.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/StateVariable.h"
#include "tessil/pluginloader/PluginInfo.h"

namespace {

using morlin::device::model::DeviceTypeActorVariants;
using tyk::core::variant::Variant;

// Looks the device type up in the registry singleton by its XML id on every call. The result can
// be tested like a pointer, so a caller that iterates over it asserts it first.
morlin::device::model::DeviceTypePtr robotType() {
  return morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
      util::XmlString("TYK GmbH Rovalo"));
}

TEST(RovaloDeviceUnitsTest, OffersEveryRobotBlockTypeAsAUnitVariant) {
  const auto robot = robotType();
  ASSERT_TRUE(robot);
  // Number of variants per block type, keyed by the type's XML id. operator[] starts a new key at
  // 0, so a type met four times ends at 4.
  std::map<std::string, int> offered;
  const DeviceTypeActorVariants& variants = robot->actorVariants();
  for (auto it = variants.begin(); it != variants.end(); ++it) {
    const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getType(
        DeviceTypeActorVariants::actorVariantDescriptorFromIterator(it)->actorTypeId());
    // Stops the test here, because the next line dereferences the type to get its id.
    ASSERT_TRUE(type);
    ++offered[type->getXmlId().toStdString()];
  }
  int robotTypes = 0;
  // The second pass starts from the registry instead of the device, so a robot block that the
  // device doesn't offer is noticed too.
  const auto& registry = *morlin::sdf::ActorTypeRegistry::singleton();
  for (auto it = registry.getByXmlIdBegin(); it != registry.getByXmlIdEnd(); ++it) {
    const std::string typeId = it->first.toStdString();
    // A type counts as a robot block by the library its plugin names for "simulation", not by its
    // id.
    if (it->second->info()
            ->getPluginInfo()
            ->getPluginLibraryName(util::XmlString("simulation"))
            .toStdString() == "blk_rovalo_sim") {
      ++robotTypes;
      // The conditional is the expected count: 4 for the DOUT block, 1 for the others. For a type
      // without a variant, offered[typeId] inserts 0, which fails here but leaves the sum below
      // unchanged.
      EXPECT_EQ(typeId == "TYK GmbH Rovalo Snuvel DOUT" ? 4 : 1, offered[typeId]) << typeId;
    }
  }
  EXPECT_EQ(56, robotTypes);
  int count = 0;
  for (const auto& type : offered) {
    count += type.second;
  }
  // 55 types with one variant plus 4 for DOUT make 59. The sum also covers types from other
  // libraries, so a foreign variant would raise it.
  EXPECT_EQ(59, count) << "56 types, the DOUT block in four variants";
}

TEST(RovaloDeviceUnitsTest, TheBionicArmVariantsArePresetToTheArmsVariables) {
  examples::ProjectBuilder b;
  const auto robot = b.device("TYK GmbH Rovalo", "Robot");
  const auto diagram = b.diagram("Arm");
  // The type is given without its "TYK GmbH Rovalo " prefix, which is added when the unit is
  // built.
  struct Case {
    const char* type;
    const char* variant;
    const char* stateVariable;
    const char* name;
  };
  for (const Case& c :
       {Case{"Snuvel AIN", "Snuvel Foil Poti", "devinputname", "kyra_foil_poti"},
        Case{"Snuvel DIN", "Snuvel Pressure Sensor", "devinputname", "kyra_pressure_sensor"},
        Case{"Snuvel DOUT", "Snuvel Compressors", "devoutputname", "kyra_compressors"},
        Case{"Snuvel DOUT", "Snuvel Water Drain Valve", "devoutputname", "kyra_water_drain_valve"},
        Case{"Snuvel DOUT", "Snuvel Gripper Valve 1", "devoutputname", "kyra_gripper_valve1"},
        Case{"Snuvel DOUT", "Snuvel Gripper Valve 2", "devoutputname", "kyra_gripper_valve2"}}) {
    const auto unit = b.unit(diagram, robot, std::string("TYK GmbH Rovalo ") + c.type, c.variant, c.variant);
    // Asserted because the next line reads through the returned variable.
    ASSERT_TRUE(unit->getStateVariable(c.stateVariable)) << c.variant;
    // The test writes nothing to the unit beforehand, so the value read is the one the variant
    // brought along.
    EXPECT_EQ(c.name, unit->getStateVariable(c.stateVariable)->read().toString()) << c.variant;
    // The preset name must also be declared by the device type. Either direction is accepted, as
    // the table mixes input and output blocks.
    EXPECT_TRUE(robotType()->getInputType(c.name) || robotType()->getOutputType(c.name)) << c.name;
  }
}

TEST(RovaloDeviceUnitsTest, DeclaresTheVariablesOnlyTheBlocksUse) {
  const auto robot = robotType();
  ASSERT_TRUE(robot);
  for (const char* name :
       {"numPowerOutputs", "northstar_originX_stored", "northstar_originY_stored",
        "northstar_originPhi_stored", "northstar_originX_offset", "northstar_originY_offset"}) {
    EXPECT_TRUE(robot->getStateVarType(name)) << name;
  }
  // Covers the pairs pos0 and pos0_name up to pos19 and pos19_name.
  for (int k = 0; k < 20; ++k) {
    const std::string name = "pos" + std::to_string(k) + "_name";
    EXPECT_TRUE(robot->getConfigVarType(name)) << name;
    EXPECT_TRUE(robot->getConfigVarType("pos" + std::to_string(k))) << k;
  }
}

} // namespace
