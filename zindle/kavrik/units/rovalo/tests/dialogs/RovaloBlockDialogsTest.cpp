// The robot block dialogs on a fake editor, offscreen: the library's entry as the editor opens it,
// what each dialog reads and registers when made, what keys and clicks write, that values arriving
// through the histories are shown without being written back, and that every name a dialog uses
// is declared by its block's description. A PNG of each dialog goes to the test artefacts.
#include <dlfcn.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsEllipseItem>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Camera.h"
#include "DialogHarness.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/LaserRangeFinder.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/LaserRangeFinderAnalysis.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/Motor.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/MotorDebug.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/NorthStar.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/Omnidrive.h"
#include "kavrik/units/rovalo/blk_rovalo_gui/PositionSelector.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/qt/gui/widgets/ImageView.h"
#include "tyk/qt/gui/widgets/LabeledDoubleSpinBox.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "tyk/qt/laserrangefinder/View.h"
#include "tyk/qt/scope/View.h"
#include "tyk/rovalo/api2/MotorDebugData.h"

namespace {

using blocktest::DialogHarness;
using tyk::core::LaserScanMessage;
using tyk::qt::gui::widgets::LabeledDoubleSpinBox;
using tyk::qt::gui::widgets::LabeledSpinBox;
using tyk::rovalo::api2::MotorDebugData;
typedef tyk::core::variant::Variant Variant;
namespace dialog = kavrik::units::rovalo::dialog;

// Drops the depths and keeps the names, sorted, so that registrations compare equal whatever order
// a dialog made them in.
std::set<std::string> keys(const plugin::gui::Delegate::DepthMap& depths) {
  std::set<std::string> names;
  for (const auto& depth : depths) {
    names.insert(depth.first);
  }
  return names;
}

// Waits until the window is exposed, because the key and focus events that tests send afterwards
// need a window on screen. A failed ASSERT_TRUE leaves only this function: the calling test is
// marked as failed but runs on.
void show(QWidget& widget, const char* name, const QSize& size = QSize(420, 360)) {
  widget.resize(size);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
  EXPECT_TRUE(DialogHarness::screenshot(widget, BLOCK_DIALOG_ARTEFACTS, name));
}

// Selecting everything first makes the text replace the old value instead of being added to it,
// and Return commits it. A spin box may report a value for each digit on the way, 1 and then 12
// for "12", so callers look at the last write.
void typeInto(QAbstractSpinBox* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

/// The names of the calls of one operation, in order.
std::vector<std::string> namesOf(const DialogHarness& harness, const char* operation) {
  std::vector<std::string> names;
  // The cast is needed only to reach host() through a const harness; the loop does not change the
  // calls. Calls without arguments are passed over, since front() on an empty list is undefined.
  for (const auto& call : const_cast<DialogHarness&>(harness).host().calls) {
    if (call.operation == operation && !call.arguments.empty()) {
      names.push_back(call.arguments.front());
    }
  }
  return names;
}

// Gives name and value in the order of the calls, so back() is the latest write. Comparing the
// size before and after an action shows whether it wrote anything.
std::vector<std::pair<std::string, Variant>> writtenStates(DialogHarness& harness) {
  std::vector<std::pair<std::string, Variant>> written;
  for (const auto& call : harness.host().calls) {
    if (call.operation == "writeStateVariable" && !call.arguments.empty()) {
      written.emplace_back(call.arguments.front(), call.value);
    }
  }
  return written;
}

// Spreads the beams evenly over 3 radians: 11 ranges give a step of 3 / 10 = 0.3. A single range
// gets a step of 0, which avoids dividing by zero. The number of intensities is independent of the
// number of ranges, and by default there are none.
LaserScanMessage scan(int ranges, float range = 1.0f, std::vector<float> intensities = {}) {
  LaserScanMessage message;
  message.angle_min = -1.5f;
  message.angle_max = 1.5f;
  message.angle_increment = ranges > 1 ? 3.0f / float(ranges - 1) : 0.0f;
  message.range_min = 0.02f;
  message.range_max = 4.0f;
  message.ranges.resize(ranges);
  for (int i = 0; i < ranges; ++i) {
    message.ranges[i] = range;
  }
  message.intensities.resize(intensities.size());
  for (std::size_t i = 0; i < intensities.size(); ++i) {
    message.intensities[i] = intensities[i];
  }
  return message;
}

// Makes five vectors of equal length. Times count up from start, so records made with starts 0, 10
// and 20 join without a gap, and control point i has the value i, which lets a test tell which
// sample a plotted point came from.
MotorDebugData record(int samples, unsigned int start = 0) {
  MotorDebugData data;
  data.motor = 1;
  for (int i = 0; i < samples; ++i) {
    data.times << start + unsigned(i);
    data.speedSetpoints << 100.0f;
    data.speeds << 90.0f + float(i % 3);
    data.currents << 0.25f;
    data.controlPoints << float(i);
  }
  return data;
}

// Fills three bytes per pixel with a pattern that differs between neighbouring rows and bytes;
// values above 255 wrap in the cast. A size of 0 by 0 gives an image without pixels, as the loops
// do not run.
tyk::core::image::Image picture(unsigned width, unsigned height) {
  tyk::core::image::Image image(tyk::core::image::ImageInfo(width, height, tyk::core::image::BGR));
  for (unsigned row = 0; row < height; ++row) {
    for (unsigned byte = 0; byte < width * 3; ++byte) {
      // Rows are addressed through step() and not through width * 3, because a row may be padded
      // beyond its pixels.
      image.data()[row * image.step() + byte] = static_cast<unsigned char>(row * 3 + byte);
    }
  }
  return image;
}

// ---------------------------------------------------------------------------------------------
// The library's entry, opened as the editor opens it.

class RovaloGuiLibrary : public testing::Test {
protected:
  // Runs once for each suite and not for each test. RTLD_NOW makes an unresolved symbol fail here,
  // with a readable message from dlerror, instead of at the first call into the library.
  // RTLD_LOCAL keeps the library's symbols out of the lookup for libraries loaded later.
  static void SetUpTestSuite() {
    const std::string path = std::string(VANTEL_BIN_DIR) + "/libblk_rovalo_gui.so";
    library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // dlsym finds the function by its plain name, so the library must export it without C++ name
    // mangling.
    entry = reinterpret_cast<Entry>(dlsym(library, "pluginGuiInterface"));
    ASSERT_NE(entry, nullptr);
  }
  // The entry hands its object back through the reference. The pointer starts as null so that an
  // entry which sets nothing is noticed by the tests.
  plugin::gui::Interface* interface() {
    plugin::gui::Interface* result = nullptr;
    entry(result);
    return result;
  }
  // The cast from dlsym's result is unchecked, so this signature has to match the library's
  // function exactly. A change on one side alone would still compile.
  typedef void (*Entry)(plugin::gui::Interface*&);
  // Static, because googletest makes a new fixture object for every test while the library is
  // opened in the suite's set-up.
  static void* library;
  static Entry entry;
};
void* RovaloGuiLibrary::library = nullptr;
RovaloGuiLibrary::Entry RovaloGuiLibrary::entry = nullptr;

TEST_F(RovaloGuiLibrary, OneObjectWithTheRobotHardwareInformation) {
  plugin::gui::Interface* first = interface();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, interface()) << "every call hands out the same object";
  EXPECT_STREQ(first->info().vendor(), "TYK GmbH");
  EXPECT_STREQ(first->info().name(), "Rovalo Hardware");
  EXPECT_STREQ(first->info().publisherUrl(), "not specified");
  EXPECT_EQ(first->info().majorVersion(), -1);
  EXPECT_EQ(first->info().minorVersion(), -1);
  EXPECT_EQ(first->info().patchVersion(), -1);
  EXPECT_EQ(first->info().buildVersion(), -1);
}

// The ids are near misses: an unknown block, a lower-case word, a lower-case vendor, a trailing
// space, the bare prefix and nothing. Each has to be refused, for a probe as well as for a real
// request, so ids match as a whole and by case.
TEST_F(RovaloGuiLibrary, AnswersNothingButDialogsOfItsOwnTypes) {
  DialogHarness harness;
  for (const char* id : {"TYK GmbH Rovalo Odometry", "TYK GmbH Rovalo motor", "tyk gmbh Rovalo Camera",
                         "TYK GmbH Rovalo Camera ", "TYK GmbH Rovalo", ""}) {
    EXPECT_EQ(interface()->loadUnitWidget(id, "dialog", harness.delegate(), false), nullptr) << id;
    EXPECT_EQ(interface()->loadUnitWidget(id, "dialog", harness.delegate(), true), nullptr) << id;
  }
  // A device request is refused even for an id that has a dialog, since only units are served. The
  // delegate can therefore be built from null pointers here.
  plugin::gui::DeviceDelegate device(nullptr, nullptr);
  EXPECT_EQ(interface()->loadDeviceWidget("TYK GmbH Rovalo Camera", "dialog", device, false), nullptr);
  EXPECT_TRUE(harness.host().calls.empty());
}

// Pairs a block's id with the Qt class name its dialog must report. The name is compared as text,
// so the test needs no type from inside the loaded library.
struct Served {
  const char* id;
  const char* className;
};

// Inherits the library's set-up, which runs again for this suite. Opening the same path a second
// time gives the handle of the library already loaded.
class RovaloGuiLibraryTypes : public RovaloGuiLibrary, public testing::WithParamInterface<Served> {};

TEST_P(RovaloGuiLibraryTypes, AProbeAnswersTheMarkerAndADialogRequestMakesItsClass) {
  DialogHarness probe;
  plugin::gui::UnitWidget* marker = interface()->loadUnitWidget(GetParam().id, "dialog", probe.delegate(), true);
  // The marker is the address 1, not an object. It says that a dialog exists for the id and must
  // not be dereferenced or deleted, so it is compared as an integer.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(marker), std::uintptr_t{1});
  EXPECT_TRUE(probe.host().calls.empty()) << "a probe makes nothing";
  EXPECT_TRUE(probe.delegate().outputDepths().empty());

  DialogHarness harness;
  // The kind of widget is matched exactly too: another kind and a capital D both give null,
  // although the id itself is served.
  EXPECT_EQ(interface()->loadUnitWidget(GetParam().id, "schematic", harness.delegate(), false), nullptr);
  EXPECT_EQ(interface()->loadUnitWidget(GetParam().id, "Dialog", harness.delegate(), false), nullptr);
  // The library makes the dialog without a parent, so no Qt object deletes it and the caller has
  // to. The unique_ptr does that.
  std::unique_ptr<plugin::gui::UnitWidget> widget(
      interface()->loadUnitWidget(GetParam().id, "dialog", harness.delegate(), false));
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->parentWidget(), nullptr);
  EXPECT_STREQ(widget->metaObject()->className(), GetParam().className);
  EXPECT_TRUE(widget->inherits("plugin::gui::UnitDialog"));
  EXPECT_TRUE(harness.writtenInputs().empty()) << "making a dialog writes nothing";
  EXPECT_TRUE(writtenStates(harness).empty());
}

// Both Omnidrive ids lead to the same dialog class; the other ids have a class of their own.
const Served served[] = {
    {"TYK GmbH Rovalo Camera", "kavrik::units::rovalo::dialog::Camera"},
    {"TYK GmbH Rovalo Motor", "kavrik::units::rovalo::dialog::Motor"},
    {"TYK GmbH Rovalo Motor Debug", "kavrik::units::rovalo::dialog::MotorDebug"},
    {"TYK GmbH Rovalo Northstar", "kavrik::units::rovalo::dialog::NorthStar"},
    {"TYK GmbH Rovalo Omnidrive", "kavrik::units::rovalo::dialog::Omnidrive"},
    {"TYK GmbH Rovalo Omnidrive Inverse", "kavrik::units::rovalo::dialog::Omnidrive"},
    {"TYK GmbH Rovalo Laser Rangefinder", "kavrik::units::rovalo::dialog::LaserRangeFinder"},
    {"TYK GmbH Rovalo Laser Rangefinder Analysis", "kavrik::units::rovalo::dialog::LaserRangeFinderAnalysis"},
    {"TYK GmbH Rovalo Arm Position Selector", "kavrik::units::rovalo::dialog::PositionSelector"},
};

// Test names may not contain spaces, so they are dropped: "TYK GmbH Rovalo Motor Debug" becomes
// "MotorDebug". sizeof counts the closing null of the prefix, 16 for its 15 characters, which also
// skips the space after it. Each id must therefore start with this prefix and a space.
std::string idName(const testing::TestParamInfo<Served>& info) {
  std::string name;
  for (const char* c = info.param.id + sizeof("TYK GmbH Rovalo"); *c; ++c) {
    if (*c != ' ') {
      name += *c;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Types, RovaloGuiLibraryTypes, testing::ValuesIn(served), idName);

// ---------------------------------------------------------------------------------------------
// Each dialog's registrations and the names it uses, against its block's description.

typedef std::function<plugin::gui::UnitDialog*(plugin::gui::UnitDelegate&)> Make;

// Wraps a constructor so that dialogs of different classes can stand in one table. The function
// returns a plain new object, which the caller has to take over.
template <class Dialog> Make make() {
  return [](plugin::gui::UnitDelegate& delegate) { return new Dialog(delegate); };
}

// The three sets hold what a dialog registers for updates, compared exactly. A name that is read
// or written without being registered, such as "glare_intensity" of the laser range finder, does
// not belong here; the test collects it from the recorded calls.
struct DialogCase {
  const char* name;
  const char* unitFolder;
  Make create;
  std::set<std::string> inputs;
  std::set<std::string> outputs;
  std::set<std::string> states;
};

/// The variables a unit description declares, by direction.
struct Declared {
  std::set<std::string> inputs, outputs, states;
};

// Reads the description as a stream. current points at the set for the direction whose element is
// open and is null elsewhere, so a connector outside "in", "out" and "state" is ignored. EXPECT is
// used because ASSERT cannot leave a function that returns a value.
Declared declaredBy(const char* unitFolder) {
  Declared declared;
  QFile file(QString(ROVALO_UNITS_DIR) + "/" + unitFolder + "/unit.xml");
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << unitFolder;
  QXmlStreamReader xml(&file);
  std::set<std::string>* current = nullptr;
  bool inGuiInfo = false;
  while (!xml.atEnd()) {
    xml.readNext();
    const QStringRef name = xml.name();
    if (xml.isStartElement()) {
      // Direction elements inside "guiinfo" do not open a set, so names found there are not taken
      // for declared variables.
      if (name == "guiinfo") {
        inGuiInfo = true;
      } else if (!inGuiInfo && name == "in") {
        current = &declared.inputs;
      } else if (!inGuiInfo && name == "out") {
        current = &declared.outputs;
      } else if (!inGuiInfo && name == "state") {
        current = &declared.states;
      } else if (current && (name == "connector" || name == "statevar")) {
        // Elements are matched by their local name, but this attribute is looked up by its
        // qualified name, so the prefix "var:" has to be written as it is in the description.
        current->insert(xml.attributes().value("var:varname").toString().toStdString());
      }
    } else if (xml.isEndElement()) {
      if (name == "guiinfo") {
        inGuiInfo = false;
      } else if (name == "in" || name == "out" || name == "state") {
        current = nullptr;
      }
    }
  }
  // atEnd() is also true after a parse error, so the loop ends quietly on a broken file. Without
  // this check a cut-off description would look like one that declares fewer variables.
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return declared;
}

/// Steps every editor of the dialog once, so that its writes are recorded too.
void editEverything(QWidget& dialog) {
  // findChildren searches the whole widget tree, and the common base class covers integer and
  // floating-point boxes alike, including those inside labelled boxes.
  for (QAbstractSpinBox* box : dialog.findChildren<QAbstractSpinBox*>()) {
    box->stepBy(1);
  }
  for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
    box->toggle();
  }
  for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
    // The modulo wraps the last item round to the first, index 2 of 3 to 0, so the selection
    // changes wherever it stood. The box needs at least one item, or this would divide by zero.
    box->setCurrentIndex((box->currentIndex() + 1) % box->count());
  }
}

class DialogRegistrations : public testing::TestWithParam<DialogCase> {};

// Works in three stages whose order matters: it checks that making the dialog wrote nothing, then
// edits every field to provoke the writes, and then holds all registered and used names against
// the description.
TEST_P(DialogRegistrations, RegistersItsVariablesAndUsesOnlyDeclaredNames) {
  DialogHarness harness;
  std::unique_ptr<plugin::gui::UnitDialog> made(GetParam().create(harness.delegate()));
  made->translate();
  EXPECT_TRUE(harness.writtenInputs().empty()) << "shown before its signals are connected";
  EXPECT_TRUE(writtenStates(harness).empty());
  EXPECT_EQ(keys(harness.delegate().inputDepths()), GetParam().inputs);
  EXPECT_EQ(keys(harness.delegate().outputDepths()), GetParam().outputs);
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()), GetParam().states);
  EXPECT_TRUE(harness.delegate().configVariableDepths().empty());
  for (const auto* depths : {&harness.delegate().inputDepths(), &harness.delegate().outputDepths(),
                             &harness.delegate().stateVariableDepths()}) {
    for (const auto& depth : *depths) {
      // Samples would be lost if several records arrived between two refreshes and only the latest
      // was kept, so "data" asks for a deeper history. The other variables need just their newest
      // value.
      const unsigned int expected = depth.first == "data" ? dialog::MotorDebug::RecordsKept : 1u;
      EXPECT_EQ(depth.second, expected) << depth.first;
    }
  }
  // Has to come after the checks for no writes and before the names are gathered, because the
  // writes made here are part of what is gathered.
  editEverything(*made);

  const Declared declared = declaredBy(GetParam().unitFolder);
  // Starts from the registered names and adds those found in the recorded calls; a set swallows
  // the duplicates. The checks below run one way only: a block may declare variables its dialog
  // never touches.
  std::set<std::string> inputs(GetParam().inputs), outputs(GetParam().outputs), states(GetParam().states);
  for (const char* operation : {"readInput", "writeInput", "getInputProperty"}) {
    for (const std::string& name : namesOf(harness, operation)) {
      inputs.insert(name);
    }
  }
  for (const std::string& name : namesOf(harness, "readOutput")) {
    outputs.insert(name);
  }
  for (const char* operation : {"readStateVariable", "writeStateVariable"}) {
    for (const std::string& name : namesOf(harness, operation)) {
      states.insert(name);
    }
  }
  for (const std::string& name : inputs) {
    EXPECT_TRUE(declared.inputs.count(name)) << "input " << name;
  }
  for (const std::string& name : outputs) {
    EXPECT_TRUE(declared.outputs.count(name)) << "output " << name;
  }
  for (const std::string& name : states) {
    EXPECT_TRUE(declared.states.count(name)) << "state variable " << name;
  }
  // Values are written one by one, outside any transaction, and configuration variables are left
  // alone even after every field was edited.
  for (const auto& call : harness.host().calls) {
    EXPECT_NE(call.operation, "beginTransaction");
    EXPECT_NE(call.operation, "readConfigVariable");
    EXPECT_NE(call.operation, "writeConfigVariable");
  }
}

// Gives axis0_delta to axis8_delta. The variable names count from 0, while the labels in the
// dialog count from 1.
std::set<std::string> axes() {
  std::set<std::string> names;
  for (int i = 0; i < 9; ++i) {
    names.insert("axis" + std::to_string(i) + "_delta");
  }
  return names;
}

// The Omnidrive dialog is listed twice because it serves two blocks. Any name it uses must be
// declared in both descriptions, or one of the two cases fails.
const DialogCase dialogCases[] = {
    {"Camera", "camera.unit", make<dialog::Camera>(), {}, {"image"}, {}},
    {"Motor",
     "motor.unit",
     make<dialog::Motor>(),
     {"accel", "kp", "ki", "kd", "useControllerDefaults", "resetOnStart"},
     {},
     {}},
    {"MotorDebug", "motordebug.unit", make<dialog::MotorDebug>(), {}, {"data"}, {"motor"}},
    {"NorthStar",
     "northstar.unit",
     make<dialog::NorthStar>(),
     {},
     {"spots"},
     {"magSpot0", "magSpot1", "sequenceNo", "currentRoom"}},
    {"Omnidrive", "omnidrive.unit", make<dialog::Omnidrive>(), {"type"}, {}, {}},
    {"OmnidriveInverse", "omnidriveinverse.unit", make<dialog::Omnidrive>(), {"type"}, {}, {}},
    {"LaserRangeFinder", "laserrangefinder.unit", make<dialog::LaserRangeFinder>(), {}, {"scan"}, {}},
    {"LaserRangeFinderAnalysis",
     "laserrangefinderanalysis.unit",
     make<dialog::LaserRangeFinderAnalysis>(),
     {"rangedata", "angle", "opening_angle"},
     {"distance"},
     {}},
    {"PositionSelector", "positionselector.unit", make<dialog::PositionSelector>(), axes(), {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogRegistrations, testing::ValuesIn(dialogCases),
                         [](const testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// Motor

class MotorDialog : public testing::Test {
protected:
  // The inputs are filled before the dialog is made, since it reads its first values in the
  // constructor. 300 and -5 lie outside the gains' range of 0 to 255 on purpose. A failed ASSERT
  // in here keeps the test body from running, so tests can use the pointers unchecked.
  void SetUp() override {
    harness.host().inputs = {{"accel", Variant(40)},          {"kp", Variant(7)},
                             {"ki", Variant(300)},            {"kd", Variant(-5)},
                             {"useControllerDefaults", Variant(true)}, {"resetOnStart", Variant(false)}};
    made.reset(new dialog::Motor(harness.delegate()));
    made->translate();
    for (const char* name : {"accel", "kp", "ki", "kd"}) {
      boxes[name] = made->findChild<LabeledSpinBox*>(name);
      ASSERT_NE(boxes[name], nullptr) << name;
    }
    defaults = made->findChild<QCheckBox*>("useControllerDefaults");
    reset = made->findChild<QCheckBox*>("resetOnStart");
    ASSERT_TRUE(defaults && reset);
  }
  // Covers the three gains and both check boxes, so a lock meant for "accel" that spills over to
  // another field is noticed.
  bool allButAccelEnabled() const {
    return boxes.at("kp")->widget()->isEnabled() && boxes.at("ki")->widget()->isEnabled() &&
           boxes.at("kd")->widget()->isEnabled() && defaults->isEnabled() && reset->isEnabled();
  }
  // Declared before the dialog and so destroyed after it: the dialog is built on the harness's
  // delegate, which has to outlive it.
  DialogHarness harness;
  std::unique_ptr<dialog::Motor> made;
  // Borrowed pointers into the dialog, stored under the variable's name, which is also the
  // widget's object name. They are valid only as long as the dialog lives.
  std::map<std::string, LabeledSpinBox*> boxes;
  QCheckBox* defaults = nullptr;
  QCheckBox* reset = nullptr;
};

TEST_F(MotorDialog, ShowsRangesTextsAndClampedValuesWithoutWritingThem) {
  EXPECT_EQ(boxes["accel"]->spinbox()->minimum(), 1);
  EXPECT_EQ(boxes["accel"]->spinbox()->maximum(), 100);
  for (const char* gain : {"kp", "ki", "kd"}) {
    EXPECT_EQ(boxes[gain]->spinbox()->minimum(), 0) << gain;
    EXPECT_EQ(boxes[gain]->spinbox()->maximum(), 255) << gain;
  }
  EXPECT_EQ(boxes["accel"]->value(), 40);
  EXPECT_EQ(boxes["kp"]->value(), 7);
  // The field shows 255 while the input keeps 300. If the clamped value were written back, merely
  // opening the dialog would change the user's program.
  EXPECT_EQ(boxes["ki"]->value(), 255) << "clamped for display";
  EXPECT_EQ(boxes["kd"]->value(), 0);
  EXPECT_TRUE(defaults->isChecked());
  EXPECT_FALSE(reset->isChecked());
  EXPECT_TRUE(harness.writtenInputs().empty()) << "clamping writes nothing back";
  EXPECT_EQ(boxes["accel"]->label()->text(), "Acceleration:");
  EXPECT_EQ(boxes["kp"]->label()->text(), "kp:");
  EXPECT_EQ(defaults->text(), "Use default parameters");
  EXPECT_EQ(defaults->toolTip(), "Use I/O board firmware default controller parameters.");
  EXPECT_EQ(reset->text(), "Reset on start");
  EXPECT_EQ(reset->toolTip(), "Reset position counter at program start.");
  show(*made, "motor");
}

TEST_F(MotorDialog, KeysAndClicksWriteThirtyTwoBitIntegersAndBooleans) {
  show(*made, "motor_edit");
  typeInto(boxes["kp"]->spinbox(), "12");
  // The click goes near the left edge, where the indicator is. A check box reacts only on its
  // indicator and text, and the centre of a wide one may lie outside both.
  QTest::mouseClick(defaults, Qt::LeftButton, Qt::NoModifier, QPoint(5, defaults->height() / 2));
  QTest::mouseClick(reset, Qt::LeftButton, Qt::NoModifier, QPoint(5, reset->height() / 2));
  boxes["accel"]->spinbox()->setFocus();
  // One step up from the stored 40 gives 41. Being the last edit, it must also be the last write.
  QTest::keyClick(boxes["accel"]->spinbox(), Qt::Key_Up);
  const auto written = harness.writtenInputs();
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back().first, "accel");
  EXPECT_EQ(written.back().second.get<int>(), 41);
  // Later writes overwrite earlier ones, so this keeps the final value for each name even if
  // typing "12" wrote a 1 first.
  std::map<std::string, Variant> last;
  for (const auto& write : written) {
    last[write.first] = write.second;
  }
  bool ok = false;
  // The flag tells whether the Variant really holds the requested type, so the test checks the
  // kind that was written as well as the number.
  EXPECT_EQ(last["kp"].get<std::int32_t>(&ok), 12);
  EXPECT_TRUE(ok) << "a 32-bit integer";
  EXPECT_FALSE(last["useControllerDefaults"].get<bool>(&ok));
  EXPECT_TRUE(ok) << "a boolean";
  EXPECT_TRUE(last["resetOnStart"].get<bool>());
  const std::vector<std::string> names = harness.writtenInputNames();
  // "ki" and "kd" must be missing here: both are shown clamped, but nobody edited them.
  EXPECT_EQ(std::set<std::string>({"kp", "useControllerDefaults", "resetOnStart", "accel"}),
            std::set<std::string>(names.begin(), names.end()));
}

TEST_F(MotorDialog, AConnectionAtAccelLocksTheFieldFromTheNextUpdateUntilItGoes) {
  EXPECT_TRUE(boxes["accel"]->widget()->isEnabled());
  harness.host().connections["accel"] = 1;
  EXPECT_TRUE(boxes["accel"]->widget()->isEnabled()) << "not before the next update";
  // The dialog looks at the connection during an update, so the value sent along is the unchanged
  // 40 and serves only to trigger one.
  harness.update(*made, {{"accel", Variant(40)}}, {}, {});
  EXPECT_FALSE(boxes["accel"]->widget()->isEnabled());
  EXPECT_FALSE(boxes["accel"]->label()->isEnabled());
  EXPECT_TRUE(allButAccelEnabled());
  harness.host().connections["accel"] = 0;
  harness.update(*made, {{"accel", Variant(40)}}, {}, {});
  EXPECT_TRUE(boxes["accel"]->widget()->isEnabled());
  EXPECT_TRUE(allButAccelEnabled());
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(MotorDialog, HistoryValuesAreShownWithoutBeingWrittenBack) {
  // Values from the program take the same path as stored ones: 250 is clamped to 100, 3.7 loses
  // its fraction and the integer 1 ticks a check box. Setting the widgets must not trigger their
  // write handlers, or the dialog would overwrite the program's values on each refresh.
  harness.update(*made,
                 {{"accel", Variant(250)},
                  {"kp", Variant(3.7f)},
                  {"ki", Variant(9)},
                  {"useControllerDefaults", Variant(false)},
                  {"resetOnStart", Variant(1)}},
                 {}, {});
  EXPECT_EQ(boxes["accel"]->value(), 100);
  EXPECT_EQ(boxes["kp"]->value(), 3);
  EXPECT_EQ(boxes["ki"]->value(), 9);
  EXPECT_FALSE(defaults->isChecked());
  EXPECT_TRUE(reset->isChecked());
  // The two values look alike but differ: an empty Variant means there is no news and leaves the
  // field, while a string is converted, fails and shows as 0.
  harness.update(*made, {{"accel", Variant()}, {"kd", Variant(std::string("x"))}}, {}, {});
  EXPECT_EQ(boxes["accel"]->value(), 100) << "an empty history leaves the field";
  EXPECT_EQ(boxes["kd"]->value(), 0) << "a value of the wrong kind shows what the converter gives";
  EXPECT_TRUE(harness.writtenInputs().empty());
}

// ---------------------------------------------------------------------------------------------
// Motor debug

TEST(MotorDebugDialog, OpensAtTheStoredMotorAndWritesTheChosenOneCountedFromZero) {
  DialogHarness harness;
  // The variable counts motors from 0 and the field from 1, so a stored 2 is shown as 3, and
  // typing 1 writes 0.
  harness.host().states["motor"] = Variant(2);
  dialog::MotorDebug made(harness.delegate());
  made.translate();
  LabeledSpinBox* motor = made.findChild<LabeledSpinBox*>("motorSpinBox");
  ASSERT_NE(motor, nullptr);
  EXPECT_EQ(motor->value(), 3);
  EXPECT_EQ(motor->spinbox()->minimum(), 1);
  EXPECT_EQ(motor->spinbox()->maximum(), 4);
  EXPECT_EQ(motor->label()->text(), "Motor:");
  EXPECT_TRUE(writtenStates(harness).empty());
  show(made, "motordebug");
  typeInto(motor->spinbox(), "1");
  const auto written = writtenStates(harness);
  ASSERT_FALSE(written.empty());
  for (const auto& write : written) {
    EXPECT_EQ(write.first, "motor");
    EXPECT_NE(write.second.toInt(), 2) << "only a changed choice is written";
  }
  bool ok = false;
  EXPECT_EQ(written.back().second.get<std::int32_t>(&ok), 0);
  EXPECT_TRUE(ok);
  // Remembers how many writes the typing caused. The updates that follow move the field to 4, and
  // the count must not grow: 3 becomes 4 directly, and 9 would become 10 but is clamped.
  const std::size_t writes = written.size();

  harness.update(made, {}, {}, {{"motor", Variant(3u)}});
  EXPECT_EQ(motor->value(), 4);
  harness.update(made, {}, {}, {{"motor", Variant(9)}});
  EXPECT_EQ(motor->value(), 4) << "clamped";
  EXPECT_EQ(writtenStates(harness).size(), writes) << "updates write nothing";
}

TEST(MotorDebugDialog, ChannelsScalesTriggersAndAxis) {
  DialogHarness harness;
  dialog::MotorDebug made(harness.delegate());
  made.translate();
  const auto& channels = made.view()->channels();
  // Stops the test before the loop indexes channels that do not exist; the next line then asks for
  // the exact number.
  ASSERT_GE(made.view()->numChannels(), 4);
  EXPECT_EQ(made.view()->numChannels(), 4);
  const char* names[] = {"Speed Set-Point [rpm]", "Actual Speed [rpm]", "Current [A]", "Control Value"};
  const double scales[] = {200, 200, 0.5, 50};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(channels[i].name, names[i]);
    EXPECT_DOUBLE_EQ(channels[i].yScale, scales[i]);
    // The first channel is left out because the others take their trigger from it, which keeps the
    // four traces aligned in time.
    if (i > 0) {
      EXPECT_EQ(channels[i].trigger, tyk::qt::scope::TriggerFollowFirst) << i;
    }
  }
  EXPECT_EQ(made.view()->xAxisTitle(), "Time [ms]");
}

TEST(MotorDebugDialog, EachRecordAddsItsSamplesToAllFourChannels) {
  DialogHarness harness;
  dialog::MotorDebug made(harness.delegate());
  made.translate();
  show(made, "motordebug_trace", QSize(640, 480));
  harness.update(made, {}, {{"data", Variant(record(100))}}, {});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(made.view()->channels()[i].points.size(), 100) << i;
  }
  // In record(), sample 42 has both the time 42 and the control value 42, so this one point checks
  // the x values, the y values and the channel order together.
  EXPECT_EQ(made.view()->channels()[3].points[42], QPointF(42, 42));
  // Neither a string nor an empty record carries samples. The traces already drawn have to survive
  // both, so the count stays at 100.
  harness.update(made, {}, {{"data", Variant(std::string("no record"))}}, {});
  harness.update(made, {}, {{"data", Variant(MotorDebugData())}}, {});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(made.view()->channels()[i].points.size(), 100) << "another kind adds nothing";
  }
  EXPECT_TRUE(DialogHarness::screenshot(made, BLOCK_DIALOG_ARTEFACTS, "motordebug_trace"));
}

TEST(MotorDebugDialog, SeveralRecordsOfOneRefreshAreAllPlottedOldestFirst) {
  DialogHarness harness;
  dialog::MotorDebug made(harness.delegate());
  plugin::gui::UnitHistoryBundle bundle;
  // The history is built by hand to hold several values at once, which needs RecordsKept to be at
  // least 3. The records start at 0, 10 and 20, so 30 points running from x = 0 to 29 prove that
  // none was dropped and that the oldest came first.
  const auto history = plugin::gui::VariableHistoryBuffer::create(dialog::MotorDebug::RecordsKept);
  history->insert(Variant(record(10, 0)));
  history->insert(Variant(record(10, 10)));
  history->insert(Variant(record(10, 20)));
  bundle.addOutputHistory("data", history);
  made.update(bundle);
  const auto& points = made.view()->channels()[0].points;
  ASSERT_EQ(points.size(), 30);
  EXPECT_EQ(points.front().x(), 0);
  EXPECT_EQ(points.back().x(), 29);
}

TEST(MotorDebugDialog, AShortRecordIsPlottedUpToItsShortestVector) {
  DialogHarness harness;
  dialog::MotorDebug made(harness.delegate());
  MotorDebugData shortRecord = record(50);
  shortRecord.currents.resize(20);
  // Each plotted sample needs a value from every vector, so the shortest one sets the number of
  // points. With no control points that is 0. With 30 of them and 20 currents it is 20, although
  // times and speeds hold 50.
  shortRecord.controlPoints.clear();
  harness.update(made, {}, {{"data", Variant(shortRecord)}}, {});
  EXPECT_TRUE(made.view()->channels()[0].points.isEmpty()) << "no control values: nothing to plot";
  shortRecord.controlPoints = QVector<float>(30, 1.0f);
  harness.update(made, {}, {{"data", Variant(shortRecord)}}, {});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(made.view()->channels()[i].points.size(), 20) << i;
  }
}

// ---------------------------------------------------------------------------------------------
// Omnidrive

struct TypeCase {
  const char* name;
  int stored;
  int shownIndex;
  int picked;
  std::vector<int> written;
};

class OmnidriveDialog : public testing::TestWithParam<TypeCase> {};

TEST_P(OmnidriveDialog, ShowsTheStoredTypeAndWritesOnlyAChangedChoice) {
  DialogHarness harness;
  harness.host().inputs["type"] = Variant(GetParam().stored);
  dialog::Omnidrive made(harness.delegate());
  QComboBox* box = made.findChild<QComboBox*>("typeBox");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->count(), 3);
  EXPECT_EQ(box->itemText(0), "Rovalo 2");
  EXPECT_EQ(box->itemText(2), "Rovalo 4");
  EXPECT_EQ(box->currentIndex(), GetParam().shownIndex);
  EXPECT_TRUE(harness.writtenInputs().empty());
  show(made, (std::string("omnidrive_") + GetParam().name).c_str(), QSize(240, 60));
  box->setFocus();
  // The keyboard way: Home goes to the first item, Down steps on.
  QTest::keyClick(box, Qt::Key_Home);
  for (int i = 0; i < GetParam().picked; ++i) {
    QTest::keyClick(box, Qt::Key_Down);
  }
  std::vector<int> written;
  for (const auto& write : harness.writtenInputs()) {
    EXPECT_EQ(write.first, "type");
    bool ok = false;
    written.push_back(write.second.get<std::int32_t>(&ok));
    EXPECT_TRUE(ok);
  }
  // Home changes the selection only if it was not on the first item already, and that change
  // writes a 2. When 2 itself is the choice (picked is 0), the write is the result and stays in
  // the list.
  if (!written.empty() && GetParam().picked > 0 && GetParam().shownIndex != 0) {
    // Home passed through "Rovalo 2" on the way: only what follows is the choice.
    written.erase(written.begin());
  }
  EXPECT_EQ(written, GetParam().written);
  // The stored input has to end at the last value written, or stay as it was if nothing was
  // written.
  EXPECT_EQ(harness.host().inputs["type"].toInt(),
            GetParam().written.empty() ? GetParam().stored : GetParam().written.back());
}

// For Three_PickFour the box starts at index 1. Home writes 2, and two steps down write 3 and 4;
// the leading 2 is removed, which leaves {3, 4}. For Two_PickThree Home changes nothing, so the
// single step down gives {3} without a removal.
const TypeCase typeCases[] = {
    {"Three_PickTwo", 3, 1, 0, {2}},
    {"Three_PickFour", 3, 1, 2, {3, 4}},
    {"Two_PickThree", 2, 0, 1, {3}},
    {"Seven_PickTwo", 7, 2, 0, {2}},
};

INSTANTIATE_TEST_SUITE_P(Types, OmnidriveDialog, testing::ValuesIn(typeCases),
                         [](const testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST(OmnidriveDialogChoice, AStoredSevenShowsFourKeepsSevenAndPickingFourWritesNothing) {
  DialogHarness harness;
  harness.host().inputs["type"] = Variant(7);
  dialog::Omnidrive made(harness.delegate());
  QComboBox* box = made.findChild<QComboBox*>("typeBox");
  EXPECT_EQ(box->currentText(), "Rovalo 4");
  box->setFocus();
  // End selects the last item, which is already shown for the stored 7. The combo box reports no
  // change, so the 7 is not replaced by a 4 that looks the same.
  QTest::keyClick(box, Qt::Key_End);
  EXPECT_TRUE(harness.writtenInputs().empty()) << "the selection did not change";
  EXPECT_EQ(harness.host().inputs["type"].toInt(), 7);
  QTest::keyClick(box, Qt::Key_Home);
  ASSERT_EQ(harness.writtenInputs().size(), 1u);
  EXPECT_EQ(harness.writtenInputs()[0].second.toInt(), 2);
  // Clears the recorded write so that the last check sees only what the updates cause. Like 7, the
  // value -1 matches no item and is shown as the last one.
  harness.forget();
  harness.update(made, {{"type", Variant(3)}}, {}, {});
  EXPECT_EQ(box->currentText(), "Rovalo 3");
  harness.update(made, {{"type", Variant(-1)}}, {}, {});
  EXPECT_EQ(box->currentText(), "Rovalo 4");
  EXPECT_TRUE(harness.writtenInputs().empty());
}

// ---------------------------------------------------------------------------------------------
// Camera and position selector

TEST(CameraDialog, EmptyUntilTheFirstImageThenEachImageReplacesTheLast) {
  DialogHarness harness;
  // The output already holds an image before the dialog is made. The view must stay empty all the
  // same, because the camera dialog waits for the first update.
  harness.host().outputs["image"] = Variant(picture(8, 8));
  dialog::Camera made(harness.delegate());
  EXPECT_TRUE(namesOf(harness, "readOutput").empty()) << "it reads no initial value";
  EXPECT_EQ(made.view()->image().info().width, 0u);
  harness.update(made, {}, {{"image", Variant()}}, {});
  EXPECT_EQ(made.view()->image().info().width, 0u) << "an empty history counts as absent";
  tyk::core::image::Image first = picture(64, 48);
  harness.update(made, {}, {{"image", Variant(first)}}, {});
  EXPECT_EQ(made.view()->image().info().width, 64u);
  EXPECT_EQ(made.view()->image().info().height, 48u);
  harness.update(made, {}, {{"image", Variant(picture(32, 20))}}, {});
  EXPECT_EQ(made.view()->image().info().width, 32u);
  // An image without pixels is still an image and replaces the one on show, unlike the empty
  // Variant above, which changes nothing.
  harness.update(made, {}, {{"image", Variant(picture(0, 0))}}, {});
  EXPECT_EQ(made.view()->image().info().width, 0u);
  const Variant held(picture(16, 12));
  harness.update(made, {}, {{"image", held}}, {});
  // Equal addresses prove that no pixels were copied on the way from the Variant to the view.
  // Comparing sizes or contents could not show that.
  EXPECT_EQ(made.view()->image().constData(), held.getIf<tyk::core::image::Image>()->constData())
      << "the view shares the block's pixels";
  harness.update(made, {}, {{"image", Variant(3)}}, {});
  EXPECT_EQ(made.view()->image().info().width, 0u)
      << "a value of another kind shows what the conversion gives";
  show(made, "camera");
}

TEST(PositionSelectorDialog, NineAxesAndSpinBoxThreeWritesADoubleToAxisThreeOnly) {
  DialogHarness harness;
  for (int i = 0; i < 9; ++i) {
    harness.host().inputs["axis" + std::to_string(i) + "_delta"] = Variant(float(i * 2));
  }
  // Replaces the 16 from the loop with a value above the maximum of 90, so that one axis shows
  // clamping while the others keep what was stored.
  harness.host().inputs["axis8_delta"] = Variant(120.0f);
  dialog::PositionSelector made(harness.delegate());
  made.translate();
  ASSERT_EQ(made.axes().size(), 9u);
  for (int i = 0; i < 9; ++i) {
    LabeledDoubleSpinBox* box = made.axes()[i];
    EXPECT_EQ(box->label()->text(), QString("Delta axis %1 [deg]:").arg(i + 1));
    auto* inner = static_cast<QDoubleSpinBox*>(box->widget());
    EXPECT_EQ(inner->minimum(), 0.0);
    EXPECT_EQ(inner->maximum(), 90.0);
  }
  EXPECT_DOUBLE_EQ(made.axes()[3]->value(), 6.0);
  EXPECT_DOUBLE_EQ(made.axes()[8]->value(), 90.0) << "clamped for display";
  EXPECT_TRUE(harness.writtenInputs().empty());
  show(made, "positionselector", QSize(300, 400));
  // Index 3 is the field labelled "Delta axis 4", and the write has to go to axis3_delta. Being
  // off by one between label and variable would move the wrong axis, so each write's name is
  // checked, not just the last.
  typeInto(static_cast<QDoubleSpinBox*>(made.axes()[3]->widget()), "12.5");
  const auto written = harness.writtenInputs();
  ASSERT_FALSE(written.empty());
  for (const auto& write : written) {
    EXPECT_EQ(write.first, "axis3_delta");
  }
  bool ok = false;
  EXPECT_DOUBLE_EQ(written.back().second.get<double>(&ok), 12.5);
  EXPECT_TRUE(ok) << "a double";
  harness.forget();
  // Axis 5 gets a NaN, which no spin box can show sensibly. The test does not fix what appears
  // there, only that nothing is written back.
  harness.update(made, {{"axis0_delta", Variant(10.0f)}, {"axis5_delta", Variant(std::nanf(""))}}, {}, {});
  EXPECT_DOUBLE_EQ(made.axes()[0]->value(), 10.0);
  EXPECT_TRUE(harness.writtenInputs().empty());
}

// ---------------------------------------------------------------------------------------------
// Laser range finder, analysis and Northstar

int yellowDots(tyk::qt::laserrangefinder::Scene& scene) {
  int count = 0;
  for (QGraphicsEllipseItem* dot : scene.dots()) {
    if (dot->isVisible() && dot->brush().color() == QColor(Qt::yellow)) {
      ++count;
    }
  }
  return count;
}

/// The scene drawn at one pixel per scene unit, as the view shows it at its original size.
QImage rendered(QGraphicsScene& scene) {
  const QRectF source = scene.itemsBoundingRect();
  QImage image(source.size().toSize() + QSize(1, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  scene.render(&painter, QRectF(QPointF(0, 0), source.size()), source);
  return image;
}

// Looks at what was really painted, where yellowDots() looks only at the items. The thresholds
// leave room for smoothed edges, and each matching pixel adds 1 because the condition converts to
// an integer.
int yellowPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += c.red() > 200 && c.green() > 200 && c.blue() < 60;
    }
  }
  return count;
}

TEST(LaserRangeFinderDialog, TheGlareIntensityIsWrittenAtOnceAndColoursFromTheNextScan) {
  DialogHarness harness;
  harness.host().inputs["glare_intensity"] = Variant(500);
  dialog::LaserRangeFinder made(harness.delegate());
  made.translate();
  QSpinBox* glare = made.findChild<QSpinBox*>("glare_intensity_spinbox");
  ASSERT_NE(glare, nullptr);
  EXPECT_EQ(glare->maximum(), 65535);
  EXPECT_EQ(glare->value(), 500);
  EXPECT_EQ(made.scene().glareIntensity(), 500);
  EXPECT_EQ(made.findChild<QPushButton*>("fit")->text(), "Fit");
  EXPECT_EQ(made.findChild<QPushButton*>("originalSize")->text(), "Original size");
  EXPECT_TRUE(made.findChild<QLabel*>()->text().startsWith("Glare intensity"));
  show(made, "laserrangefinder_plain", QSize(500, 500));

  // Against 500, the values 500, 501, 65535 and 700 qualify, which makes four. 499.9 must not: it
  // would if intensities were rounded to integers before the comparison.
  const std::vector<float> intensities = {100, 499, 500, 501, 65535, 0, 499.9f, 700};
  harness.update(made, {}, {{"scan", Variant(scan(8, 1.0f, intensities))}}, {});
  EXPECT_EQ(yellowDots(made.scene()), 4) << "at or above 500";
  // The new threshold is written at once, but the dots are coloured when a scan arrives. The same
  // scan is therefore sent again below before eight dots are expected, including the one with
  // intensity 0.
  typeInto(glare, "0");
  ASSERT_FALSE(harness.writtenInputs().empty());
  EXPECT_EQ(harness.writtenInputs().back().first, "glare_intensity");
  EXPECT_EQ(harness.writtenInputs().back().second.get<std::int32_t>(), 0);
  EXPECT_EQ(yellowDots(made.scene()), 4) << "the shown scan keeps its colours";
  harness.update(made, {}, {{"scan", Variant(scan(8, 1.0f, intensities))}}, {});
  EXPECT_EQ(yellowDots(made.scene()), 8) << "every point with an intensity";
  EXPECT_GT(yellowPixels(rendered(made.scene())), 0);
  // The threshold is still 0 here, so missing intensities must not be treated as zeros, or all
  // eight points would turn yellow.
  harness.update(made, {}, {{"scan", Variant(scan(8, 1.0f))}}, {});
  EXPECT_EQ(yellowDots(made.scene()), 0) << "no intensities: all black";
  typeInto(glare, "65535");
  harness.update(made, {}, {{"scan", Variant(scan(8, 1.0f, intensities))}}, {});
  EXPECT_EQ(yellowDots(made.scene()), 1) << "only the one at 65535";
  typeInto(glare, "2000");
  // At 2000 the intensity 700 falls below the threshold and 65535 remains the only one above it.
  harness.update(made, {}, {{"scan", Variant(scan(8, 1.0f, intensities))}}, {});
  EXPECT_EQ(yellowDots(made.scene()), 1);
  harness.update(made, {}, {{"scan", Variant(scan(8, 1.0f, {100, 100, 100, 100, 100, 100, 100, 100}))}}, {});
  EXPECT_EQ(yellowPixels(rendered(made.scene())), 0) << "none below the threshold";
  EXPECT_TRUE(DialogHarness::screenshot(made, BLOCK_DIALOG_ARTEFACTS, "laserrangefinder_scan"));
}

TEST(LaserRangeFinderDialog, FitShowsTheWholeSceneAndOriginalSizeReturnsToTheBaseScale) {
  DialogHarness harness;
  dialog::LaserRangeFinder made(harness.delegate());
  made.translate();
  show(made, "laserrangefinder_fit", QSize(400, 400));
  harness.update(made, {}, {{"scan", Variant(scan(100, 3.0f))}}, {});
  // Taken before the first click, as the scale to return to.
  const QTransform base = made.view()->transform();
  made.findChild<QPushButton*>("fit")->click();
  const QRectF shown = made.view()->mapToScene(made.view()->viewport()->rect()).boundingRect();
  // The visible area is widened by two scene units on each side, since the mapping goes through
  // whole pixels and can fall just short of the true edge.
  EXPECT_TRUE(shown.adjusted(-2, -2, 2, 2).contains(made.scene().itemsBoundingRect()));
  // Makes sure that the fit changed the scale. Otherwise the last check would pass even if neither
  // button did anything.
  EXPECT_NE(made.view()->transform(), base);
  made.findChild<QPushButton*>("originalSize")->click();
  EXPECT_EQ(made.view()->transform(), base);
}

TEST(LaserRangeFinderDialog, BadScansDrawNothingOrWhatTheyCanWithoutCrashing) {
  DialogHarness harness;
  harness.host().inputs["glare_intensity"] = Variant(-20);
  harness.host().outputs["scan"] = Variant(std::string("not a scan"));
  dialog::LaserRangeFinder made(harness.delegate());
  EXPECT_EQ(made.findChild<QSpinBox*>()->value(), 0) << "clamped for display";
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_TRUE(made.scene().dots().empty());
  harness.update(made, {}, {{"scan", Variant(LaserScanMessage())}}, {});
  // NaN angles, an infinite maximum range and huge intensities come together in one scan. What is
  // drawn for it is not fixed; the dialog only has to survive it and write nothing.
  LaserScanMessage nan = scan(50, 1.0f, std::vector<float>(50, 1e9f));
  nan.angle_min = std::numeric_limits<float>::quiet_NaN();
  nan.angle_increment = std::numeric_limits<float>::quiet_NaN();
  nan.range_max = std::numeric_limits<float>::infinity();
  harness.update(made, {}, {{"scan", Variant(nan)}}, {});
  harness.update(made, {}, {{"scan", Variant(scan(1000000, 2.0f, std::vector<float>(1000000, 5.0f)))}}, {});
  EXPECT_EQ(made.scene().dots().size(), std::size_t(LaserScanMessage::MaxValueCount))
      << "cut to what a scan can carry";
  harness.update(made, {}, {{"scan", Variant(2.5f)}}, {});
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST(LaserRangeFinderAnalysisDialog, ShowsTheScanTheSectorAndTheDistance) {
  DialogHarness harness;
  harness.host().inputs["rangedata"] = Variant(scan(181, 2.0f));
  harness.host().inputs["angle"] = Variant(30.0f);
  harness.host().inputs["opening_angle"] = Variant(20.0f);
  harness.host().outputs["distance"] = Variant(1.5f);
  dialog::LaserRangeFinderAnalysis made(harness.delegate());
  made.translate();
  // All values were set before the dialog was made and no update has run yet, so this shows that
  // the dialog reads them itself at the start.
  EXPECT_EQ(made.scene().dots().size(), 181u);
  EXPECT_FLOAT_EQ(made.scene().angle(), 30.0f);
  EXPECT_FLOAT_EQ(made.scene().openingAngle(), 20.0f);
  // The scene uses 100 units for a distance of 1, so 1.5 gives a radius of 150, and 0.5 further
  // down gives 50.
  EXPECT_FLOAT_EQ(made.scene().radius(), 150.0f);
  EXPECT_EQ(made.findChild<QPushButton*>("fit")->text(), "Fit");
  show(made, "laserrangefinderanalysis", QSize(500, 500));
  made.findChild<QPushButton*>("fit")->click();
  const QImage image = rendered(made.scene());
  int reddish = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Green and blue may reach 150, so red that is blended with the white background still
      // counts. White itself does not, as its green and blue are 255.
      reddish += c.red() > 200 && c.green() < 150 && c.blue() < 150;
    }
  }
  EXPECT_GT(reddish, 20) << "the sector is drawn in red";
  EXPECT_TRUE(DialogHarness::screenshot(made, BLOCK_DIALOG_ARTEFACTS, "laserrangefinderanalysis_fit"));

  // "opening_angle" is left out on purpose: a variable without a history in the update has to keep
  // its last value while the others change.
  harness.update(made, {{"angle", Variant(-45.0f)}, {"rangedata", Variant(scan(11, 1.0f))}},
                 {{"distance", Variant(0.5f)}}, {});
  EXPECT_FLOAT_EQ(made.scene().angle(), -45.0f);
  EXPECT_FLOAT_EQ(made.scene().openingAngle(), 20.0f) << "no history: unchanged";
  EXPECT_FLOAT_EQ(made.scene().radius(), 50.0f);
  EXPECT_EQ(made.scene().dots().size(), 11u);
  // An integer in place of a scan and an angle that is not a number; the test asks only that the
  // dialog takes them without writing.
  harness.update(made, {{"rangedata", Variant(7)}, {"angle", Variant(std::nanf(""))}}, {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST(NorthStarDialog, ShowsTheReadingsAndTheProjectorsOnlyOnceWritten) {
  DialogHarness harness;
  harness.host().states = {{"magSpot0", Variant(1000)},
                           {"magSpot1", Variant(70000)},
                           {"currentRoom", Variant(4)},
                           {"sequenceNo", Variant(17)}};
  // Set before the dialog is made to show that it is not picked up. The state variables are read
  // at the start, but this output appears only with an update.
  harness.host().outputs["spots"] = Variant(5);
  dialog::NorthStar made(harness.delegate());
  made.translate();
  QStringList names;
  for (QLabel* label : made.findChildren<QLabel*>()) {
    // Labels that show a value carry the variable's name as their object name, so those without a
    // name are the fixed captions. They are compared as a list, which also fixes their order.
    if (label->objectName().isEmpty()) {
      names << label->text();
    }
  }
  EXPECT_EQ(names, QStringList({"Spot A:", "Spot B:", "Current room:", "Number of projectors:", "Sequence number:"}));
  QProgressBar* a = made.findChild<QProgressBar*>("magSpot0");
  QProgressBar* b = made.findChild<QProgressBar*>("magSpot1");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->maximum(), 65535);
  EXPECT_EQ(a->value(), 1000);
  EXPECT_EQ(b->value(), 65535) << "clamped";
  EXPECT_EQ(made.findChild<QLabel*>("currentRoom")->text(), "4");
  EXPECT_EQ(made.findChild<QLabel*>("sequenceNo")->text(), "17");
  EXPECT_EQ(made.findChild<QLabel*>("spots")->text(), "") << "empty until \"spots\" is written";
  show(made, "northstar", QSize(360, 200));
  // Sends part of the variables, and the next update sends just one. Fields without a new value
  // have to keep what they show, which the last two checks confirm for the sequence number and the
  // room.
  harness.update(made, {}, {{"spots", Variant(3)}}, {{"magSpot1", Variant(200)}, {"sequenceNo", Variant(18)}});
  EXPECT_EQ(made.findChild<QLabel*>("spots")->text(), "3");
  EXPECT_EQ(b->value(), 200);
  harness.update(made, {}, {}, {{"magSpot0", Variant(-4)}});
  EXPECT_EQ(a->value(), 0) << "clamped";
  EXPECT_EQ(made.findChild<QLabel*>("sequenceNo")->text(), "18");
  EXPECT_EQ(made.findChild<QLabel*>("currentRoom")->text(), "4");
}

} // namespace
