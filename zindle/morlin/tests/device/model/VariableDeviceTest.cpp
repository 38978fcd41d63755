/*
 * Checks how a project's global-variables device turns each supported global variable into a
 * reader and a writer variant and keeps the pair in step with the variable. The tests add, remove
 * and rename variables through the project or the variable itself, then read the device's dynamic
 * variants back by name. Limits and use counts are checked on copies bound to a diagram, `program`
 * or `second`, because a writer is limited per diagram. The last test needs no project and checks
 * the mapping from data type names to unit type names.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/model/ActorVariantIsInUse.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/sdf/model/ActorVariantAttributes.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"

namespace {

using morlin::device::model::DeviceInstance;
using morlin::device::model::DeviceInstancePtr;
using morlin::device::model::DeviceResourcePtr;
using morlin::device::model::VariableDevice;
using morlin::model::GlobalVariable;
using morlin::model::GlobalVariablePtr;
using morlin::sdf::ActorVariantDescriptorPtr;

// The helpers read `device`, so a test calls createDevice() before it looks at variants; adding
// variables works before or after that call.
class VariableDeviceTest : public devicetest::DeviceFixture {
protected:
  void SetUp() override {
    devicetest::DeviceFixture::SetUp();
    // The unit types must be registered before a variable is added: with an empty registry the
    // device adds no variants, as the reporting test below shows. Float and String are enough for
    // the variables whose variants the tests expect.
    for (const char* kind : {"Float", "String"}) {
      addUnitType(std::string("TYK GmbH Global Variable Reader ") + kind, {{}, {"value:int16"}, {}, {}});
      addUnitType(std::string("TYK GmbH Global Variable Writer ") + kind, {{"new_value:int16"}, {}, {}, {}});
    }
  }

  // Adding the variable to the project is what makes the device create the variants. The returned
  // pointer matters, since removal and re-adding go by the object and not by its name.
  GlobalVariablePtr addGlobal(const std::string& name, const morlin::model::TypePtr& type) {
    const GlobalVariablePtr variable =
        GlobalVariable::create(type, morlin::model::VariableType::READ_WRITE, name, project.get());
    // A fatal ASSERT returns without a value, so gtest does not allow it in a function that
    // returns one; a failure is recorded here and the variable is still returned.
    EXPECT_TRUE(project->addGlobalVariable(variable));
    return variable;
  }

  // The cast is unchecked, so it holds once createDevice() has put the project's variables device
  // into `device`.
  VariableDevice& variables() const { return static_cast<VariableDevice&>(*device); }

  // Names come in the container's order, which the tests expect to be alphabetical: "label"
  // precedes "speed" although "speed" is added first.
  std::vector<std::string> variantNames() const {
    std::vector<std::string> names;
    for (auto it = device->getDynamicActorVariantsBegin(); it != device->getDynamicActorVariantsEnd(); ++it) {
      names.push_back(it->first.toStdString());
    }
    return names;
  }

  // Finds the descriptor listed by the device itself, as opposed to bound(), which gives the copy
  // for one diagram. An unknown name gives a null pointer, so callers assert the result before
  // using it.
  ActorVariantDescriptorPtr variant(const std::string& name) const {
    for (auto it = device->getDynamicActorVariantsBegin(); it != device->getDynamicActorVariantsEnd(); ++it) {
      if (it->first.toStdString() == name) {
        return it->second;
      }
    }
    return ActorVariantDescriptorPtr();
  }

  /// The project's own global-variables device, made with the project.
  DeviceInstancePtr createDevice() {
    device = project->variableDevice();
    // A null device fails this check as well, because dynamic_cast of a null pointer yields null.
    EXPECT_TRUE(dynamic_cast<VariableDevice*>(device.get()));
    return device;
  }
};

TEST_F(VariableDeviceTest, ANewProjectsDeviceOffersNothing) {
  // The fixture's project already has a device "Blocks"; this one is "Variables".
  createDevice();
  EXPECT_EQ("Variables", device->instanceName().toStdString());
  EXPECT_FALSE(device->deviceType());
  EXPECT_TRUE(variantNames().empty());
  EXPECT_EQ(device->getInputsBegin(), device->getInputsEnd());
  EXPECT_FALSE(device->connect());
  // It holds a free-resource record per diagram, like every top-level instance.
  EXPECT_TRUE(device->resourceUsage(program.get()));
  EXPECT_TRUE(device->resourceUsage(second.get()));

  // A project whose devices already use the name gets the next free one.
  const DeviceInstancePtr another = VariableDevice::create(project.get());
  EXPECT_EQ("Variables (2)", another->instanceName().toStdString());
}

TEST_F(VariableDeviceTest, EachVariableGetsAReaderAndAWriter) {
  // One variable is added before the device is fetched and one after; both must get their pair, as
  // the device belongs to the project and createDevice() merely looks it up.
  addGlobal("speed", floatType);
  createDevice();
  addGlobal("label", string);
  EXPECT_EQ((std::vector<std::string>{"label reader", "label writer", "speed reader", "speed writer"}),
            variantNames());
  struct Case {
    const char* variant;
    const char* unitType;
    std::size_t requirements;
  };
  // A writer requires one resource, the one that limits it per diagram, while a reader requires
  // none.
  const Case cases[] = {
      {"speed reader", "TYK GmbH Global Variable Reader Float", 0},
      {"speed writer", "TYK GmbH Global Variable Writer Float", 1},
      {"label reader", "TYK GmbH Global Variable Reader String", 0},
      {"label writer", "TYK GmbH Global Variable Writer String", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    const ActorVariantDescriptorPtr found = variant(c.variant);
    ASSERT_TRUE(found);
    EXPECT_EQ(typeId(c.unitType), found->actorTypeId());
    EXPECT_TRUE(
        found->attributes()->getBooleanValue(morlin::sdf::ActorVariantAttributes::DISPLAYNAME, false));
    EXPECT_FALSE(found->allowsRename());
    // The proposed unit name is the variable's name, not the "actor" passed in: "speed writer"
    // starts with "speed", so "speed" is expected, and any other case here expects "label".
    EXPECT_EQ(std::string(c.variant).substr(0, 5) == "speed" ? "speed" : "label", found->actorName("actor"));
    EXPECT_EQ(c.requirements, found->resourceRequirements().size());
    EXPECT_TRUE(bound(device, c.variant, program.get()));
    EXPECT_TRUE(bound(device, c.variant, second.get()));
  }
  // The plug-in view lists them too.
  char** names = nullptr;
  char** types = nullptr;
  int count = 0;
  device->getActorVariants(&names, &types, &count);
  ASSERT_EQ(4, count);
  // The types follow the order of the variant names, so index 0 belongs to "label reader".
  EXPECT_EQ("TYK GmbH Global Variable Reader String", std::string(types[0]));
}

TEST_F(VariableDeviceTest, ADiagramHoldsOneWriterPerVariable) {
  createDevice();
  addGlobal("speed", floatType);
  // Each diagram has its own count. Claiming in `program` takes its count from 1 to 0 and makes a
  // second claim fail, while the count in `second` stays at 1.
  const ActorVariantDescriptorPtr writerP = bound(device, "speed writer", program.get());
  const ActorVariantDescriptorPtr writerQ = bound(device, "speed writer", second.get());
  EXPECT_EQ(1, device->getRemainingQuantity(writerP));
  EXPECT_TRUE(device->claimResources(*writerP));
  EXPECT_EQ(0, device->getRemainingQuantity(writerP));
  EXPECT_FALSE(device->claimResources(*writerP));
  EXPECT_EQ(1, device->getRemainingQuantity(writerQ));
  // Readers are not limited.
  EXPECT_EQ(-1, device->getRemainingQuantity(bound(device, "speed reader", program.get())));
}

TEST_F(VariableDeviceTest, TheUnitFactoryMakesOneWriterUnitPerDiagram) {
  createDevice();
  addGlobal("speed", floatType);
  // Goes through the graph's unit factory with the id of the bound variant, so the claim is made
  // by placing the unit and not by the test.
  const auto place = [&](morlin::sdf::Model* onProgram, const std::string& name) {
    const ActorVariantDescriptorPtr writer = bound(device, "speed writer", onProgram);
    return onProgram->getSDFGraph()->addVertex(writer->actorTypeId(), util::XmlString(name), device.get(),
                                               writer->id());
  };
  EXPECT_TRUE(place(program.get(), "w1"));
  // The name differs from "w1", so the refusal comes from the used-up writer and not from a name
  // clash.
  EXPECT_FALSE(place(program.get(), "w2"));
  EXPECT_TRUE(place(second.get(), "w1"));
  // Two placements succeeded; the refused one must not be counted.
  EXPECT_EQ(2, device->getUseCount());
}

TEST_F(VariableDeviceTest, ARemovedVariableGetsItsVariantsBack) {
  createDevice();
  const GlobalVariablePtr speed = addGlobal("speed", floatType);
  // Variants and resource are fetched before the removal, since afterwards the device no longer
  // lists them and there would be nothing to compare with.
  const ActorVariantDescriptorPtr reader = variant("speed reader");
  const ActorVariantDescriptorPtr writerQ = bound(device, "speed writer", second.get());
  const DeviceResourcePtr resource = variables().writerResources().at(speed);
  ASSERT_TRUE(resource);

  ASSERT_TRUE(project->removeGlobalVariable(speed));
  EXPECT_TRUE(variantNames().empty());
  EXPECT_FALSE(isRegistered(reader));
  EXPECT_EQ(device->getDynamicResourcesBegin(), device->getDynamicResourcesEnd());

  // Undo puts the same object back: the same variants, ids and resource.
  ASSERT_TRUE(project->addGlobalVariable(speed));
  // Pointers are compared, not names: a unit restored by undo refers to the variant by id, so an
  // equal-looking new variant would not do.
  EXPECT_EQ(reader, variant("speed reader"));
  EXPECT_TRUE(isRegistered(reader));
  EXPECT_EQ(writerQ, bound(device, "speed writer", second.get()));
  EXPECT_TRUE(isRegistered(writerQ));
  ASSERT_EQ(1, std::distance(device->getDynamicResourcesBegin(), device->getDynamicResourcesEnd()));
  EXPECT_EQ(resource, device->getDynamicResourcesBegin()->second);
  EXPECT_EQ(1, device->getRemainingQuantity(writerQ));

  // Another variable of the same name is another key: new variants.
  ASSERT_TRUE(project->removeGlobalVariable(speed));
  addGlobal("speed", floatType);
  EXPECT_NE(reader, variant("speed reader"));
}

TEST_F(VariableDeviceTest, AVariableInUseIsRefusedWithBothVariantsInPlace) {
  createDevice();
  const GlobalVariablePtr speed = addGlobal("speed", floatType);
  // A unit uses the writer; the reader is unused.
  device->incrementActorVariantGlobalUseCount(util::XmlString("speed writer"));
  // Both variants have to be checked before either is removed; otherwise the unused reader would
  // already be gone when the writer refuses.
  EXPECT_THROW(variables().removeActorVariants(speed), morlin::ActorVariantIsInUse);
  EXPECT_EQ((std::vector<std::string>{"speed reader", "speed writer"}), variantNames());
  // The project asks the device first: a refused removal keeps the variable in the project.
  EXPECT_THROW(project->removeGlobalVariable(speed), morlin::ActorVariantIsInUse);
  EXPECT_EQ(speed, project->globalVariableByName("speed"));
  EXPECT_EQ((std::vector<std::string>{"speed reader", "speed writer"}), variantNames());
  device->decrementActorVariantGlobalUseCount(util::XmlString("speed writer"));
  // The use moves to the reader, so a refusal is covered from either variant of the pair.
  device->incrementActorVariantGlobalUseCount(util::XmlString("speed reader"));
  EXPECT_THROW(project->removeGlobalVariable(speed), morlin::ActorVariantIsInUse);
  EXPECT_EQ(speed, project->globalVariableByName("speed"));
  device->decrementActorVariantGlobalUseCount(util::XmlString("speed reader"));
  // Both use counts are back at zero, so the same call that threw above now takes the pair away.
  variables().removeActorVariants(speed);
  EXPECT_TRUE(variantNames().empty());
}

TEST_F(VariableDeviceTest, RenamingAVariableRenamesBothVariants) {
  createDevice();
  const GlobalVariablePtr speed = addGlobal("speed", floatType);
  const ActorVariantDescriptorPtr writer = variant("speed writer");
  modeltest::RecordingObserver observer;
  device->registerObserver(morlin::observer::VARIANT_RENAMED, &observer);
  speed->setVarName("velocity");
  EXPECT_EQ((std::vector<std::string>{"velocity reader", "velocity writer"}), variantNames());
  // The descriptor object survives the rename and merely gets a new key and name, so holders of
  // the pointer stay valid.
  EXPECT_EQ(writer, variant("velocity writer"));
  EXPECT_EQ("velocity", writer->actorName("actor"));
  EXPECT_EQ("velocity writer", bound(device, "velocity writer", program.get())->variantName().toStdString());
  // One notification per bound copy of each variant.
  EXPECT_EQ(4u, observer.records().size());
  // The observer is a local variable and the device belongs to the project, so it must be taken
  // off before it goes out of scope.
  device->deregisterObserver(morlin::observer::VARIANT_RENAMED, &observer);
}

TEST_F(VariableDeviceTest, VariablesWithoutReaderAndWriterUnitsAreReported) {
  createDevice();
  modeltest::LogCapture log;
  // The project still accepts a variable of an unsupported type, which addGlobal() checks; it just
  // gets no variants, and the log names both the variable and its type.
  addGlobal("count", int16);
  EXPECT_TRUE(variantNames().empty());
  EXPECT_TRUE(log.contains("\"count\""));
  EXPECT_TRUE(log.contains("\"int16\""));

  // A unit library without the units: reported as well, nothing added.
  morlin::sdf::ActorTypeRegistry::singleton()->clearTypes();
  // Empties the captured text so that the check below can match the second report alone.
  log.clear();
  addGlobal("speed", floatType);
  EXPECT_TRUE(variantNames().empty());
  EXPECT_TRUE(log.contains("TYK GmbH Global Variable Reader Float"));
}

TEST(VariableDeviceTypeIds, EachDataTypeHasItsReaderAndWriter) {
  struct Case {
    const char* dataType;
    const char* reader;
    const char* writer;
  };
  const Case cases[] = {
      {"float", "TYK GmbH Global Variable Reader Float", "TYK GmbH Global Variable Writer Float"},
      {"pose", "TYK GmbH Global Variable Reader Pose", "TYK GmbH Global Variable Writer Pose"},
      {"string", "TYK GmbH Global Variable Reader String", "TYK GmbH Global Variable Writer String"},
      {"floatvector", "TYK GmbH Global Variable Reader FloatVector",
       "TYK GmbH Global Variable Writer FloatVector"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataType);
    util::XmlString reader;
    util::XmlString writer;
    ASSERT_TRUE(VariableDevice::variantTypeIds(util::XmlString(c.dataType), reader, writer));
    EXPECT_EQ(c.reader, reader.toStdString());
    EXPECT_EQ(c.writer, writer.toStdString());
  }
  util::XmlString reader;
  util::XmlString writer;
  // A type without a pair gives false, and the lookup is case-sensitive: "float" is known, "Float"
  // is not.
  EXPECT_FALSE(VariableDevice::variantTypeIds(util::XmlString("int16"), reader, writer));
  EXPECT_FALSE(VariableDevice::variantTypeIds(util::XmlString("Float"), reader, writer));
}

} // namespace
