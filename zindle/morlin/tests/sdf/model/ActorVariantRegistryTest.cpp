// The project's variant registry: its index by program, unit type and variant name kept in step
// with adds, removals and renames.

#include <gtest/gtest.h>

#include "../SdfProgramFixture.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"

using morlin::sdf::ActorVariantDescriptor;
using morlin::sdf::ActorVariantDescriptorPtr;
using morlin::sdf::ActorVariantRegistry;

namespace {

// Checks that the registry's look-ups by id, by program, type, name and device, and by top-level
// instance name agree with each other as variants come and go. Creating a descriptor with a device
// registers it, so the tests often drop the returned pointer and query the registry afterwards.
// Renames, refused adds and removals then have to show up, or stay absent, in each kind of look-up
// tried.
class ActorVariantRegistryTest : public sdftest::SdfProgramFixture {
protected:
  ActorVariantRegistry& registry() const { return *project->actorVariantRegistry(); }

  ActorVariantDescriptorPtr variant(const char* type, const char* name, morlin::sdf::Model* on,
                                    morlin::device::model::DeviceInstance* of) {
    return ActorVariantDescriptor::create(on, of, util::XmlString(name), typeId(type), {}, {}, {});
  }
};

TEST_F(ActorVariantRegistryTest, GetAvdMatchesProgramTypeDeviceAndName) {
  const morlin::sdf::ModelPtr other = addProgram("Q");
  const auto otherDevice =
      morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString("Other"), nullptr);
  // "B" is created before "A" on purpose: it gets the lower id although its name sorts later,
  // which tells id order from name order in the any-name look-up below.
  const auto late = variant("Test Pass", "B", program.get(), device.get());
  const auto early = variant("Test Pass", "A", program.get(), device.get());
  // These three each differ from the "A" above in one point only, namely program, device or type,
  // so ignoring any one of them would make the look-up ambiguous.
  variant("Test Pass", "A", other.get(), device.get());
  variant("Test Pass", "A", program.get(), otherDevice.get());
  variant("Test Sink", "A", program.get(), device.get());

  EXPECT_EQ(early, registry().getAVD(program, typeId("Test Pass"), util::XmlString("A"), device.get()));
  EXPECT_EQ(late, registry().getAVD(program, typeId("Test Pass"), util::XmlString("B"), device.get()));
  // Any name: the lowest id of the matching ones, whatever its name.
  EXPECT_EQ(late, registry().getAVD(program, typeId("Test Pass"), util::XmlString(), device.get()));
  EXPECT_FALSE(registry().getAVD(program, typeId("Test Pass"), util::XmlString("C"), device.get()));
  EXPECT_FALSE(registry().getAVD(program, typeId("Test Source"), util::XmlString(), device.get()));
}

TEST_F(ActorVariantRegistryTest, RenamingAndRemovingKeepTheIndexInStep) {
  const auto named = variant("Test Pass", "Old", program.get(), device.get());
  // The name is part of the index key, so a rename has to drop the entry for "Old" as well as add
  // the one for "New".
  named->setVariantName(util::XmlString("New"));
  EXPECT_FALSE(registry().getAVD(program, typeId("Test Pass"), util::XmlString("Old"), device.get()));
  EXPECT_EQ(named, registry().getAVD(program, typeId("Test Pass"), util::XmlString("New"), device.get()));
  EXPECT_EQ(named, registry().findBoundVariant(program.get(), typeId("Test Pass"), util::XmlString("New"),
                                               util::XmlString("Blocks")));

  // A refused add leaves the index alone.
  const auto stranger = variant("Test Sink", "New", program.get(), nullptr);
  // The id is already taken by the renamed variant, so the add fails. The index must not be filled
  // before that check, or the next look-up would find the stranger.
  EXPECT_FALSE(registry().addType(named->id(), util::XmlString("other"), stranger));
  EXPECT_FALSE(registry().getAVD(program, typeId("Test Sink"), util::XmlString("New"), nullptr));

  // Removal takes the id and its text form, and must clear the name index along with the id entry.
  registry().removeType(named->id(), util::XmlString(named->id().toString()));
  EXPECT_FALSE(registry().getType(named->id()));
  EXPECT_FALSE(registry().getAVD(program, typeId("Test Pass"), util::XmlString("New"), device.get()));
}

TEST_F(ActorVariantRegistryTest, BoundVariantsAreFoundByTheNameOfTheirTopLevelInstance) {
  // "Arm" is created with the fixture's device as its parent, so it is not a top-level instance.
  const auto sub =
      morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString("Arm"), device.get());
  const auto inSub = variant("Test Pass", "Grip", program.get(), sub.get());
  EXPECT_EQ(inSub, registry().findBoundVariant(program.get(), typeId("Test Pass"), util::XmlString("Grip"),
                                               util::XmlString("Blocks")));
  // The variant sits on "Arm" itself, yet that name finds nothing, because the search compares the
  // name of the topmost instance, "Blocks".
  EXPECT_FALSE(registry().findBoundVariant(program.get(), typeId("Test Pass"), util::XmlString("Grip"),
                                           util::XmlString("Arm")));
  EXPECT_FALSE(registry().findBoundVariant(program.get(), typeId("Test Sink"), util::XmlString("Grip"),
                                           util::XmlString("Blocks")));
}

TEST_F(ActorVariantRegistryTest, RemovingAProgramsVariantsTakesOnlyThose) {
  const morlin::sdf::ModelPtr other = addProgram("Q");
  const auto kept = variant("Test Pass", "A", other.get(), device.get());
  // Registered through its device although it has no program.
  const auto unbound = variant("Test Pass", "A", nullptr, device.get());
  variant("Test Pass", "A", program.get(), device.get());
  variant("Test Sink", "B", program.get(), device.get());
  // The size is compared before and after, so variants the fixture may have registered do not
  // matter.
  const std::size_t before = registry().size();
  EXPECT_EQ(2u, registry().removeProgramVariants(program.get()));
  EXPECT_EQ(before - 2, registry().size());
  EXPECT_FALSE(registry().getAVD(program, typeId("Test Pass"), util::XmlString(), device.get()));
  EXPECT_EQ(kept, registry().getType(kept->id()));
  EXPECT_EQ(unbound, registry().getType(unbound->id()));
  // A null program removes nothing. It does not stand for the variants without a program, one of
  // which is still registered at this point.
  EXPECT_EQ(0u, registry().removeProgramVariants(nullptr));
}

} // namespace
