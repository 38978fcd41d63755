// Unit variants: their registry, binding, requirements, counting the units in a diagram, and
// the unit factory's checks.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../SdfProgramFixture.h"
#include "morlin/sdf/model/ActorFactory.h"
#include "morlin/sdf/model/ActorVariantAttributes.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/ActorVariantResourceRequirementContainer.h"

namespace {

using morlin::sdf::ActorPtr;
using morlin::sdf::ActorVariantDescriptor;
using morlin::sdf::ActorVariantDescriptorPtr;
using morlin::sdf::ActorVariantRegistry;
using tyk::core::variant::Variant;

// Exercises variant descriptors together with the project's registry and the unit factory, all on
// the program and device that the fixture sets up. A descriptor made for a device instance enters
// the registry under its id, and both look-ups and the factory start from there. Binding makes a
// second descriptor with its own id that still shares the attributes of the first. The unit count
// of a descriptor follows the graph as units are added, removed and added again.
class ActorVariantDescriptorTest : public sdftest::SdfProgramFixture {
protected:
  ActorVariantRegistry& registry() const { return *project->actorVariantRegistry(); }
};

TEST_F(ActorVariantDescriptorTest, VariantsOfADeviceInstanceAreRegisteredUnderTheirId) {
  const ActorVariantDescriptorPtr variant = addVariant("Test Pass", "Pass");
  EXPECT_EQ(variant, registry().getType(variant->id()));
  // The text form of the id is a second key to the same descriptor.
  EXPECT_EQ(variant, registry().getType(util::XmlString(variant->id().toString())));
  // Without a device instance there is no registry to enter, so the look-up by this id stays empty
  // although the descriptor exists.
  const ActorVariantDescriptorPtr unbound = ActorVariantDescriptor::create(
      nullptr, nullptr, util::XmlString("Static"), typeId("Test Pass"), {}, {}, {});
  EXPECT_FALSE(registry().getType(unbound->id()));
  EXPECT_EQ(typeId("Test Pass"), variant->actorType()->getId());
  EXPECT_EQ(0, variant->numberOfInstances());
}

TEST_F(ActorVariantDescriptorTest, GetAvdFindsTheLowestMatchingId) {
  const ActorVariantDescriptorPtr first = addVariant("Test Pass", "One");
  const ActorVariantDescriptorPtr second = addVariant("Test Pass", "Two");
  const auto other = addProgram("Q");
  // Same type and name as the first variant but in another program, so a look-up that ignored the
  // program could mix the two up.
  addVariant("Test Pass", "One", {}, {}, {}, other.get());
  // An empty name matches any name. Both "One" and "Two" qualify here, and the one created first
  // wins because its id is lower.
  EXPECT_EQ(first, registry().getAVD(program, typeId("Test Pass"), util::XmlString(""), device.get()));
  EXPECT_EQ(second, registry().getAVD(program, typeId("Test Pass"), util::XmlString("Two"), device.get()));
  EXPECT_FALSE(registry().getAVD(program, typeId("Test Sink"), util::XmlString(""), device.get()));
  // A null device is compared like any other, so variants of the real device do not match it.
  EXPECT_FALSE(registry().getAVD(program, typeId("Test Pass"), util::XmlString("One"), nullptr));
  EXPECT_NE(first, registry().getAVD(other, typeId("Test Pass"), util::XmlString("One"), device.get()));
}

TEST_F(ActorVariantDescriptorTest, BoundCopySharesAttributesButCopiesTheRest) {
  // Made with a device but no program, which is the unbound state that binding starts from.
  const ActorVariantDescriptorPtr variant =
      ActorVariantDescriptor::create(nullptr, device.get(), util::XmlString("Motor"), typeId("Test Pass"),
                                     {{"in", util::XmlString("3")}}, {}, {});
  morlin::sdf::ActorVariantResourceRequirementContainer requirements;
  requirements.addRequirement(util::XmlString("pwm"), 1);
  variant->setResourceRequirements(requirements);
  const ActorVariantDescriptorPtr bound =
      ActorVariantDescriptor::createBoundDescriptor(variant, program.get(), device.get());
  EXPECT_NE(variant->id(), bound->id());
  EXPECT_EQ(program.get(), bound->sdfModel());
  EXPECT_EQ(util::XmlString("Motor"), bound->variantName());
  EXPECT_EQ(variant->inConnectorPresets(), bound->inConnectorPresets());
  EXPECT_EQ(1u, bound->resourceRequirements().size());

  // Changing the original after binding shows what is shared: the new actor name appears in the
  // bound copy, while the second requirement does not and its count stays at 1.
  variant->attributes()->setValue(morlin::sdf::ActorVariantAttributes::ACTORNAME, "m");
  requirements.addRequirement(util::XmlString("pwm"), 2);
  variant->setResourceRequirements(requirements);
  EXPECT_EQ("m", bound->actorName(""));
  EXPECT_EQ(1u, bound->resourceRequirements().size());
  // Binding needs a program, and a null one throws instead of giving an unbound copy.
  EXPECT_THROW(ActorVariantDescriptor::createBoundDescriptor(variant, nullptr, device.get()),
               std::invalid_argument);
}

TEST_F(ActorVariantDescriptorTest, RequirementsKeepOnlyPositiveQuantities) {
  morlin::sdf::ActorVariantResourceRequirementContainer requirements;
  // Quantities of 0 and -2 are dropped without an entry, so only the three positive calls below
  // leave a trace.
  requirements.addRequirement(util::XmlString("b"), 0);
  requirements.addRequirement(util::XmlString("b"), -2);
  requirements.addRequirement(util::XmlString("b"), 2);
  requirements.addRequirement(util::XmlString("a"), 1);
  requirements.addRequirement(util::XmlString("b"), 1);
  std::vector<std::string> kept;
  for (auto it = requirements.begin(); it != requirements.end(); ++it) {
    kept.push_back(
        morlin::sdf::ActorVariantResourceRequirementContainer::resourceNameFromIterator(it).toStdString() +
        "=" +
        std::to_string(morlin::sdf::ActorVariantResourceRequirementContainer::quantityFromIterator(it)));
  }
  // Entries come out sorted by name, and equal names keep their order of adding. They are not
  // summed either: "b" stays as 2 and 1, not 3.
  EXPECT_EQ((std::vector<std::string>{"a=1", "b=2", "b=1"}), kept);
}

TEST_F(ActorVariantDescriptorTest, CountsTheUnitsInTheGraph) {
  const ActorVariantDescriptorPtr variant = defaultVariant("Test Pass");
  const ActorPtr a = addUnit("Test Pass", "A");
  const ActorPtr b = addUnit("Test Pass", "B");
  EXPECT_EQ(2, variant->numberOfInstances());
  graph().removeActor(a);
  EXPECT_EQ(1, variant->numberOfInstances());
  // The same unit object returns to the graph, and the count must rise from 1 to 2 again.
  graph().addActor(a); // as after an undo
  EXPECT_EQ(2, variant->numberOfInstances());
  graph().removeActor(a);
  graph().removeActor(b);
  // A removal notice repeated for a unit that has already gone must not push the count below 0.
  variant->on_notify(morlin::observer::GRAPH_ELEMENT_REMOVED, b.get(), Variant(b));
  EXPECT_EQ(0, variant->numberOfInstances());
  // Edges are no units.
  const ActorPtr c = addUnit("Test Pass", "C");
  // The source unit belongs to another type and the edge is no unit, so only "C" counts for this
  // variant.
  connect(addUnit("Test Source", "S"), "out", c, "in");
  EXPECT_EQ(1, variant->numberOfInstances());
}

TEST_F(ActorVariantDescriptorTest, FactoryBuildsOnlyFromAProvidedRegisteredVariant) {
  const ActorVariantDescriptorPtr variant = defaultVariant("Test Pass");
  // The second device belongs to the project too, so the refusal further down comes from the
  // variant being registered for a different device.
  const auto otherDevice =
      morlin::device::model::DeviceInstance::create({}, project.get(), util::XmlString("Other"), nullptr);
  project->addDeviceInstance(otherDevice);
  morlin::sdf::ActorFactory& factory = morlin::sdf::ActorFactory::singleton();
  const auto graphPtr = program->getSDFGraph();
  modeltest::LogCapture log;

  EXPECT_TRUE(
      factory.create(graphPtr, typeId("Test Pass"), util::XmlString("A"), device.get(), variant->id()));
  EXPECT_TRUE(
      factory.create(graphPtr, typeId("Test Pass"), util::XmlString("B"), device.get(), variant->id()));
  EXPECT_FALSE(factory.create(graphPtr, typeId("Nope"), util::XmlString("C"), device.get(), variant->id()));
  // A default-constructed id names no registered variant, so nothing is built.
  EXPECT_FALSE(factory.create(graphPtr, typeId("Test Pass"), util::XmlString("C"), device.get(),
                              morlin::sdf::Actor::VariantId()));
  EXPECT_FALSE(
      factory.create(graphPtr, typeId("Test Pass"), util::XmlString("C"), otherDevice.get(), variant->id()));
  // Refusals are silent: the three failed calls return an empty pointer and log nothing.
  EXPECT_TRUE(log.texts().empty());
  // The graph passes an empty answer on and adds nothing.
  EXPECT_FALSE(
      graph().addVertex(typeId("Test Pass"), util::XmlString("C"), otherDevice.get(), variant->id()));
  // Units "A" and "B" were built by the factory but never inserted, since adding to the graph is a
  // separate step.
  EXPECT_TRUE(graph().isEmpty());
}

} // namespace
