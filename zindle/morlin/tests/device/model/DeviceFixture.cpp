/*
 * Builds the project that the typed-device tests run on and answers questions about its variant
 * registry. SetUp makes the "Arm" type before "Robot", which takes it as its sub-device, and adds
 * the second diagram last. A test then calls addRobot for an instance and uses bound, registered
 * and isRegistered to look at the copies made for the diagrams.
 */
#include "DeviceFixture.h"

#include <iterator>

#include <gtest/gtest.h>

#include "morlin/sdf/model/ActorVariantResourceRequirementContainer.h"

namespace devicetest {

using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;
using morlin::device::model::DeviceType;
using morlin::device::model::DeviceTypeActorVariants;
using morlin::sdf::ActorVariantDescriptor;
using morlin::sdf::ActorVariantDescriptorPtr;

namespace {

// A count of 0 still goes through addRequirement; "Free" is made that way.
ActorVariantDescriptorPtr staticVariant(const std::string& name, const morlin::sdf::ActorTypeId& unitType,
                                        int motors) {
  const ActorVariantDescriptorPtr variant =
      ActorVariantDescriptor::create(nullptr, nullptr, util::XmlString(name), unitType, {}, {}, {});
  morlin::sdf::ActorVariantResourceRequirementContainer requirements;
  requirements.addRequirement(util::XmlString("motor"), motors);
  variant->setResourceRequirements(requirements);
  return variant;
}

} // namespace

void DeviceFixture::SetUp() {
  sdftest::SdfProgramFixture::SetUp();
  armType = DeviceType::create(util::XmlString("Arm"), "/devices", "arm.xml");
  armType->addResourceItem(util::XmlString("motor"), util::XmlString("motor"), 0, 2);
  // One "Grip" takes both motors of the arm, so a single unit uses the arm up.
  armType->addActorVariantDescriptor(staticVariant("Grip", typeId("Test Source"), 2));

  robotType = DeviceType::create(util::XmlString("Robot"), "/devices", "robot.xml");
  robotType->setTopLevel(true);
  robotType->addInputType(floatType, "speed");
  robotType->addOutputType(boolean, "done");
  robotType->addStateVarType(string, "mode");
  robotType->addConfigVarType(int16, "port");
  robotType->addResourceItem(util::XmlString("motor"), util::XmlString("motor"), 0, 3);
  robotType->addActorVariantDescriptor(staticVariant("Drive", typeId("Test Sink"), 2));
  robotType->addActorVariantDescriptor(staticVariant("Free", typeId("Test Pass"), 0));
  // With the arm below it a robot has 3 + 2 = 5 motors, room for two "Drive" units of 2 with one
  // motor left over.
  robotType->addSubdevice(util::XmlString("Arm"), armType, util::XmlString("Arm"));

  second = addProgram("Q");
}

void DeviceFixture::TearDown() {
  // The fixture's own handles go before the base class takes its project down.
  second.reset();
  robotType.reset();
  armType.reset();
  sdftest::SdfProgramFixture::TearDown();
}

DeviceInstancePtr DeviceFixture::addRobot(const std::string& name) {
  const DeviceInstancePtr robot = robotType->createDeviceInstance(project.get(), util::XmlString(name));
  project->addDeviceInstance(robot);
  return robot;
}

// EXPECT_NE lets the test run on, so a missing copy is answered with an empty pointer instead of
// reading the end iterator.
ActorVariantDescriptorPtr DeviceFixture::bound(const DeviceInstancePtr& instance, const std::string& variant,
                                               morlin::sdf::Model* onProgram) const {
  const auto& variants = instance->boundActorVariants();
  const auto found = variants.find(DeviceTypeActorVariants::Key(onProgram, util::XmlString(variant)));
  EXPECT_NE(variants.end(), found) << "no copy of " << variant;
  return found == variants.end() ? ActorVariantDescriptorPtr() : found->second;
}

// Walks the whole id index; tests compare the count before and after a change.
std::size_t DeviceFixture::registered() const {
  const auto& registry = *project->actorVariantRegistry();
  return static_cast<std::size_t>(std::distance(registry.getByIdBegin(), registry.getByIdEnd()));
}

// Asks by id and by the id's text, so both must lead to the same object. An empty pointer answers
// false before its id is read.
bool DeviceFixture::isRegistered(const ActorVariantDescriptorPtr& variant) const {
  return variant && project->actorVariantRegistry()->getType(variant->id()) == variant &&
         project->actorVariantRegistry()->getType(util::XmlString(variant->id().toString())) == variant;
}

std::vector<std::string> DeviceFixture::ids(const DeviceInstance::ActorVariantList& variants) {
  std::vector<std::string> result;
  for (auto it = variants.begin(); it != variants.end(); ++it) {
    result.push_back((*it)->id().toString());
  }
  return result;
}

} // namespace devicetest
