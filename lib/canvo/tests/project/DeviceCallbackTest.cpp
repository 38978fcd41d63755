// The editor-side device as the host callback of its GUI plug-in: every operation against the
// editing mode and a running program (the undo entry it makes, the log line it writes, the value
// the run receives), transactions, and the questions a plug-in asks.
#include <functional>
#include <string>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <boost/filesystem/path.hpp>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "canvo/HelpSystem.h"
#include "canvo/project/Execution.h"
#include "tyk/qt/translation/Manager.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "morlin/model/Variable.h"

using canvo::project::Device;
using morlin::device::model::DeviceInstance;
using tyk::core::variant::Variant;

namespace {

/// One callback call in one mode: the undo entry it leaves (none when empty), a log line it
/// writes (none of the callback's refusals when empty), and a check of its effect. The optional
/// setup runs while the project is edited, before the run starts, and leaves no undo entry.
struct CallbackCase {
  // Becomes the last part of the gtest name, so it has to be unique in the table and hold only
  // letters, digits and underscores. The prefix Edit or Run follows the running flag by
  // convention; nothing checks that the two agree.
  const char* name;
  // Decides whether the test starts a run before the call. A false leaves the project in editing
  // mode for the whole case.
  bool running;
  // Runs once, after the log capture has begun. It may hold expectations of its own, mostly for
  // return values, which the other members cannot see.
  std::function<void(Device&)> call;
  // Compared in full with the single entry on the undo stack. It must not be null, because the
  // test looks at its first character to tell an empty text from a set one.
  const char* undoText;
  // Searched for as a part of the log, so a row may give just a telling fragment, such as "speed"
  // for a taken name. Like undoText it must not be null.
  const char* logLine;
  // Called at the end of every case without a check for emptiness. A row with nothing to verify
  // passes a function that returns true, since calling an empty std::function throws.
  std::function<bool(Device&, canvo::project::Project&)> effect;
  // The default lets rows leave out this last member. Rows that need dynamic variables or a unit
  // variant pass addDynamics here.
  std::function<void(Device&)> setup = {};
};

// Makes gtest print a failing parameter by its name instead of dumping its bytes. gtest finds the
// operator by argument-dependent lookup, so it has to stay in the namespace of CallbackCase.
std::ostream& operator<<(std::ostream& out, const CallbackCase& c) { return out << c.name; }

// Reads a variable's value as the execution holds it, which may differ from the stored value that
// stored() returns. It uses project.execution() without a check, so it belongs in cases with a
// started run.
Variant runValue(canvo::project::Project& project, Device& device, int kind, const char* name) {
  const auto instance = device.deviceInstance();
  // The name is looked up only among variables of the given kind. A kind that is not OUTPUT,
  // STATE_VAR or INPUT is treated as a configuration variable.
  const auto variable = kind == DeviceInstance::OUTPUT      ? instance->getOutput(name)
                        : kind == DeviceInstance::STATE_VAR ? instance->getStateVar(name)
                        : kind == DeviceInstance::INPUT     ? instance->getInput(name)
                                                            : instance->getConfigVar(name);
  // The instance is passed along with the variable, so the execution is asked for the value
  // belonging to this device. The name must exist: unlike stored(), this helper does not test the
  // lookup result.
  return project.execution()->read(variable, instance.get());
}

// Reads the value kept in the device instance itself, past both the callback and the execution.
// Comparing it with runValue() shows whether a write went to the project, to the run or to both.
int stored(Device& device, int kind, const char* name) {
  const auto instance = device.deviceInstance();
  const auto variable = kind == DeviceInstance::OUTPUT      ? instance->getOutput(name)
                        : kind == DeviceInstance::STATE_VAR ? instance->getStateVar(name)
                        : kind == DeviceInstance::INPUT     ? instance->getInput(name)
                                                            : instance->getConfigVar(name);
  // A missing variable gives -1, which no row writes, so a check for an expected value fails
  // instead of dereferencing null.
  return variable ? variable->read().toInt() : -1;
}

// The whole line expected when a structural change is refused during a run. It contains "not
// permitted", so RefusalTexts also catches it in rows that expect no refusal.
const char* const Running = "This is not permitted when the program is running!";

/// Parts of the lines the callback writes when it refuses or cannot answer a call.
const char* const RefusalTexts[] = {"is not defined", "not permitted", "Cannot read",    "Cannot write",
                                    "nonexistent",    "needs a",       "has no property"};

/// A dynamic input "level", a dynamic output "lamp" and the unit variant "Adder".
void addDynamics(Device& d) {
  // These calls work only while editing, which is why the setup runs before startRun(). A failing
  // ASSERT leaves just this helper; the test body that called it carries on.
  ASSERT_TRUE(d.addInput("level", "int16"));
  ASSERT_TRUE(d.addOutput("lamp", "int16"));
  // The second argument has to name a unit that is known: the row EditAddVariantUnknownUnit gets
  // false for "No Such Unit". The first argument is the name by which the other calls look the
  // variant up.
  ASSERT_TRUE(d.addActorVariant("Adder", "TYK GmbH Basic Addition", true, true, "Adder", "Adder"));
}

/// The display name of the device's only unit variant.
std::string variantDisplayName(Device& d) {
  // Goes through the instance because the name lists of the callback give a variant's name and
  // type but not its display name.
  const auto instance = d.deviceInstance();
  // Comparing begin with end first avoids dereferencing the end iterator when there is no variant.
  // The empty string returned then fails the comparison with "Sum". With several variants only the
  // first one would be looked at.
  return instance->getDynamicActorVariantsBegin() == instance->getDynamicActorVariantsEnd()
             ? std::string()
             : instance->getDynamicActorVariantsBegin()->second->guiInfo().name().toStdString();
}

/// The name lists of the device after addDynamics, as a plug-in reads them.
void expectDynamicLists(Device& d) {
  // Expects exactly the state left by addDynamics: one more input, output or variant would break
  // the counts of 1 below. It is used in both modes, as these questions are answered during a run
  // too.
  EXPECT_TRUE(d.hasInput("level"));
  EXPECT_FALSE(d.hasInput("speed")) << "only dynamic inputs count";
  EXPECT_TRUE(d.hasOutput("lamp"));
  EXPECT_FALSE(d.hasOutput("level"));
  EXPECT_TRUE(d.hasActorVariant("Adder"));
  EXPECT_FALSE(d.hasActorVariant("level"));
  char** names = nullptr;
  char** types = nullptr;
  // Starts at -1 so that a call which leaves the count untouched cannot pass for an empty list or
  // for a list of one.
  int count = -1;
  d.getInputs(&names, &count);
  // A fatal check, because names[0] is read next and must not be touched when the list is empty.
  // The same holds for the two lists below.
  ASSERT_EQ(1, count);
  EXPECT_STREQ("level", names[0]);
  d.getOutputs(&names, &count);
  ASSERT_EQ(1, count);
  EXPECT_STREQ("lamp", names[0]);
  // Names and types are parallel arrays sharing one count: names[0] is the variant "Adder" and
  // types[0] is the unit it was made from.
  d.getActorVariants(&names, &types, &count);
  ASSERT_EQ(1, count);
  EXPECT_STREQ("Adder", names[0]);
  EXPECT_STREQ("TYK GmbH Basic Addition", types[0]);
  // The count tells two cases apart: 0 for a variant that exists but is not used, and -1 for a
  // name that is no variant at all.
  EXPECT_EQ(0, d.getActorVariantGlobalUseCount("Adder")) << "used by no program";
  EXPECT_EQ(-1, d.getActorVariantGlobalUseCount("Other"));
}

/// The help contexts asked for with and without a context of the plug-in's own.
void expectHelpContexts(Device& d) {
  // The help system is one object for the whole process, so a case that ran earlier may have
  // created it already. The short-circuit calls init() only when there is none yet, which keeps
  // the cases independent of their order.
  ASSERT_TRUE(canvo::HelpSystem::singleton() || canvo::HelpSystem::init(4));
  // A null context gives the device's base context, "Test Recorder/dialog". A context of the
  // plug-in's own is appended after a slash, so "p" gives "Test Recorder/dialog/p".
  d.helpAction(QString());
  EXPECT_EQ("Test Recorder/dialog", canvo::HelpSystem::singleton()->lastContext().toStdString());
  d.helpAction("p");
  EXPECT_EQ("Test Recorder/dialog/p", canvo::HelpSystem::singleton()->lastContext().toStdString());
}

/// The device's icon is the type's green picture.
bool showsTypeIcon(Device& d) {
  // The pixel at (8, 8) lies in the middle of a 16 by 16 picture, away from its edges. The null
  // test comes first because a null image has no pixel to ask for.
  const QImage image = d.icon().pixmap(16, 16).toImage();
  return !image.isNull() && image.pixelColor(8, 8) == QColor(Qt::green);
}

/// The plug-in folder is the one holding the type's description.
bool isDescriptionFolder(const QString& path) {
  // The test for an empty path matters: a QDir made from an empty string stands for the current
  // folder, so the description might be looked for, and found, in the wrong place.
  return !path.isEmpty() && QFileInfo::exists(QDir(path).filePath("TestRecorder.xml"));
}

// Builds the table before any device exists, so the functions in it capture nothing and receive
// the device and project as arguments. A row reads: name, running, call, undo text, log text,
// effect and optional setup. Each row becomes a test with a device of its own, so no row relies on
// what another one changed.
std::vector<CallbackCase> cases() {
  // For rows whose call, undo entry or log line already says everything. It returns true because
  // the test always calls the effect.
  auto none = [](Device&, canvo::project::Project&) { return true; };
  return {
      // Variables while editing: each write is one undoable change of the stored value.
      {"EditWriteInput", false, [](Device& d) { d.writeInput("speed", Variant::fromInt(5)); },
       "Set value of variable speed (device Test Recorder) to 5.", "",
       [](Device& d, canvo::project::Project&) { return stored(d, DeviceInstance::INPUT, "speed") == 5; }},
      {"EditWriteOutput", false, [](Device& d) { d.writeOutput("command", Variant::fromInt(6)); },
       "Set value of variable command (device Test Recorder) to 6.", "",
       [](Device& d, canvo::project::Project&) { return stored(d, DeviceInstance::OUTPUT, "command") == 6; }},
      {"EditWriteState", false, [](Device& d) { d.writeStateVariable("count", Variant::fromInt(7)); },
       "Set value of variable count (device Test Recorder) to 7.", "",
       [](Device& d, canvo::project::Project&) {
         // The variable starts at 0, as EditReadState shows, so a stored 7 can only come from the
         // write.
         return stored(d, DeviceInstance::STATE_VAR, "count") == 7;
       }},
      {"EditWriteConfig", false, [](Device& d) { d.writeConfigVariable("port", Variant::fromInt(8)); },
       "Set value of variable port (device Test Recorder) to 8.", "",
       [](Device& d, canvo::project::Project&) {
         // The variable starts at 7, as EditReadConfig shows, so the row writes 8 to make the
         // change visible.
         return stored(d, DeviceInstance::CONFIG_VAR, "port") == 8;
       }},
      {"EditReadInput", false, [](Device& d) { EXPECT_TRUE(d.readInput("speed").isEmpty()); }, "",
       "Cannot read device input when in modeling mode.", none},
      {"EditReadOutput", false, [](Device& d) { EXPECT_TRUE(d.readOutput("command").isEmpty()); }, "",
       "Cannot read device output when in modeling mode.", none},
      {"EditReadConfig", false, [](Device& d) { EXPECT_EQ(7, d.readConfigVariable("port").toInt()); }, "", "",
       none},
      {"EditUnknownConfig", false, [](Device& d) { d.writeConfigVariable("x", Variant::fromInt(1)); }, "",
       "Config variable with name \"x\" is not defined", none},
      {"EditUnknownOutput", false, [](Device& d) { d.writeOutput("x", Variant::fromInt(1)); }, "",
       "Output with name \"x\" is not defined", none},
      {"EditNullName", false, [](Device& d) { d.writeStateVariable(nullptr, Variant::fromInt(1)); }, "",
       "State variable with name \"\" is not defined", none},
      {"EditUnknownProperty", false,
       [](Device& d) { EXPECT_FALSE(d.setInputProperty("x", "debug", Variant(true))); }, "",
       "Input with name \"x\" is not defined", none},
      {"EditSetProperty", false,
       [](Device& d) { EXPECT_TRUE(d.setOutputProperty("command", "debug", Variant(false))); },
       "Set property \"debug\" of \"Test Recorder\"'s variable \"command\" from \"true\" to \"false\".", "",
       [](Device& d, canvo::project::Project&) {
         // Asks the stored variable directly instead of getOutputProperty(), so the check does not
         // depend on the callback's own reading side. The undo text shows that the flag was true
         // before.
         return !d.deviceInstance()->getOutput("command")->getProperty("debug").toBool();
       }},
      // Structure while editing.
      {"EditAddInput", false, [](Device& d) { EXPECT_TRUE(d.addInput("level", "int16")); },
       "Add input \"level\".", "", [](Device& d, canvo::project::Project&) { return d.hasInput("level"); }},
      {"EditAddOutput", false, [](Device& d) { EXPECT_TRUE(d.addOutput("lamp", "int16")); },
       "Add output \"lamp\".", "", [](Device& d, canvo::project::Project&) { return d.hasOutput("lamp"); }},
      {"EditAddInputTakenName", false, [](Device& d) { EXPECT_FALSE(d.addInput("speed", "int16")); }, "",
       "speed", none},
      {"EditAddInputUnknownType", false, [](Device& d) { EXPECT_FALSE(d.addInput("level", "no type")); }, "",
       "\"no type\"", [](Device& d, canvo::project::Project&) { return !d.hasInput("level"); }},
      {"EditAddInputNullName", false, [](Device& d) { EXPECT_FALSE(d.addInput(nullptr, "int16")); }, "",
       "An input needs a name.", none},
      {"EditRemoveUnknownInput", false, [](Device& d) { d.removeInput("nope"); }, "", "nope", none},
      {"EditAddVariant", false,
       [](Device& d) {
         EXPECT_TRUE(d.addActorVariant("Adder", "TYK GmbH Basic Addition", true, true, "Adder", "Adder"));
       },
       "Add unit \"Adder\".", "",
       [](Device& d, canvo::project::Project&) { return d.hasActorVariant("Adder"); }},
      {"EditAddVariantUnknownUnit", false,
       [](Device& d) {
         // An unknown unit is reported by the return value. The row also requires that no undo
         // entry is left and that none of the RefusalTexts appears in the log.
         EXPECT_FALSE(d.addActorVariant("Adder", "No Such Unit", true, true, "Adder", "Adder"));
       },
       "", "", [](Device& d, canvo::project::Project&) { return !d.hasActorVariant("Adder"); }},
      // A running program: writes reach the run, only configuration writes are recorded.
      {"RunWriteInput", true, [](Device& d) { d.writeInput("speed", Variant::fromInt(5)); }, "", "",
       [](Device& d, canvo::project::Project&) { return stored(d, DeviceInstance::INPUT, "speed") != 5; }},
      {"RunWriteOutput", true, [](Device& d) { d.writeOutput("command", Variant::fromInt(6)); }, "", "",
       [](Device& d, canvo::project::Project& p) {
         // Both halves are needed: the run must hold 6 while the stored value must not. Together
         // they show that a write during a run does not leak into the project, which is also why
         // no undo entry is expected.
         return runValue(p, d, DeviceInstance::OUTPUT, "command").toInt() == 6 &&
                stored(d, DeviceInstance::OUTPUT, "command") != 6;
       }},
      {"RunWriteState", true, [](Device& d) { d.writeStateVariable("count", Variant::fromInt(7)); }, "", "",
       [](Device& d, canvo::project::Project& p) {
         // The same split as for outputs: 7 reaches the run, and the stored state variable keeps
         // its own value.
         return stored(d, DeviceInstance::STATE_VAR, "count") != 7 &&
                runValue(p, d, DeviceInstance::STATE_VAR, "count").toInt() == 7;
       }},
      {"RunWriteConfig", true, [](Device& d) { d.writeConfigVariable("port", Variant::fromInt(8)); },
       "Set value of variable port (device Test Recorder) to 8.", "",
       [](Device& d, canvo::project::Project& p) {
         // A configuration write is the exception among the writes during a run: 8 arrives in the
         // run and in the stored variable. Since the project changes, this row expects an undo
         // entry where the input, output and state rows expect none.
         return stored(d, DeviceInstance::CONFIG_VAR, "port") == 8 &&
                runValue(p, d, DeviceInstance::CONFIG_VAR, "port").toInt() == 8;
       }},
      {"RunUnknownConfig", true, [](Device& d) { d.writeConfigVariable("x", Variant::fromInt(1)); }, "",
       "Config variable with name \"x\" is not defined", none},
      {"RunReadUnknown", true, [](Device& d) { EXPECT_TRUE(d.readOutput("x").isEmpty()); }, "",
       "Output with name \"x\" is not defined", none},
      {"RunSetPropertyAnswersTheRun", true,
       [](Device& d) { EXPECT_TRUE(d.setOutputProperty("command", "debug", Variant(true))); }, "", "", none},
      {"RunAddInput", true, [](Device& d) { EXPECT_FALSE(d.addInput("level", "int16")); }, "", Running,
       [](Device& d, canvo::project::Project&) { return !d.hasInput("level"); }},
      {"RunRemoveOutput", true, [](Device& d) { d.removeOutput("command"); }, "", Running,
       [](Device& d, canvo::project::Project&) {
         // "command" belongs to the device type and is not a dynamic output, so hasOutput() would
         // answer false whatever happened. Only a lookup in the instance can show that the output
         // is still there.
         return d.deviceInstance()->getOutput("command") != nullptr;
       }},
      {"RunRenameInput", true, [](Device& d) { d.renameInput("speed", "pace"); }, "", Running, none},
      {"RunAddVariant", true,
       [](Device& d) {
         EXPECT_FALSE(d.addActorVariant("Adder", "TYK GmbH Basic Addition", true, true, "A", "A"));
       },
       "", Running, none},
      {"RunRemoveVariant", true, [](Device& d) { d.removeActorVariant("Adder"); }, "", Running, none},
      {"RunAddOutput", true, [](Device& d) { EXPECT_FALSE(d.addOutput("lamp", "int16")); }, "", Running,
       none},
      {"RunRenameOutput", true, [](Device& d) { d.renameOutput("command", "order"); }, "", Running, none},
      {"RunRemoveInput", true, [](Device& d) { d.removeInput("speed"); }, "", Running, none},
      // Reads, questions and lists, in both modes.
      {"EditGetOutputProperty", false,
       [](Device& d) { EXPECT_TRUE(d.getOutputProperty("command", "debug").toBool()); }, "", "", none},
      {"RunGetOutputProperty", true,
       [](Device& d) { EXPECT_TRUE(d.getOutputProperty("command", "debug").toBool()); }, "", "", none},
      {"RunReadOutputAfterWrite", true,
       [](Device& d) {
         // Writes and reads through the callback with nothing in between, so the value has to be
         // visible to the plug-in at once, without waiting for the run to advance.
         d.writeOutput("command", Variant::fromInt(12));
         EXPECT_EQ(12, d.readOutput("command").toInt());
       },
       "", "", none},
      {"RunReadConfig", true, [](Device& d) { EXPECT_EQ(7, d.readConfigVariable("port").toInt()); }, "", "",
       none},
      {"EditLists", false,
       [](Device& d) {
         // The device does have the input "speed" and the output "command", yet both counts are 0,
         // because the lists name dynamic variables only. expectDynamicLists() covers the same
         // calls with one dynamic entry each.
         char** names = nullptr;
         int count = -1;
         d.getInputs(&names, &count);
         EXPECT_EQ(0, count) << "no dynamic inputs";
         d.getOutputs(&names, &count);
         EXPECT_EQ(0, count);
         EXPECT_FALSE(d.hasInput("speed")) << "only dynamic inputs count";
         EXPECT_FALSE(d.hasActorVariant("Adder"));
         EXPECT_EQ(-1, d.getActorVariantGlobalUseCount("Adder"));
       },
       "", "", none},
      {"RunLists", true,
       [](Device& d) {
         // The questions about structure are answered during a run without a refusal line; only
         // changes to the structure are refused.
         EXPECT_FALSE(d.hasOutput("lamp"));
         EXPECT_EQ(-1, d.getActorVariantGlobalUseCount("Adder"));
       },
       "", "", none},
      {"EditQuestions", false,
       [](Device& d) {
         // The text comes back as it was passed in.
         EXPECT_EQ("Text", d.trans("Text").toStdString());
         EXPECT_EQ(tyk::qt::translation::Manager::singleton().currentLanguageString(), d.currentLanguage());
         EXPECT_FALSE(d.basePath().isEmpty());
         EXPECT_FALSE(d.isConnected());
         // Has no result to compare. The row only shows that the call leaves no undo entry and
         // writes none of the refusals.
         d.setValueChangedAsync();
       },
       "", "", none},
      {"RunQuestions", true,
       [](Device& d) {
         EXPECT_EQ("Text", d.trans("Text").toStdString());
         EXPECT_FALSE(d.basePath().isEmpty());
         d.setValueChangedAsync();
       },
       "", "", none},
      {"RunTransactionOfAConfigWrite", true,
       [](Device& d) {
         // The null text makes the transaction use its default text, which holds the device's
         // name. The entry carries that text and not the one a lone write of "port" would have
         // left.
         d.beginTransaction(QString());
         d.writeConfigVariable("port", Variant::fromInt(3));
         d.endTransaction();
       },
       "Device Test Recorder: plugin transaction", "", none},
      {"EditDisplayNameOfUnknownVariant", false,
       [](Device& d) { d.setActorVariantDisplayName("nope", "Name", true); }, "", "nope", none},
      {"RunIsExecutionRunning", true, [](Device& d) { EXPECT_TRUE(d.isExecutionRunning()); }, "", "", none},
      {"EditIsExecutionRunning", false, [](Device& d) { EXPECT_FALSE(d.isExecutionRunning()); }, "", "",
       none},

      // Reads of state variables and inputs.
      {"EditReadState", false,
       [](Device& d) {
         // State variables can be read while editing, unlike inputs and outputs, whose reads are
         // refused in that mode. The test for emptiness is needed because the expected value is 0,
         // which alone would not tell a real zero from a missing answer.
         const Variant value = d.readStateVariable("count");
         EXPECT_FALSE(value.isEmpty());
         EXPECT_EQ(0, value.toInt());
       },
       "", "", none},
      {"EditReadUnknownState", false, [](Device& d) { EXPECT_TRUE(d.readStateVariable("x").isEmpty()); }, "",
       "Attempt to read from nonexistent state variable \"x\"", none},
      {"EditReadUnknownConfig", false,
       [](Device& d) { EXPECT_TRUE(d.readConfigVariable(nullptr).isEmpty()); }, "",
       "nonexistent configuration variable", none},
      {"RunReadStateAfterWrite", true,
       [](Device& d) {
         // The value 13 must come back from the run; the effect below then checks that the stored
         // value has stayed at 0.
         d.writeStateVariable("count", Variant::fromInt(13));
         EXPECT_EQ(13, d.readStateVariable("count").toInt());
       },
       "", "",
       [](Device& d, canvo::project::Project& p) {
         // Compares with the starting value 0 itself rather than with "not 13", so any change of
         // the stored variable would be noticed.
         return runValue(p, d, DeviceInstance::STATE_VAR, "count").toInt() == 13 &&
                stored(d, DeviceInstance::STATE_VAR, "count") == 0;
       }},
      {"RunReadInput", true,
       [](Device& d) {
         // The test device moves a growing count into "speed" on every read of the run.
         EXPECT_TRUE(QTest::qWaitFor([&d] { return d.readInput("speed").toInt() >= 1; }, 20000));
       },
       "", "", none},
      {"RunReadUnknownState", true, [](Device& d) { EXPECT_TRUE(d.readStateVariable("x").isEmpty()); }, "",
       "State variable with name \"x\" is not defined", none},
      {"RunReadConfigAfterWrite", true,
       [](Device& d) {
         // The read has to give the 21 just written and not the starting value 7. As with each
         // configuration write during a run, an undo entry is expected.
         d.writeConfigVariable("port", Variant::fromInt(21));
         EXPECT_EQ(21, d.readConfigVariable("port").toInt());
       },
       "Set value of variable port (device Test Recorder) to 21.", "", none},
      {"RunUnknownStateWrite", true, [](Device& d) { d.writeStateVariable("x", Variant::fromInt(1)); }, "",
       "State variable with name \"x\" is not defined", none},
      {"RunUnknownInputWrite", true, [](Device& d) { d.writeInput("x", Variant::fromInt(1)); }, "",
       "Input with name \"x\" is not defined", none},

      // Property reads: the stored variable while editing, the run's while running.
      {"EditGetPropertyOfEachKind", false,
       [](Device& d) {
         // Asks the three kinds that EditGetOutputProperty leaves out. Two of them are asked for a
         // flag and one for a text, so the answer is checked for both sorts of property value.
         EXPECT_TRUE(d.getInputProperty("speed", "debug").toBool());
         EXPECT_EQ("int16", d.getStateVariableProperty("count", "type").toString());
         EXPECT_TRUE(d.getConfigVariableProperty("port", "debug").toBool());
       },
       "", "", none},
      {"EditGetPropertyOfUnknownVariable", false,
       [](Device& d) { EXPECT_TRUE(d.getStateVariableProperty("x", "debug").isEmpty()); }, "",
       "Attempt to read property \"debug\" of nonexistent state variable \"x\"", none},
      {"RunGetPropertyOfEachKind", true,
       [](Device& d) {
         // The same questions as in the editing row, with the properties swapped between input and
         // state variable, so both modes together cover "type" and "debug" for these two kinds.
         EXPECT_EQ("int16", d.getInputProperty("speed", "type").toString());
         EXPECT_TRUE(d.getStateVariableProperty("count", "debug").toBool());
         EXPECT_TRUE(d.getConfigVariableProperty("port", "debug").toBool());
       },
       "", "", none},
      {"RunGetPropertyOfUnknownVariable", true,
       [](Device& d) { EXPECT_TRUE(d.getConfigVariableProperty("x", "debug").isEmpty()); }, "",
       "Config variable with name \"x\" is not defined", none},

      // Property writes: one undoable entry per write while editing; the run's answer while running.
      {"EditSetInputProperty", false,
       [](Device& d) { EXPECT_TRUE(d.setInputProperty("speed", "debug", Variant(false))); },
       "Set property \"debug\" of \"Test Recorder\"'s variable \"speed\" from \"true\" to \"false\".", "",
       [](Device& d, canvo::project::Project&) { return !d.getInputProperty("speed", "debug").toBool(); }},
      {"EditSetStateProperty", false,
       [](Device& d) { EXPECT_TRUE(d.setStateVariableProperty("count", "debug", Variant(false))); },
       "Set property \"debug\" of \"Test Recorder\"'s variable \"count\" from \"true\" to \"false\".", "",
       [](Device& d, canvo::project::Project&) {
         // Reads back through the callback, which while editing looks at the stored variable, so
         // the write and the read have to agree on the same place.
         return !d.getStateVariableProperty("count", "debug").toBool();
       }},
      {"EditSetConfigProperty", false,
       [](Device& d) { EXPECT_TRUE(d.setConfigVariableProperty("port", "debug", Variant(false))); },
       "Set property \"debug\" of \"Test Recorder\"'s variable \"port\" from \"true\" to \"false\".", "",
       [](Device& d, canvo::project::Project&) {
         return !d.getConfigVariableProperty("port", "debug").toBool();
       }},
      {"EditSetPropertyTheVariableLacks", false,
       [](Device& d) { EXPECT_FALSE(d.setStateVariableProperty("count", "colour", Variant(1))); }, "",
       "State variable \"count\" has no property \"colour\"", none},
      {"EditSetPropertyWithoutPropertyName", false,
       [](Device& d) { EXPECT_FALSE(d.setConfigVariableProperty("port", nullptr, Variant(true))); }, "",
       "Config variable \"port\": a property write needs a property name.", none},
      {"EditSetPropertyOfUnknownVariable", false,
       [](Device& d) { EXPECT_FALSE(d.setConfigVariableProperty("x", "debug", Variant(true))); }, "",
       "Config variable with name \"x\" is not defined", none},
      {"RunSetPropertyOfEachKind", true,
       [](Device& d) {
         // The calls succeed, yet no undo entry is expected: property writes during a run change
         // the run's variables and are not recorded in the project.
         EXPECT_TRUE(d.setInputProperty("speed", "debug", Variant(false)));
         EXPECT_TRUE(d.setStateVariableProperty("count", "debug", Variant(false)));
         EXPECT_TRUE(d.setConfigVariableProperty("port", "debug", Variant(false)));
       },
       "", "",
       [](Device& d, canvo::project::Project&) {
         // Evaluated while the run is still on, so these reads are answered by the run and show
         // that each of the three flags has really become false there.
         return !d.getInputProperty("speed", "debug").toBool() &&
                !d.getStateVariableProperty("count", "debug").toBool() &&
                !d.getConfigVariableProperty("port", "debug").toBool();
       }},
      {"RunSetPropertyTheRunRejects", true,
       [](Device& d) {
         // Covers two reasons for a refusal: a property the variable does not have, and a value
         // that cannot serve as a flag. Here the false return is the whole answer. The same
         // unknown property gives a "has no property" line while editing, but this row expects
         // none of those texts.
         EXPECT_FALSE(d.setStateVariableProperty("count", "colour", Variant(1)));
         EXPECT_FALSE(d.setOutputProperty("command", "debug", Variant::fromStdString("not a flag")));
       },
       "", "", none},
      {"RunSetPropertyOfUnknownVariable", true,
       [](Device& d) { EXPECT_FALSE(d.setInputProperty("x", "debug", Variant(true))); }, "",
       "Input with name \"x\" is not defined", none},

      // Transactions.
      {"EditTransactionWithoutText", false,
       [](Device& d) {
         // Two changes of different sorts, a value and a new input, are made between begin and
         // end. Each would leave its own entry when made alone; here the test demands exactly one,
         // with the default text.
         d.beginTransaction(QString());
         d.writeOutput("command", Variant::fromInt(4));
         EXPECT_TRUE(d.addInput("level", "int16"));
         d.endTransaction();
       },
       "Device Test Recorder: plugin transaction", "",
       [](Device& d, canvo::project::Project&) {
         // Closing the transaction must keep both changes, not only the last one.
         return stored(d, DeviceInstance::OUTPUT, "command") == 4 && d.hasInput("level");
       }},
      {"EditTransactionWithText", false,
       [](Device& d) {
         // A text given at the beginning is used as it is for the entry, without the device's name
         // in front.
         d.beginTransaction("Set up channel");
         d.writeConfigVariable("port", Variant::fromInt(2));
         d.endTransaction();
       },
       "Set up channel", "",
       [](Device& d, canvo::project::Project&) {
         return stored(d, DeviceInstance::CONFIG_VAR, "port") == 2;
       }},
      {"RunTransactionWithText", true,
       [](Device& d) {
         // Transactions work during a run as well, and the configuration write inside gives this
         // one something to record.
         d.beginTransaction("Set up channel");
         d.writeConfigVariable("port", Variant::fromInt(2));
         d.endTransaction();
       },
       "Set up channel", "", none},
      {"RunTransactionOfRefusedChanges", true,
       [](Device& d) {
         // Neither call leaves something to undo: the new input is refused because a run is on,
         // and an output write during a run is not recorded. The transaction therefore ends empty
         // and must leave no entry.
         d.beginTransaction(QString());
         EXPECT_FALSE(d.addInput("level", "int16"));
         d.writeOutput("command", Variant::fromInt(4));
         d.endTransaction();
       },
       "", Running,
       [](Device& d, canvo::project::Project& p) {
         // The refused input does not stop the rest of the transaction: the output write that
         // follows still reaches the run with the value 4.
         return !d.hasInput("level") && runValue(p, d, DeviceInstance::OUTPUT, "command").toInt() == 4;
       }},

      // Questions of the plug-in.
      {"EditHelpAndIcon", false, [](Device& d) { expectHelpContexts(d); }, "", "",
       [](Device& d, canvo::project::Project&) { return showsTypeIcon(d); }},
      {"RunHelpAndIcon", true, [](Device& d) { expectHelpContexts(d); }, "", "",
       [](Device& d, canvo::project::Project&) { return showsTypeIcon(d); }},
      {"EditFolderLanguageAndDirectRequest", false,
       [](Device& d) {
         // The predicate form prints the path when the check fails, which a plain EXPECT_TRUE
         // would not do.
         EXPECT_PRED1(isDescriptionFolder, d.basePath());
         EXPECT_EQ(tyk::qt::translation::Manager::singleton().currentLanguageString(), d.currentLanguage());
         EXPECT_FALSE(d.isConnected());
         EXPECT_EQ("Test Recorder",
                   d.simulationDirectExec(Variant::fromStdString("id"), Variant()).toString())
             << "the loaded run-time plug-in answers before it is opened";
       },
       "", "", none},
      {"RunFolderLanguageAndDirectRequest", true,
       [](Device& d) {
         // The folder, the language and the direct request give the same answers as while editing.
         // What this row adds is the connection, followed through its three states: closed,
         // opened, closed again.
         EXPECT_PRED1(isDescriptionFolder, d.basePath());
         EXPECT_EQ(tyk::qt::translation::Manager::singleton().currentLanguageString(), d.currentLanguage());
         EXPECT_EQ("Test Recorder",
                   d.simulationDirectExec(Variant::fromStdString("id"), Variant()).toString());
         EXPECT_FALSE(d.isConnected()) << "a run does not open the device's connection";
         // Fatal, because the checks that follow make sense only with an open connection. It ends
         // just this function; the test body still goes on to its own checks.
         ASSERT_TRUE(d.deviceInstance()->connect());
         EXPECT_TRUE(d.isConnected());
         // Closes what the row has opened itself, so the connection does not stay open beyond the
         // case.
         d.deviceInstance()->disconnect();
         EXPECT_FALSE(d.isConnected());
       },
       "", "", none},

      // Structure with dynamic variables and a unit variant made before.
      {"EditRemoveInput", false, [](Device& d) { d.removeInput("level"); }, "Remove input \"level\".", "",
       [](Device& d, canvo::project::Project&) { return !d.hasInput("level"); }, addDynamics},
      {"EditRenameInput", false, [](Device& d) { d.renameInput("level", "height"); },
       "Rename input \"level\" to \"height\".", "",
       [](Device& d, canvo::project::Project&) { return !d.hasInput("level") && d.hasInput("height"); },
       addDynamics},
      {"EditRenameInputToTakenName", false, [](Device& d) { d.renameInput("level", "speed"); }, "", "speed",
       [](Device& d, canvo::project::Project&) { return d.hasInput("level"); }, addDynamics},
      {"EditRemoveOutput", false, [](Device& d) { d.removeOutput("lamp"); }, "Remove output \"lamp\".", "",
       [](Device& d, canvo::project::Project&) { return !d.hasOutput("lamp"); }, addDynamics},
      {"EditRenameOutput", false, [](Device& d) { d.renameOutput("lamp", "light"); },
       "Rename output \"lamp\" to \"light\".", "",
       [](Device& d, canvo::project::Project&) { return !d.hasOutput("lamp") && d.hasOutput("light"); },
       addDynamics},
      {"EditRemoveVariant", false, [](Device& d) { d.removeActorVariant("Adder"); }, "Remove unit \"Adder\".",
       "", [](Device& d, canvo::project::Project&) { return !d.hasActorVariant("Adder"); }, addDynamics},
      {"EditDisplayNameUndoable", false,
       [](Device& d) { d.setActorVariantDisplayName("Adder", "Sum", true); },
       "Rename unit \"Adder\" to \"Sum\".", "",
       [](Device& d, canvo::project::Project&) { return variantDisplayName(d) == "Sum"; }, addDynamics},
      {"EditDisplayNameAtOnce", false, [](Device& d) { d.setActorVariantDisplayName("Adder", "Sum", false); },
       "", "", [](Device& d, canvo::project::Project&) { return variantDisplayName(d) == "Sum"; },
       addDynamics},
      {"EditListsOfDynamics", false, [](Device& d) { expectDynamicLists(d); }, "", "", none, addDynamics},
      {"RunRemoveDynamicInput", true, [](Device& d) { d.removeInput("level"); }, "", Running,
       [](Device& d, canvo::project::Project&) { return d.hasInput("level"); }, addDynamics},
      {"RunRenameDynamicInput", true, [](Device& d) { d.renameInput("level", "height"); }, "", Running,
       [](Device& d, canvo::project::Project&) { return d.hasInput("level") && !d.hasInput("height"); },
       addDynamics},
      {"RunRemoveDynamicOutput", true, [](Device& d) { d.removeOutput("lamp"); }, "", Running,
       [](Device& d, canvo::project::Project&) { return d.hasOutput("lamp"); }, addDynamics},
      {"RunRenameDynamicOutput", true, [](Device& d) { d.renameOutput("lamp", "light"); }, "", Running,
       [](Device& d, canvo::project::Project&) { return d.hasOutput("lamp") && !d.hasOutput("light"); },
       addDynamics},
      {"RunRemoveExistingVariant", true, [](Device& d) { d.removeActorVariant("Adder"); }, "", Running,
       [](Device& d, canvo::project::Project&) { return d.hasActorVariant("Adder"); }, addDynamics},
      {"RunDisplayNameUndoable", true, [](Device& d) { d.setActorVariantDisplayName("Adder", "Sum", true); },
       "Rename unit \"Adder\" to \"Sum\".", "",
       [](Device& d, canvo::project::Project&) { return variantDisplayName(d) == "Sum"; }, addDynamics},
      {"RunDisplayNameAtOnce", true, [](Device& d) { d.setActorVariantDisplayName("Adder", "Sum", false); },
       "", "", [](Device& d, canvo::project::Project&) { return variantDisplayName(d) == "Sum"; },
       addDynamics},
      {"RunListsOfDynamics", true, [](Device& d) { expectDynamicLists(d); }, "", "", none, addDynamics},
  };
}

// Adds the table parameter to the shared fixture. WithParamInterface is used instead of
// TestWithParam because the fixture already derives from testing::Test, and a second copy of that
// base would be ambiguous.
class DeviceCallbackTest : public editortest::DeviceFixture,
                           public ::testing::WithParamInterface<CallbackCase> {};

// Runs one row in a fixed order: add the device, do the setup, forget its undo entries, start the
// run if asked, capture the log, make the call. Only then are the undo stack, the log and the
// effect checked, so whatever is found there comes from the call.
TEST_P(DeviceCallbackTest, OperationInMode) {
  const CallbackCase& c = GetParam();
  // The name is part of many expected texts, such as "Device Test Recorder: plugin transaction",
  // so it cannot be changed here alone.
  addDevice("Test Recorder");
  if (c.setup) {
    // Must come before startRun(), since adding variables or variants is refused once a program is
    // running.
    c.setup(*device);
    // Drops the entries made by the setup. addDynamics alone leaves several, and the checks below
    // demand one entry or none.
    stack()->clear();
  }
  if (c.running) {
    ASSERT_TRUE(startRun());
  }
  // Created after the setup and the start of the run, so lines written by those steps cannot be
  // taken for the answer to the call.
  editortest::LogCapture log;
  c.call(*device);
  // Taken before the effect is called, so nothing the effect does can alter the list that is
  // checked.
  const std::vector<std::string> texts = undoTexts();
  if (*c.undoText) {
    // Fatal, because front() on an empty vector is undefined. The exact count also catches a call
    // that records its change twice.
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ(c.undoText, texts.front());
  } else {
    // The message names the unexpected entry. It needs its own test for emptiness because the
    // operand is a conditional that would otherwise call front() on an empty vector.
    EXPECT_TRUE(texts.empty()) << (texts.empty() ? "" : texts.front());
  }
  if (*c.logLine) {
    EXPECT_TRUE(log.contains(c.logLine)) << c.logLine;
  } else {
    // A row without an expected line still demands silence, but only about refusals; other log
    // output during the call is allowed. Add the wording of a new refusal to RefusalTexts, or
    // these rows will not notice it.
    for (const char* refusal : RefusalTexts) {
      EXPECT_FALSE(log.contains(refusal)) << refusal;
    }
  }
  // Comes last and while the run is still on, because several effects read values from the
  // execution.
  EXPECT_TRUE(c.effect(*device, *project));
}

// Turns the table into tests named like Table/DeviceCallbackTest.OperationInMode/EditWriteInput,
// so a single row can be chosen with a gtest filter.
INSTANTIATE_TEST_SUITE_P(Table, DeviceCallbackTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<CallbackCase>& info) {
                           // Replaces the running number gtest would use, so inserting a row does
                           // not rename the ones after it.
                           return std::string(info.param.name);
                         });

// Holds the tests that do not fit a table row, because they undo, redo, change the mode midway or
// use a device built by hand.
class DeviceHostTest : public editortest::DeviceFixture {};

// Writes 3 and then 4, so the values on the way back are 3 and 0. The 3 in the middle proves that
// two writes to the same variable stay two entries and are not merged into one.
TEST_F(DeviceHostTest, AWriteWhileEditingIsUndoneToTheValueBefore) {
  addDevice("Test Recorder");
  device->writeOutput("command", Variant::fromInt(3));
  device->writeOutput("command", Variant::fromInt(4));
  stack()->undo();
  EXPECT_EQ(3, device->deviceInstance()->getOutput("command")->read().toInt());
  stack()->undo();
  EXPECT_EQ(0, device->deviceInstance()->getOutput("command")->read().toInt());
}

TEST_F(DeviceHostTest, AnEmptyTransactionTextGivesOneEntryThatUndoesEverything) {
  addDevice("Test Recorder");
  device->beginTransaction(QString());
  // Three different kinds of change go into the one transaction, so undoing it has to reverse a
  // new input, a new output and a value together.
  EXPECT_TRUE(device->addInput("level", "int16"));
  EXPECT_TRUE(device->addOutput("lamp", "int16"));
  device->writeConfigVariable("port", Variant::fromInt(9));
  device->endTransaction();
  // Compares the whole list, which checks the text and at the same time that the three changes
  // left no entries of their own.
  ASSERT_EQ(std::vector<std::string>({"Device Test Recorder: plugin transaction"}), undoTexts());
  stack()->undo();
  EXPECT_FALSE(device->hasInput("level"));
  EXPECT_FALSE(device->hasOutput("lamp"));
  // The value before the transaction was 7, so undoing must bring back that value and not a zero.
  EXPECT_EQ(7, device->deviceInstance()->getConfigVar("port")->read().toInt());
  // Redoing has to restore the structure and the value alike: the input is back and the port is 9
  // again.
  stack()->redo();
  EXPECT_TRUE(device->hasInput("level"));
  EXPECT_EQ(9, device->deviceInstance()->getConfigVar("port")->read().toInt());

  device->beginTransaction("Named");
  device->writeConfigVariable("port", Variant::fromInt(10));
  device->endTransaction();
  // Looks at the last entry only, because the redone transaction from above is still on the stack
  // before it.
  EXPECT_EQ("Named", undoTexts().back());
}

TEST_F(DeviceHostTest, AClosingWithoutOpeningIsReportedAndChangesNothing) {
  addDevice("Test Recorder");
  editortest::LogCapture log;
  // There is no matching beginTransaction(), so the call has nothing to close. It is answered with
  // a log line and must not put an empty entry on the stack.
  device->endTransaction();
  EXPECT_TRUE(log.contains("never opened"));
  EXPECT_TRUE(undoTexts().empty());
}

// Asks the questions one after another on a single device while editing, including a direct
// request over an open connection; the editing row of the table makes that request before anything
// is opened.
TEST_F(DeviceHostTest, QuestionsOfThePlugin) {
  addDevice("Test Recorder");
  ASSERT_TRUE(canvo::HelpSystem::singleton() || canvo::HelpSystem::init(4));
  device->helpAction(QString());
  EXPECT_EQ("Test Recorder/dialog", canvo::HelpSystem::singleton()->lastContext().toStdString());
  device->helpAction("p");
  EXPECT_EQ("Test Recorder/dialog/p", canvo::HelpSystem::singleton()->lastContext().toStdString());
  EXPECT_EQ("Hello", device->trans("Hello").toStdString());
  EXPECT_FALSE(device->basePath().isEmpty());
  EXPECT_FALSE(device->isConnected());
  // The connection is opened before the direct request and closed right after it, so the answer
  // "Test Recorder" is also checked in the connected state.
  ASSERT_TRUE(device->deviceInstance()->connect());
  EXPECT_EQ("Test Recorder",
            device->simulationDirectExec(Variant::fromStdString("id"), Variant()).toString());
  device->deviceInstance()->disconnect();
  EXPECT_FALSE(device->icon().isNull());
}

TEST_F(DeviceHostTest, ASuspendedProgramCountsAsRunningAndAnEndedOneNot) {
  addDevice("Test Recorder");
  ASSERT_TRUE(startRun());
  // Triggering the action only asks for the suspension. The state changes later, so the test keeps
  // the event loop going for up to 20 seconds until SUSPENDED is reported.
  project->suspendAction()->trigger();
  ASSERT_TRUE(QTest::qWaitFor(
      [this] { return project->getExecutionState() == morlin::sim::ExecutionState::SUSPENDED; }, 20000));
  EXPECT_TRUE(device->isExecutionRunning());
  editortest::LogCapture log;
  // A suspended program still counts as running, so a structural change gets the same refusal as
  // during a run.
  EXPECT_FALSE(device->addInput("level", "int16")) << "a structural change while suspended";
  EXPECT_TRUE(log.contains(Running));
  // The end of the run has to be reached before the next two checks, which expect the editing mode
  // again.
  ASSERT_TRUE(endRun());
  EXPECT_FALSE(device->isExecutionRunning());
  // Repeats the very call that was refused above. Its success shows that the mode was the only
  // obstacle and that the refused attempt did not leave the name taken.
  EXPECT_TRUE(device->addInput("level", "int16"));
}

TEST_F(DeviceHostTest, ADisplayNameChangeWorksWhileRunning) {
  addDevice("Test Recorder");
  ASSERT_TRUE(device->addActorVariant("Adder", "TYK GmbH Basic Addition", true, true, "Adder", "Adder"));
  // Removes the entry for adding the variant, so the list checked below can hold nothing but the
  // renaming.
  stack()->clear();
  ASSERT_TRUE(startRun());
  // The display name may change during a run although adding, removing and renaming variables may
  // not. With true as the last argument the change is recorded for undo.
  device->setActorVariantDisplayName("Adder", "Sum", true);
  EXPECT_EQ(std::vector<std::string>({"Rename unit \"Adder\" to \"Sum\"."}), undoTexts());
  // With false the name is set without an entry, so the count stays at the 1 left by the call
  // before.
  device->setActorVariantDisplayName("Adder", "Total", false);
  EXPECT_EQ(1u, undoTexts().size()) << "not undoable: no entry";
}

TEST_F(DeviceHostTest, AnEmbeddedTypeLoadsNoGuiLibraryFromTheCurrentFolder) {
  // A type embedded in a project file has no folder of its own; a library beside the current
  // folder must not be taken for it, only the global plug-in folders serve it.
  editortest::TempFolder here;
  // Places a real, loadable GUI library under the name that the plug-in name "cwd_only_gui" leads
  // to: lib, the name, then .so. Without this decoy the test would pass even if the current folder
  // were searched. The copy is checked before the current folder is changed, so a failure here
  // leaves that folder alone.
  ASSERT_TRUE(QFile::copy(QStringLiteral(DEVICE_TEST_PLUGINS "/libcanvo_test_device_gui.so"),
                          here.path("libcwd_only_gui.so")));
  // The current folder belongs to the whole process, so it is remembered here and put back below
  // for the tests that follow.
  const QString previous = QDir::currentPath();
  QDir::setCurrent(here.path(""));
  // The empty path is what makes the type an embedded one here: it gives no folder in which a
  // plug-in could be looked for.
  const auto type = morlin::device::model::DeviceType::create(util::XmlString("Test Recorder"),
                                                              boost::filesystem::path(), "device.xml");
  type->setTopLevel(true);
  const auto info = util::PluginInfo::create(boost::filesystem::path(), nullptr, "dev", {});
  // Names the decoy's library for the widget "dialog", so a search in the current folder would
  // find it.
  info->setPluginLibraryName(util::XmlString("dialog"), util::XmlString("cwd_only_gui"));
  type->setPluginInfo(info);
  const auto instance = morlin::device::model::DeviceInstance::create(type, project->morlinProject().get(),
                                                                      util::XmlString("Embedded"), nullptr);
  // Created while the current folder is still the one with the decoy, so a search made during
  // creation would meet it.
  const canvo::project::DevicePtr embedded = Device::create(instance, project.get());
  // Put back before the checks, so neither a failing check nor the end of the temporary folder's
  // lifetime finds the process still in there.
  QDir::setCurrent(previous);
  EXPECT_FALSE(embedded->hasPluginInterface());
  // Asking for the widget has to give null even with the library named in the plug-in information,
  // since nothing was loaded for it.
  EXPECT_EQ(nullptr, embedded->widget("dialog", true));
  EXPECT_TRUE(embedded->simulationDirectExec(Variant::fromStdString("id"), Variant()).isEmpty())
      << "no run-time connection answers";
  EXPECT_EQ("Embedded", embedded->name().toStdString()) << "the device works without its plug-in";
}

TEST_F(DeviceHostTest, AValueOfTheWrongKindChangesNothingHalfway) {
  addDevice("Test Recorder");
  editortest::LogCapture log;
  // Two sorts of unsuitable value are tried: a text that is no number and an empty variant. The
  // test does not fix whether they are refused or converted, only that the result can be undone.
  device->writeOutput("command", Variant::fromStdString("not a number"));
  device->writeConfigVariable("port", Variant());
  // Each write may leave one entry at most, so two writes can give none, one or two.
  EXPECT_LE(undoTexts().size(), 2u);
  // Whatever the variable made of the values, undoing gives the stored values back.
  while (stack()->canUndo()) {
    stack()->undo();
  }
  // The expected 0 and 7 are the values the two variables start with.
  EXPECT_EQ(0, device->deviceInstance()->getOutput("command")->read().toInt());
  EXPECT_EQ(7, device->deviceInstance()->getConfigVar("port")->read().toInt());
}

TEST_F(DeviceHostTest, ATransactionWhoseChangesWereAllRefusedLeavesNoEntry) {
  addDevice("Test Recorder");
  editortest::LogCapture log;
  device->beginTransaction(QString());
  // "speed" is an input of the device type, so the name is taken although hasInput() does not
  // count it.
  EXPECT_FALSE(device->addInput("speed", "int16")) << "a taken name";
  device->writeOutput("nope", Variant::fromInt(1));
  device->endTransaction();
  // Both calls between begin and end failed, so the transaction is empty and has to vanish instead
  // of leaving an entry that undoes nothing.
  EXPECT_TRUE(undoTexts().empty());
  // Looks at the other side of the stack too: an empty entry that was merely undone would still be
  // offered for redo.
  EXPECT_FALSE(stack()->canRedo());
  // A second transaction with a change that succeeds shows that the refused one was properly
  // closed and does not swallow or suppress the next entry.
  device->beginTransaction(QString());
  EXPECT_TRUE(device->addInput("level", "int16"));
  device->endTransaction();
  EXPECT_EQ(std::vector<std::string>({"Device Test Recorder: plugin transaction"}), undoTexts());
}

} // namespace
