// The unit factory: silent refusals, and the resource check before a unit is made.

#include <gtest/gtest.h>

#include "../SdfProgramFixture.h"
#include "morlin/sdf/model/ActorFactory.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"

using morlin::sdf::ActorFactory;
using morlin::sdf::ActorPtr;
using morlin::sdf::ActorVariantDescriptor;
using morlin::sdf::ActorVariantDescriptorPtr;

namespace {

// Calls the factory directly, so a unit that is made does not enter a graph until the test adds
// it.
class ActorFactoryTest : public sdftest::SdfProgramFixture {
protected:
  // Without a program in the last argument the unit is meant for the fixture's own one. The
  // variant must be bound to that same program.
  ActorPtr make(const ActorVariantDescriptorPtr& variant, morlin::device::model::DeviceInstance* given,
                morlin::sdf::Model* in = nullptr) {
    morlin::sdf::Model* target = in ? in : program.get();
    return ActorFactory::singleton().create(target->getSDFGraph(), variant->actorTypeId(),
                                            util::XmlString("U"), given, variant->id());
  }

  /// A dynamic variant of "Blocks" with a dedicated resource for one unit per program; answers the
  /// copy bound to `in`.
  ActorVariantDescriptorPtr scarce(morlin::sdf::Model* in) {
    // The variant is added to the device once; a second call, for another program, just fetches
    // that program's copy.
    if (!device->hasActorVariant("Scarce")) {
      device->addDynamicActorVariant(util::XmlString("Scarce"), util::XmlString("Test Pass"), false, true,
                                     util::XmlString(), util::XmlString(), 1, nullptr);
    }
    return project->actorVariantRegistry()->getAVD(in->getPtr(), typeId("Test Pass"),
                                                   util::XmlString("Scarce"), device.get());
  }
};

// Five requests, each wrong in one respect, must give an empty pointer and leave the log empty.
TEST_F(ActorFactoryTest, RefusesWithoutAMessage) {
  const ActorVariantDescriptorPtr variant = defaultVariant("Test Pass");
  // A device instance of the same project that does not offer the variant.
  const auto stranger =
      morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString("Stranger"), nullptr);
  // A descriptor made by hand has a valid id, but the registry does not know it.
  const ActorVariantDescriptorPtr unregistered = ActorVariantDescriptor::create(
      program.get(), nullptr, util::XmlString("Loose"), typeId("Test Pass"), {}, {}, {});
  // Capturing starts after the setup, so messages from building the variants and the device do not
  // count.
  modeltest::LogCapture log;
  const auto graph = program->getSDFGraph();
  struct Case {
    const char* what;
    morlin::sdf::ActorTypeId type;
    morlin::device::model::DeviceInstance* given;
    ActorVariantDescriptor::Id variantId;
  } cases[] = {
      {"unknown unit type", morlin::sdf::ActorTypeId::null, device.get(), variant->id()},
      {"unknown variant", typeId("Test Pass"), device.get(), ActorVariantDescriptor::Id::null},
      {"unregistered variant", typeId("Test Pass"), device.get(), unregistered->id()},
      {"device that does not provide it", typeId("Test Pass"), stranger.get(), variant->id()},
      {"no device", typeId("Test Pass"), nullptr, variant->id()},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(ActorFactory::singleton().create(graph, c.type, util::XmlString("U"), c.given, c.variantId))
        << c.what;
  }
  EXPECT_TRUE(log.messages().empty());
  // The counter-check: with the right device the same variant does make a unit, so the refusals
  // above come from the one wrong argument.
  EXPECT_TRUE(make(variant, device.get()));
}

TEST_F(ActorFactoryTest, AVariantWithoutRequirementsAllowsAnyNumberOfUnits) {
  const ActorVariantDescriptorPtr variant = defaultVariant("Test Pass");
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(addUnit(variant, "P" + std::to_string(i)));
  }
  // The variant counts its units even though nothing limits them.
  EXPECT_EQ(5, variant->numberOfInstances());
}

TEST_F(ActorFactoryTest, AShortResourceRefusesWithANoteUntilAUnitLeaves) {
  const morlin::sdf::ModelPtr other = addProgram("Q");
  const ActorVariantDescriptorPtr bound = scarce(program.get());
  ASSERT_TRUE(bound);
  const ActorPtr first = make(bound, device.get());
  ASSERT_TRUE(first);
  // The unit has to be in the graph to hold the resource during the next request.
  graph().addActor(first);
  modeltest::LogCapture log;
  // The single resource is taken by the first unit, so this request fails, this time with exactly
  // one note.
  EXPECT_FALSE(make(bound, device.get()));
  EXPECT_EQ((std::vector<std::string>{"Unable to create new instance of actor variant \"Scarce\", because it "
                                      "requires more resources than are currently available (device instance "
                                      "\"Blocks\", toplevel device instance \"Blocks\")!"}),
            log.texts());
  // Another program counts its own resources.
  EXPECT_TRUE(make(scarce(other.get()), device.get(), other.get()));
  // Leaving the graph frees the resource, and the same request succeeds again.
  graph().removeActor(first);
  EXPECT_TRUE(make(bound, device.get()));
}

} // namespace
