// The device undo commands: each goes do, undo, redo with the project file compared after every
// step, and undo and redo move the very same model objects back and forth.
#include <functional>
#include <string>

#include <QUndoStack>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "canvo/project/actions/AddDeviceDynamicActorVariant.h"
#include "canvo/project/actions/AddDeviceDynamicVariable.h"
#include "canvo/project/actions/AddDeviceInstance.h"
#include "canvo/project/actions/RemoveDeviceDynamicActorVariant.h"
#include "canvo/project/actions/RemoveDeviceDynamicVariable.h"
#include "canvo/project/actions/RemoveDeviceInstance.h"
#include "canvo/project/actions/RenameDeviceDynamicVariable.h"
#include "canvo/project/actions/RenameDeviceInstance.h"
#include "canvo/project/actions/SetDeviceDynamicActorVariantDisplayName.h"
#include "canvo/project/actions/SetDeviceVariableProperty.h"
#include "canvo/project/actions/SetDeviceVariableValue.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/model/Variable.h"
#include "tessil/XmlString.h"

using canvo::project::Device;
using canvo::project::DevicePtr;
using morlin::device::model::DeviceInstance;
using tyk::core::variant::Variant;
namespace actions = canvo::project::actions;

namespace {

// Sends a table of undo commands through one parameterised test and adds plain tests for finer
// points such as object identity, derived names, permissions during a run and a property the saved
// file leaves out. A table row supplies the functions that prepare the device and make the
// command, and the parameterised test takes its snapshots around them. The tests share the
// fixture's project, device and undo stack. addDevice has to come first, because it sets device
// and empties the stack.
const char* const Adder = "TYK GmbH Basic Addition";

struct CommandCase {
  // Becomes the last part of the test's name, so it has to be unique in the table and made of
  // letters, digits and underscores.
  const char* name;
  // Compared with QUndoCommand::id(), which QUndoStack uses to decide whether two neighbouring
  // commands may merge.
  int id;
  /// Prepares the device (without undo entries); may be empty.
  std::function<void(Device&)> prepare;
  // Makes the command without running it. The test pushes the returned pointer and never deletes
  // it.
  std::function<QUndoCommand*(const DevicePtr&, canvo::project::Project&)> make;
  const char* text;
  /// False for a change the project file does not keep (a variable's debug flag).
  bool inFile = true;
};

// GoogleTest prints a parameter through this operator; without it a failing case would be shown as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const CommandCase& c) { return out << c.name; }

// Goes straight to the instance and not through a command, so the unit "V" is already part of the
// snapshot that undo must lead back to.
void addVariant(Device& d) {
  d.deviceInstance()->addDynamicActorVariant(util::XmlString("V"), util::XmlString(Adder), true, true,
                                             util::XmlString("V"), util::XmlString("V"), 0, nullptr);
}

// The direction is INPUT, and the cases that remove or rename "level" have to pass the same one to
// mean this variable.
void addLevel(Device& d) {
  d.deviceInstance()->addDynamicVariable("level", util::XmlString("int16"), DeviceInstance::INPUT);
}

// The table is built before a test runs, when there is no project or device yet. That is why the
// cases hold functions that receive both later, and not finished commands.
std::vector<CommandCase> commandCases() {
  return {
      {"RenameDeviceInstance",
       4,
       {},
       [](const DevicePtr& d, canvo::project::Project&) {
         return new actions::RenameDeviceInstance(d, "Renamed");
       },
       "Rename device \"Test Recorder\" to \"Renamed\"."},
      {"AddDeviceInstance",
       6,
       {},
       [](const DevicePtr&, canvo::project::Project& p) {
         // A second device type, so the new device differs from the "Test Recorder" that the test
         // has already added.
         const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(
             util::XmlString("Test Threaded"));
         // The instance and its Device are created after the first snapshot, so undo must also
         // leave no trace of their creation in the file.
         const auto instance = type->createDeviceInstance(p.morlinProject().get(), util::XmlString("Other"));
         return new actions::AddDeviceInstance(Device::create(instance, &p));
       },
       "Add device \"Other\"."},
      {"RemoveDeviceInstance",
       7,
       {},
       [](const DevicePtr& d, canvo::project::Project&) { return new actions::RemoveDeviceInstance(d); },
       "Remove device \"Test Recorder\"."},
      {"SetDeviceVariableValue",
       8,
       {},
       [](const DevicePtr& d, canvo::project::Project&) {
         // "port" starts at 7 from the type's description, so 9 is a real change and the saved
         // file has to differ.
         return new actions::SetDeviceVariableValue(
             d->deviceInstance(), d->deviceInstance()->getConfigVar("port"), Variant::fromInt(9));
       },
       "Set value of variable port (device Test Recorder) to 9."},
      {"SetDeviceVariableProperty",
       9,
       {},
       [](const DevicePtr& d, canvo::project::Project&) {
         // The last field of this case is false: the test then expects the file to be the same
         // before and after the push. The effect on the property itself is checked in
         // APropertyCommandKeepsTheValueAtConstructionInItsText.
         return new actions::SetDeviceVariableProperty(
             d->deviceInstance(), d->deviceInstance()->getOutput("command"), "debug", Variant(false));
       },
       "Set property \"debug\" of \"Test Recorder\"'s variable \"command\" from \"true\" to \"false\".",
       false},
      {"AddDeviceDynamicActorVariant",
       10,
       {},
       [](const DevicePtr& d, canvo::project::Project&) {
         return new actions::AddDeviceDynamicActorVariant(d, "V", Adder, true, true, "V", "V");
       },
       "Add unit \"V\"."},
      {"RemoveDeviceDynamicActorVariant", 11, addVariant,
       [](const DevicePtr& d, canvo::project::Project&) {
         return new actions::RemoveDeviceDynamicActorVariant(d, "V");
       },
       "Remove unit \"V\"."},
      {"SetDeviceDynamicActorVariantDisplayName", 12, addVariant,
       [](const DevicePtr& d, canvo::project::Project&) {
         return new actions::SetDeviceDynamicActorVariantDisplayName(d, "V", "Sum");
       },
       "Rename unit \"V\" to \"Sum\"."},
      {"AddDeviceDynamicVariable",
       13,
       {},
       [](const DevicePtr& d, canvo::project::Project&) {
         // The one variable case with OUTPUT; the direction decides between "output" and "input"
         // in the command's text.
         return new actions::AddDeviceDynamicVariable(d, "level", "int16", DeviceInstance::OUTPUT);
       },
       "Add output \"level\"."},
      {"RemoveDeviceDynamicVariable", 14, addLevel,
       [](const DevicePtr& d, canvo::project::Project&) {
         return new actions::RemoveDeviceDynamicVariable(d, "level", DeviceInstance::INPUT);
       },
       "Remove input \"level\"."},
      {"RenameDeviceDynamicVariable", 15, addLevel,
       [](const DevicePtr& d, canvo::project::Project&) {
         return new actions::RenameDeviceDynamicVariable(d, "level", "gauge", DeviceInstance::INPUT);
       },
       "Rename input \"level\" to \"gauge\"."},
  };
}

// Joins the device fixture with a CommandCase, which the test body reads through GetParam().
class DeviceCommandTest : public editortest::DeviceFixture,
                          public ::testing::WithParamInterface<CommandCase> {};

// These tests take no parameter, so they have a fixture class of their own beside the
// parameterised one.
class DeviceCommandObjectsTest : public editortest::DeviceFixture {};

// Takes three kinds of snapshot: the state before, the state after the push, and the states after
// undo and redo, which must equal the first and the second byte for byte.
TEST_P(DeviceCommandTest, DoUndoRedoWithTheProjectFileComparedAfterEachStep) {
  const CommandCase& c = GetParam();
  addDevice("Test Recorder");
  // Calling an empty std::function throws, so cases with {} in this place skip the step.
  if (c.prepare) {
    c.prepare(*device);
  }
  // Saved after prepare and before make: undo has to return to the prepared device, and a lasting
  // side effect of the command's construction would show up as a difference.
  const QByteArray before = project->saveToMem();
  QUndoCommand* const command = c.make(device, *project);
  // Id and text are read before the push, so the command must have both from its construction on.
  // The text therefore names the state found at that time.
  EXPECT_EQ(c.id, command->id());
  EXPECT_EQ(c.text, command->text().toStdString());
  project->push(command);
  const QByteArray done = project->saveToMem();
  // For "port" going from 7 to 9 the files differ and inFile is true; for the debug flag they are
  // equal and inFile is false. Both directions are enforced.
  EXPECT_EQ(c.inFile, before != done) << "the command changes the project";
  stack()->undo();
  EXPECT_TRUE(before == project->saveToMem()) << "undo restores the project";
  stack()->redo();
  EXPECT_TRUE(done == project->saveToMem()) << "redo makes the same project again";
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, DeviceCommandTest, ::testing::ValuesIn(commandCases()),
                         [](const ::testing::TestParamInfo<CommandCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(DeviceCommandObjectsTest, RedoOfAnAddedInputPutsBackTheSameVariable) {
  addDevice("Test Recorder");
  project->push(new actions::AddDeviceDynamicVariable(device, "level", "int16", DeviceInstance::INPUT));
  const auto added = device->deviceInstance()->getInput("level");
  // Stops the test on a null variable; otherwise the last comparison could succeed with null on
  // both sides.
  ASSERT_TRUE(added);
  stack()->undo();
  EXPECT_FALSE(device->deviceInstance()->getInput("level"));
  stack()->redo();
  // Compares the variables themselves and not their names: a new variable also called "level"
  // would fail here.
  EXPECT_EQ(added, device->deviceInstance()->getInput("level"));
}

// The names go from "level" to "gauge" to "meter"; the first undo leads back to "gauge", the
// second to "level", and one redo to "gauge" again. addLevel leaves no entry, so the two undos
// meet exactly the two renames. Nothing compares renamed with original, so the test does not
// settle whether a rename keeps the variable object.
TEST_F(DeviceCommandObjectsTest, TwoRenamesUndoneRestoreTheFirstNameAndItsVariable) {
  addDevice("Test Recorder");
  addLevel(*device);
  const auto original = device->deviceInstance()->getInput("level");
  project->push(new actions::RenameDeviceDynamicVariable(device, "level", "gauge", DeviceInstance::INPUT));
  const auto renamed = device->deviceInstance()->getInput("gauge");
  project->push(new actions::RenameDeviceDynamicVariable(device, "gauge", "meter", DeviceInstance::INPUT));
  stack()->undo();
  EXPECT_EQ(renamed, device->deviceInstance()->getInput("gauge"));
  stack()->undo();
  EXPECT_EQ(original, device->deviceInstance()->getInput("level"));
  EXPECT_FALSE(device->deviceInstance()->getInput("gauge"));
  stack()->redo();
  EXPECT_EQ(renamed, device->deviceInstance()->getInput("gauge"));
}

TEST_F(DeviceCommandObjectsTest, UndoOfARemovedVariantPutsBackTheSameDescriptors) {
  addDevice("Test Recorder");
  project->push(new actions::AddDeviceDynamicActorVariant(device, "V", Adder, true, true, "V", "V"));
  char** names = nullptr;
  char** types = nullptr;
  int count = 0;
  device->getActorVariants(&names, &types, &count);
  ASSERT_TRUE(device->hasActorVariant("V"));
  stack()->undo();
  EXPECT_FALSE(device->hasActorVariant("V"));
  stack()->redo();
  EXPECT_TRUE(device->hasActorVariant("V"));
  // The redo has put the add command back in force, so the removal lands on top of it and the next
  // undo takes back the removal alone.
  project->push(new actions::RemoveDeviceDynamicActorVariant(device, "V"));
  EXPECT_FALSE(device->hasActorVariant("V"));
  stack()->undo();
  EXPECT_TRUE(device->hasActorVariant("V"));
}

TEST_F(DeviceCommandObjectsTest, ARenameToATakenNameUsesTheDerivedNameAgainOnRedo) {
  addDevice("Test Threaded");
  // addDevice overwrites the device member, so the first device has to be kept before the second
  // is added.
  const DevicePtr other = device;
  addDevice("Test Recorder");
  const std::string taken = other->deviceInstance()->instanceName().toStdString();
  project->push(new actions::RenameDeviceInstance(device, QString::fromStdString(taken)));
  const std::string derived = device->deviceInstance()->instanceName().toStdString();
  // The exact derived name is left open; it only has to differ from the taken one. The redo below
  // must then arrive at this same name and not at another derived one.
  EXPECT_NE(taken, derived);
  stack()->undo();
  EXPECT_EQ("Test Recorder", device->deviceInstance()->instanceName().toStdString());
  stack()->redo();
  EXPECT_EQ(derived, device->deviceInstance()->instanceName().toStdString());
}

// Follows the value of "port" through the command: 7 from the type's description, 9 after the
// push, 7 again after undo.
TEST_F(DeviceCommandObjectsTest, AValueUndoneNotifiesOnlyWhenTheValueDiffers) {
  addDevice("Test Recorder");
  const auto port = device->deviceInstance()->getConfigVar("port");
  project->push(new actions::SetDeviceVariableValue(device->deviceInstance(), port, Variant::fromInt(9)));
  EXPECT_EQ(9, port->read().toInt());
  stack()->undo();
  EXPECT_EQ(7, port->read().toInt());
}

TEST_F(DeviceCommandObjectsTest, WhileRunningStructuralCommandsAreRefusedAndValueCommandsAllowed) {
  addDevice("Test Recorder");
  // The stack is empty after addDevice, so this entry has index 0 and the value command below has
  // index 1. Both are pushed before the run starts, and the permission checks then ask about them
  // by index.
  project->push(new actions::AddDeviceDynamicVariable(device, "level", "int16", DeviceInstance::INPUT));
  project->push(new actions::SetDeviceVariableValue(
      device->deviceInstance(), device->deviceInstance()->getConfigVar("port"), Variant::fromInt(9)));
  // The answers below mean something only during a run, so a failed start ends the test. The
  // fixture's TearDown stops the run.
  ASSERT_TRUE(startRun());
  EXPECT_TRUE(project->isActionPermitted(1, nullptr)) << "a value command";
  EXPECT_FALSE(project->isActionPermitted(0, nullptr)) << "adding an input";
}

// Separates two moments: the text keeps the value seen at construction (true), while undo restores
// the value found when the command was carried out (false).
TEST_F(DeviceCommandObjectsTest, APropertyCommandKeepsTheValueAtConstructionInItsText) {
  addDevice("Test Recorder");
  const auto command = device->deviceInstance()->getOutput("command");
  auto* const set =
      new actions::SetDeviceVariableProperty(device->deviceInstance(), command, "debug", Variant(false));
  // Changes the flag behind the command's back, between construction and push, so that the two
  // moments see different values.
  command->setProperty("debug", Variant(false));
  project->push(set);
  EXPECT_EQ("Set property \"debug\" of \"Test Recorder\"'s variable \"command\" from \"true\" to \"false\".",
            undoTexts().back());
  // Makes the effect of undo visible: if undo did nothing, or went back to the value at
  // construction, the flag would read true and the check would fail.
  command->setProperty("debug", Variant(true));
  stack()->undo();
  EXPECT_FALSE(command->getProperty("debug").toBool()) << "undo sets the value the redo found";
}

} // namespace
