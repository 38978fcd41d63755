/*
 * Checks a device type by itself, without the registry: its variables, sub-devices, resources and
 * unit variants, and how it is cloned, instantiated and visited. The four kinds of variables share
 * one table of add, get and list functions, so a single loop can put the same check to every kind
 * or pair of kinds. The clone tests compare pointers as well as values, since that is what tells a
 * copied part from a shared one. Small helpers turn the iterators of a type into lists of names,
 * which makes order part of what is compared.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "morlin/device/gen/DeviceTypeVisitor.h"
#include "morlin/device/gen/NoDeviceTypeVisitor.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "tessil/Exception.h"
#include "tessil/gen/Generator.h"
#include "tessil/pluginloader/PluginInfo.h"

namespace {

using namespace morlin::device::model;
using morlin::model::VariableTypePtr;
using morlin::sdf::ActorVariantDescriptor;
using morlin::sdf::ActorVariantDescriptorPtr;

// std::function can hold a pointer to a member function and calls it on the first argument, so
// &DeviceType::addInputType fits this signature without a wrapper.
typedef std::function<VariableTypePtr(DeviceType&, const morlin::model::TypePtr&, const std::string&)>
    AddVariable;
typedef std::function<VariableTypePtr(const DeviceType&, const std::string&)> GetVariable;

/// The four kinds of variables with their add and get members and their declaration order.
struct Kind {
  // Labels failures and also supplies variable names: the clone order test uses the first two
  // letters, so these have to differ between the kinds. They are "in", "ou", "st" and "co".
  const char* name;
  AddVariable add;
  GetVariable get;
  std::function<std::vector<std::string>(const DeviceType&)> names;
};

// `begin` and `end` are pointers to member functions of the type, called through .* on the given
// object. The list follows the order of that iteration.
template <class Begin, class End>
std::vector<std::string> namesOf(const DeviceType& type, Begin begin, End end) {
  std::vector<std::string> result;
  for (auto it = (type.*begin)(); it != (type.*end)(); ++it) {
    result.push_back(DeviceType::VariableTypeContainer::variableTypeFromIterator(it)->getVarName());
  }
  return result;
}

const std::vector<Kind>& kinds() {
  // Built once and returned by reference. The uniqueness test compares addresses of its entries,
  // which would not match if every call gave out a new table.
  static const std::vector<Kind> all = {
      {"input", &DeviceType::addInputType, &DeviceType::getInputType,
       [](const DeviceType& t) {
         return namesOf(t, &DeviceType::inputTypesBegin, &DeviceType::inputTypesEnd);
       }},
      {"output", &DeviceType::addOutputType, &DeviceType::getOutputType,
       [](const DeviceType& t) {
         return namesOf(t, &DeviceType::outputTypesBegin, &DeviceType::outputTypesEnd);
       }},
      {"state variable", &DeviceType::addStateVarType, &DeviceType::getStateVarType,
       [](const DeviceType& t) {
         return namesOf(t, &DeviceType::stateVarTypesBegin, &DeviceType::stateVarTypesEnd);
       }},
      {"configuration variable", &DeviceType::addConfigVarType, &DeviceType::getConfigVarType,
       [](const DeviceType& t) {
         return namesOf(t, &DeviceType::configVarTypesBegin, &DeviceType::configVarTypesEnd);
       }},
  };
  return all;
}

std::vector<std::string> subdeviceNames(const DeviceType& type) {
  std::vector<std::string> result;
  // The in-order iterators follow the order of addition, not the names.
  for (auto it = type.subdevices().beginInOrder(); it != type.subdevices().endInOrder(); ++it) {
    result.push_back(DeviceTypeSubdevices::instanceNameFromIterator(it).toStdString());
  }
  return result;
}

// The variants made here belong to no program, so a device type files them under the key (nullptr,
// name). Two with the same name therefore share a key.
ActorVariantDescriptorPtr variant(const char* name) {
  return ActorVariantDescriptor::create(
      nullptr, nullptr, name, morlin::sdf::ActorTypeId(), ActorVariantDescriptor::VarNameToValueContainer(),
      ActorVariantDescriptor::VarNameToValueContainer(), morlin::sdf::ActorTypeSpecializationDescriptorPtr());
}

class DeviceTypeTest : public modeltest::ValuesCatalogueTest {};

TEST_F(DeviceTypeTest, StartsEmpty) {
  const DeviceTypePtr robot = DeviceType::create("Robot", "/devices/robots", "robot.xml");
  const DeviceTypePtr other = DeviceType::create("Robot", "", "");
  EXPECT_EQ("Robot", robot->getXmlId().toStdString());
  // Two types with the same XML id are still told apart by their ids.
  EXPECT_NE(robot->getId(), other->getId());
  EXPECT_EQ("/devices/robots", robot->path().string());
  EXPECT_EQ("robot.xml", robot->fileName().string());
  EXPECT_FALSE(robot->topLevel());
  EXPECT_FALSE(robot->autoConnect());
  EXPECT_FALSE(robot->hidden());
  EXPECT_FALSE(robot->serializeInProject());
  EXPECT_FALSE(robot->getPluginInfo());
  EXPECT_TRUE(robot->resources().empty());
  EXPECT_TRUE(robot->subdevices().empty());
  EXPECT_TRUE(robot->requirements().empty());
  EXPECT_TRUE(robot->actorVariants().empty());
  for (const Kind& kind : kinds()) {
    EXPECT_TRUE(kind.names(*robot).empty()) << kind.name;
  }
}

TEST_F(DeviceTypeTest, VariableNamesAreUniqueAcrossTheFourKinds) {
  for (const Kind& first : kinds()) {
    // Runs through all 4 x 4 = 16 pairs, including a kind with itself. Each pair gets a new type,
    // so a name taken in one round cannot affect the next.
    for (const Kind& second : kinds()) {
      SCOPED_TRACE(std::string(first.name) + " then " + second.name);
      const DeviceTypePtr type = DeviceType::create("Robot", "", "");
      const VariableTypePtr speed = first.add(*type, int16, "speed");
      ASSERT_TRUE(speed);
      EXPECT_EQ("speed", speed->getVarName());
      EXPECT_EQ(int16, speed->getType());
      EXPECT_EQ(speed, first.get(*type, "speed"));
      EXPECT_TRUE(type->hasVariableType("speed"));
      // A taken name is answered with null and not with an exception. The different data type
      // shows whether the first variable was overwritten: it must still be int16 afterwards.
      EXPECT_FALSE(second.add(*type, floatType, "speed"));
      EXPECT_EQ(speed, first.get(*type, "speed"));
      EXPECT_EQ(int16, first.get(*type, "speed")->getType());
      for (const Kind& kind : kinds()) {
        // Comparing addresses finds the kind that got the variable: it lists one name and the
        // other three list none.
        EXPECT_EQ(&kind == &first ? 1u : 0u, kind.names(*type).size()) << kind.name;
      }
    }
  }
}

TEST_F(DeviceTypeTest, GettersAnswerOnlyTheirKind) {
  const DeviceTypePtr type = DeviceType::create("Robot", "", "");
  type->addInputType(int16, "in");
  EXPECT_TRUE(type->getInputType("in"));
  EXPECT_FALSE(type->getOutputType("in"));
  EXPECT_FALSE(type->getStateVarType("in"));
  EXPECT_FALSE(type->getConfigVarType("in"));
  EXPECT_FALSE(type->getInputType("out"));
  // Unlike the getters, this asks across the kinds, so false means that no kind has the name.
  EXPECT_FALSE(type->hasVariableType("out"));
}

TEST_F(DeviceTypeTest, DeclarationOrderIsKeptAndTheCloneListsByName) {
  const DeviceTypePtr type = DeviceType::create("Robot", "", "");
  for (const Kind& kind : kinds()) {
    // For "input" this gives "in" and the names "inb" and "ina". The prefix is needed because all
    // kinds are added to the same type, where names must be unique.
    const std::string prefix = std::string(kind.name).substr(0, 2);
    // Added as b and then a, so that the order of declaration differs from the order by name.
    kind.add(*type, int16, prefix + "b");
    kind.add(*type, int16, prefix + "a");
    EXPECT_EQ((std::vector<std::string>{prefix + "b", prefix + "a"}), kind.names(*type)) << kind.name;
  }
  const DeviceTypePtr copy = type->clone();
  for (const Kind& kind : kinds()) {
    const std::string prefix = std::string(kind.name).substr(0, 2);
    EXPECT_EQ((std::vector<std::string>{prefix + "a", prefix + "b"}), kind.names(*copy)) << kind.name;
    EXPECT_NE(kind.get(*type, prefix + "a"), kind.get(*copy, prefix + "a"));
  }
}

TEST_F(DeviceTypeTest, CloneCopiesDeeplyAndSharesTheUnitVariants) {
  const DeviceTypePtr wheel = DeviceType::create("Wheel", "/devices", "robot.xml");
  // The wheel gets a resource and a variable of its own, so that the test can see whether the copy
  // goes below the first level.
  wheel->addResourceItem("motor", "left", 4, 1);
  wheel->addOutputType(floatType, "rpm");
  const DeviceTypePtr robot = DeviceType::create("Robot", "/devices", "robot.xml");
  robot->setTopLevel(true);
  robot->setAutoConnect(true);
  robot->setHidden(true);
  robot->addStateVarType(string, "label")->addInitialValue(string, "hello");
  robot->addResourceItem("led", "front", 7, 3);
  robot->addSubdevice("Wheel", wheel, "leftWheel");
  robot->addRequirement("spec", "motor", 2);
  const ActorVariantDescriptorPtr drive = variant("Drive");
  robot->addActorVariantDescriptor(drive);
  const boost::shared_ptr<util::PluginInfo> plugins = util::PluginInfo::create();
  plugins->setPluginLibraryName("simulation", "robotsim");
  robot->setPluginInfo(plugins);
  morlin::model::GuiInfo gui;
  gui.setName("A robot");
  robot->setGuiInfo(gui);

  // The new name applies to the outer type only; the copied wheel below is still called "Wheel".
  const DeviceTypePtr copy = robot->clone("Robot2");
  EXPECT_EQ("Robot2", copy->getXmlId().toStdString());
  EXPECT_EQ("Robot", robot->getXmlId().toStdString());
  EXPECT_NE(robot->getId(), copy->getId());
  EXPECT_EQ(robot->path(), copy->path());
  EXPECT_EQ(robot->fileName(), copy->fileName());
  EXPECT_TRUE(copy->topLevel());
  EXPECT_TRUE(copy->autoConnect());
  EXPECT_TRUE(copy->hidden());

  ASSERT_EQ(1u, copy->resources().size());
  const DeviceResourcePtr led = copy->resources().front();
  // A different pointer with equal contents, checked below, means that the clone has its own
  // resource object.
  EXPECT_NE(robot->resources().front(), led);
  EXPECT_EQ("led", led->className().toStdString());
  EXPECT_EQ("front", led->name().toStdString());
  EXPECT_EQ(7, led->address());
  EXPECT_EQ(3, led->quantity());

  const VariableTypePtr label = copy->getStateVarType("label");
  ASSERT_TRUE(label);
  EXPECT_NE(robot->getStateVarType("label"), label);
  EXPECT_EQ("hello", label->getInitialValue().toString());

  ASSERT_EQ(1u, copy->subdevices().size());
  const auto entry = copy->subdevices().beginInOrder();
  const DeviceTypePtr wheelCopy = DeviceTypeSubdevices::subdeviceTypeFromIterator(entry);
  ASSERT_TRUE(wheelCopy);
  EXPECT_NE(wheel, wheelCopy);
  // The sub-device is cloned as a type in its own right and so receives a new id too.
  EXPECT_NE(wheel->getId(), wheelCopy->getId());
  EXPECT_EQ("Wheel", wheelCopy->getXmlId().toStdString());
  EXPECT_EQ("Wheel", DeviceTypeSubdevices::subdeviceIdFromIterator(entry).toStdString());
  EXPECT_EQ("leftWheel", DeviceTypeSubdevices::instanceNameFromIterator(entry).toStdString());
  EXPECT_TRUE(wheelCopy->getOutputType("rpm"));
  EXPECT_NE(wheel->getOutputType("rpm"), wheelCopy->getOutputType("rpm"));
  EXPECT_EQ(1u, wheelCopy->resources().size());

  // Compared by value, which does not show whether anything is shared.
  EXPECT_EQ(robot->requirements(), copy->requirements());
  ASSERT_EQ(1u, copy->actorVariants().size());
  // Here the same pointer is expected: the descriptor is shared, in contrast to the resources,
  // variables, sub-devices and plugin info.
  EXPECT_EQ(drive, DeviceTypeActorVariants::actorVariantDescriptorFromIterator(
                       copy->actorVariants().beginInOrder()));

  ASSERT_TRUE(copy->getPluginInfo());
  // The plugin info must be a separate object, or the library set on the copy at the end would
  // show up in the source.
  EXPECT_NE(plugins, copy->getPluginInfo());
  EXPECT_EQ("robotsim", copy->getPluginInfo()->getPluginLibraryName("simulation").toStdString());
  EXPECT_EQ("A robot", copy->guiInfo().name().toStdString());

  // The clone is a copy, not a view: changing it leaves the source alone.
  copy->addInputType(int16, "extra");
  copy->getPluginInfo()->setPluginLibraryName("dialog", "robotdialog");
  EXPECT_FALSE(robot->getInputType("extra"));
  EXPECT_TRUE(robot->getPluginInfo()->getPluginLibraryName("dialog").toStdString().empty());
}

TEST_F(DeviceTypeTest, CloningAnUnresolvedSubdeviceIsAClearError) {
  const DeviceTypePtr robot = DeviceType::create("Robot", "", "");
  // A null type is accepted when the entry is added; the trouble shows only when the type is
  // cloned.
  robot->addSubdevice("Camera", DeviceTypePtr(), "eye");
  try {
    robot->clone();
    // Reached only if clone() did not throw. FAIL() records the failure and returns from the test.
    FAIL() << "cloned an unresolved reference";
  } catch (const util::Exception& e) {
    EXPECT_EQ("Cannot copy device type \"Robot\": its subdevice \"eye\" refers to the unresolved device type "
              "\"Camera\".",
              std::string(e.what()));
  }
  // Deeper down as well.
  const DeviceTypePtr body = DeviceType::create("Body", "", "");
  // The body's own entry is resolved, but cloning goes down into robot and meets the open "eye"
  // there.
  body->addSubdevice("Robot", robot, "robot");
  EXPECT_THROW(body->clone("Body2"), util::Exception);
}

TEST_F(DeviceTypeTest, IsGenericOnlyForGeneric) {
  // The id has to match exactly: other capitals or a trailing blank make it a different one.
  const std::pair<const char*, bool> cases[] = {{"Generic", true},   {"generic", false}, {"GENERIC", false},
                                                {"Generic ", false}, {"", false},        {"Robot", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.second, DeviceType::create(c.first, "", "")->isGeneric()) << c.first;
  }
  // The answer follows the clone's new id and is not carried over from the source, as the two
  // directions show.
  EXPECT_FALSE(DeviceType::create("Generic", "", "")->clone("Generic2")->isGeneric());
  EXPECT_TRUE(DeviceType::create("Robot", "", "")->clone("Generic")->isGeneric());
}

TEST_F(DeviceTypeTest, SubdevicesKeepTheirPlaceWhenReplaced) {
  const DeviceTypePtr robot = DeviceType::create("Robot", "", "");
  const DeviceTypePtr wheel = DeviceType::create("Wheel", "", "");
  robot->addSubdevice("Wheel", DeviceTypePtr(), "right");
  robot->addSubdevice("Wheel", wheel, "left");
  robot->addSubdevice("Camera", DeviceTypePtr(), "eye");
  // "right" exists already, so its type id and type are exchanged in place. It stays first and
  // does not move behind "eye".
  robot->addSubdevice("Wheel2", wheel, "right");
  EXPECT_EQ((std::vector<std::string>{"right", "left", "eye"}), subdeviceNames(*robot));
  const auto right = robot->subdevices().find("right");
  EXPECT_EQ(wheel, DeviceTypeSubdevices::subdeviceTypeFromIterator(right));
  EXPECT_EQ("Wheel2", DeviceTypeSubdevices::subdeviceIdFromIterator(right).toStdString());
  robot->removeSubdevice("left");
  // Removing a name that is not there does nothing.
  robot->removeSubdevice("absent");
  EXPECT_EQ((std::vector<std::string>{"right", "eye"}), subdeviceNames(*robot));
}

TEST_F(DeviceTypeTest, UnitVariantsAreKeyedByProgramAndName) {
  const DeviceTypePtr robot = DeviceType::create("Robot", "", "");
  const ActorVariantDescriptorPtr first = variant("Drive");
  robot->addActorVariantDescriptor(first);
  robot->addActorVariantDescriptor(variant("Blink"));
  const ActorVariantDescriptorPtr second = variant("Drive");
  // Has the same key as `first`, no program and "Drive", so it takes that entry over and keeps its
  // place ahead of "Blink".
  robot->addActorVariantDescriptor(second);
  std::vector<std::string> names;
  for (auto it = robot->actorVariants().beginInOrder(); it != robot->actorVariants().endInOrder(); ++it) {
    names.push_back(DeviceTypeActorVariants::variantNameFromIterator(it).toStdString());
  }
  EXPECT_EQ((std::vector<std::string>{"Drive", "Blink"}), names);
  EXPECT_EQ(second, DeviceTypeActorVariants::actorVariantDescriptorFromIterator(
                        robot->actorVariants().find(DeviceTypeActorVariants::Key(nullptr, "Drive"))));
  // A null descriptor is refused with an exception, whereas addSubdevice takes a null type as an
  // open reference.
  EXPECT_THROW(robot->addActorVariantDescriptor(ActorVariantDescriptorPtr()), std::invalid_argument);
}

TEST_F(DeviceTypeTest, ResourcesAreAppendedAsGiven) {
  const DeviceTypePtr robot = DeviceType::create("Robot", "", "");
  robot->addResourceItem("motor", "left", 1, 1);
  robot->addResourceItem("led", "front", 0, 2);
  // The same class and name as the first item still makes a third entry, with its own address and
  // quantity.
  robot->addResourceItem("motor", "left", 3, 4);
  ASSERT_EQ(3u, robot->resources().size());
  EXPECT_EQ("led", DeviceResourceContainer::deviceResourceFromIterator(robot->resources().begin() + 1)
                       ->className()
                       .toStdString());
  EXPECT_EQ(4, robot->resources().back()->quantity());
}

TEST_F(DeviceTypeTest, CreatesTopLevelInstances) {
  // The instance is given a raw pointer, so the project is held here for the whole test. Being
  // declared first, it is also released last.
  const morlin::model::ProjectPtr project = morlin::model::Project::create();
  const DeviceTypePtr robot = DeviceType::create("Robot", "", "");
  const DeviceInstancePtr instance = robot->createDeviceInstance(project.get(), "Robbie");
  ASSERT_TRUE(instance);
  EXPECT_EQ(robot, instance->deviceType());
  EXPECT_EQ(project.get(), instance->getProject());
  EXPECT_EQ("Robbie", instance->instanceName().toStdString());
  EXPECT_EQ(nullptr, instance->getParentDeviceInstance());
}

/// Records which visit each accepting object made.
class RecordingVisitor : public tessil::gen::Generator, public morlin::device::gen::DeviceTypeVisitor {
public:
  void visitDeviceType(DeviceTypePtr type) override {
    visits.push_back("type " + type->getXmlId().toStdString());
  }
  void visitDeviceTypeSubdevices(DeviceTypeSubdevices& subdevices) override {
    visits.push_back("subdevices " + std::to_string(subdevices.size()));
  }
  void visitDeviceTypeActorVariants(DeviceTypeActorVariants& variants) override {
    visits.push_back("variants " + std::to_string(variants.size()));
  }
  std::vector<std::string> visits;
};

TEST_F(DeviceTypeTest, AcceptsOnlyDeviceTypeVisitors) {
  const DeviceTypePtr robot = DeviceType::create("Robot", "", "");
  robot->addSubdevice("Wheel", DeviceTypePtr(), "left");
  // This object is a Generator, which acceptGenerator takes, and also a DeviceTypeVisitor, which
  // receives the visit. The plain generator further down lacks the second part.
  RecordingVisitor visitor;
  robot->acceptGenerator(visitor);
  robot->subdevices().acceptGenerator(visitor);
  robot->actorVariants().acceptGenerator(visitor);
  // Each accept leads to one visit. The type does not hand the visitor on to its sub-devices or
  // variants, or their entries would appear twice.
  EXPECT_EQ((std::vector<std::string>{"type Robot", "subdevices 1", "variants 0"}), visitor.visits);

  tessil::gen::Generator other;
  // The calls are kept as functions so that each runs in its own try block below, and an exception
  // from one does not keep the others from being checked.
  const std::vector<std::function<void()>> accepts = {[&] { robot->acceptGenerator(other); },
                                                      [&] { robot->subdevices().acceptGenerator(other); },
                                                      [&] { robot->actorVariants().acceptGenerator(other); }};
  for (const auto& accept : accepts) {
    try {
      accept();
      FAIL() << "accepted a generator that is no device type visitor";
    } catch (const morlin::device::gen::NoDeviceTypeVisitor& e) {
      EXPECT_EQ("Generator is not a DeviceTypeVisitor!", std::string(e.what()));
    }
  }
}

} // namespace
