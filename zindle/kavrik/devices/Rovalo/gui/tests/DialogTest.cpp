// The robot's device dialog on a fake editor, offscreen: the two tabs, and the Base tab's camera
// resolution, frame rate, drive switch and log, with what each writes.
#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "AddressInput.h"
#include "BaseDialog.h"
#include "ComboEntries.h"
#include "ConnectButton.h"
#include "Dialog.h"
#include "DialogTestHost.h"
#include "Rovalo.h"
#include "WorldView.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/Vector.h"
#include "tyk/qt/log/Log.h"

namespace devicedialogtest {
namespace {

using rovalogui::BaseDialog;
using rovalogui::Dialog;
// The form in which the camera resolution is stored: two unsigned numbers, width first. A Variant
// holds the type it was given, so the helpers below write and read this one type, and the selector
// cases use it to build both good and odd stored values.
typedef tyk::core::Vector<unsigned int> Sizes;

// Appends one value at a time, so the order of the list is kept: sizes({320, 240}) has the width
// at index 0. An empty list gives an empty vector, and the length is not checked, which lets the
// cases build vectors of one or three elements.
Sizes sizes(const std::vector<unsigned int>& values) {
  Sizes v;
  for (unsigned int value : values) {
    v.append(value);
  }
  return v;
}

// Turns the stored value into a std::vector that EXPECT_EQ can compare with a plain list. The
// local copy is needed because begin() and end() must come from the same object.
std::vector<unsigned int> stored(const Variant& value) {
  const Sizes v = value.get<Sizes>();
  return std::vector<unsigned int>(v.begin(), v.end());
}

// Base of the dialog tests. A test first puts config and state into the host, then builds the
// dialog, then drives it by widget events or by refreshes from the host, and at the end compares
// the recorded writes.
class RovaloDialogTest : public ::testing::Test {
protected:
  // Requests to the editor are answered with the integer -1, which is no text. This runs before
  // the test body, so a request made while a dialog is being constructed already meets this
  // answer.
  void SetUp() override {
    host.gui.script = [](const Variant&, const Variant&) { return Variant(-1); };
  }
  // The dialog comes back translated, which the caption checks need. Stored config and state have
  // to be set before this call where a test is about what the dialog shows on opening. The result
  // refers to the host's delegate and has to be destroyed before the fixture.
  std::unique_ptr<BaseDialog> makeBase() {
    auto base = std::make_unique<BaseDialog>(host.delegate, nullptr);
    base->translate();
    return base;
  }
  // The object names tie these helpers to the dialog: findChild gives null for an unknown name, so
  // a rename in the dialog has to be repeated here.
  static QComboBox* selector(BaseDialog& base) { return base.findChild<QComboBox*>("resolutionSelector"); }
  static QCheckBox* driveSwitch(BaseDialog& base) { return base.findChild<QCheckBox*>("disableDriveSystem"); }
  // Returns the whole label text with its unit, such as "0 Hz".
  static QString frequency(BaseDialog& base) { return base.findChild<QLabel*>("frequencyValue")->text(); }
  // Hands a message straight to the delegate, as if the device had sent it. The role is a plain
  // number cast to the enumeration, so a test can also send roles that the dialog does not handle.
  void post(int role, const Variant& value) {
    host.delegate.messageReceived(static_cast<plugin::plugin::DataRole>(role), value);
  }

  // GoogleTest makes a new fixture for every test, so config, state and recorded writes do not
  // carry over from one test to the next.
  DialogHost host;
};

TEST_F(RovaloDialogTest, TabsSitAtTheSouthAndGetTheirTitlesOnTranslate) {
  Dialog dialog(host.delegate);
  QTabWidget* const tabs = dialog.tabs();
  EXPECT_EQ(dialog.parentWidget(), nullptr);
  EXPECT_EQ(tabs->tabPosition(), QTabWidget::South);
  EXPECT_EQ(tabs->tabShape(), QTabWidget::Triangular);
  // Ends the test on a wrong count, since the checks below address the tabs by index.
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->widget(0), dialog.baseDialog());
  EXPECT_EQ(tabs->widget(2), dialog.worldPanel());
  // Titles stay empty after construction; translate() is what fills them in.
  EXPECT_EQ(tabs->tabText(0), "");
  EXPECT_EQ(tabs->tabText(1), "");
  EXPECT_EQ(tabs->tabText(2), "");
  dialog.translate();
  EXPECT_EQ(tabs->tabText(0), "Base");
  EXPECT_EQ(tabs->tabText(1), "Manipulator");
  EXPECT_EQ(tabs->tabText(2), "World");
  EXPECT_TRUE(host.writes().empty());
}

// The World tab is there while the address names the simulated robot, in any of its forms.
TEST_F(RovaloDialogTest, TheWorldTabIsShownWhileTheAddressNamesTheSimulator) {
  // Stored before the dialog is built, so the first check is about an ordinary network address
  // found on opening.
  host.setConfig("ipAddress", Variant(std::string("192.168.0.5")));
  Dialog dialog(host.delegate);
  QTabWidget* const tabs = dialog.tabs();
  EXPECT_FALSE(tabs->isTabVisible(2));
  // The bare name and the name followed by a colon and options both count as the simulator.
  for (const char* address : {"sim", "sim:lockstep", "sim:world=corridor.world.xml"}) {
    host.refreshConfig({{"ipAddress", {Variant(std::string(address))}}});
    EXPECT_TRUE(tabs->isTabVisible(2)) << address;
  }
  // "simulator" begins with "sim" but has no colon after it, so comparing the prefix alone would
  // show the tab wrongly. "script:robot" has the colon but another name before it.
  for (const char* address : {"simulator", "", "script:robot"}) {
    host.refreshConfig({{"ipAddress", {Variant(std::string(address))}}});
    EXPECT_FALSE(tabs->isTabVisible(2)) << address;
  }
  // A second dialog is built with the address already stored and no refresh sent, which covers the
  // other way by which the tab can become visible.
  host.setConfig("ipAddress", Variant(std::string("sim:world=a.xml")));
  Dialog again(host.delegate);
  EXPECT_TRUE(again.tabs()->isTabVisible(2)) << "as stored when the dialog opens";
  EXPECT_TRUE(host.writes().empty());
}

TEST_F(RovaloDialogTest, TheBaseTabShowsItsCaptionsAndRegistersWhatItFollows) {
  auto base = makeBase();
  EXPECT_EQ(base->findChild<QGroupBox*>()->title(), "Camera");
  EXPECT_EQ(driveSwitch(*base)->text(), "Disable drive system");
  // The captions are searched among all labels of the tab, so further labels, such as the one with
  // the frame rate, do no harm.
  QStringList captions;
  for (QLabel* label : base->findChildren<QLabel*>()) {
    captions << label->text();
  }
  EXPECT_TRUE(captions.contains("Resolution:"));
  EXPECT_TRUE(captions.contains("Frequency:"));
  EXPECT_EQ(frequency(*base), "0 Hz");
  // A depth of 1 asks for the newest value alone. at() throws for a name that was not registered,
  // so a missing registration fails the test too.
  EXPECT_EQ(host.delegate.stateVariableDepths().at("connectedToSimulator"), 1u);
  EXPECT_EQ(host.delegate.inputDepths().at("cameraFrequency0"), 1u);
  EXPECT_EQ(host.delegate.configVariableDepths().at("disableDriveSystem"), 1u);
  // The resolution is not followed: the selector reads the stored value when it is built or
  // rebuilt, and a refresh of this variable is not expected to reach it.
  EXPECT_EQ(host.delegate.configVariableDepths().count("camera0_resolution"), 0u);
  EXPECT_EQ(base->rovalo()->addressInput()->parentWidget(), base.get())
      << "the control's field and button sit in the tab's top row";
  EXPECT_EQ(base->rovalo()->connectButton()->parentWidget(), base.get());
  EXPECT_TRUE(host.writes().empty());
}

// One stored resolution, with or without the simulator, and what the selector has to make of it.
struct SelectorCase {
  const char* name;
  // An empty Variant stands for a variable without a value.
  Variant stored;
  bool simulator;
  // Three sizes without the simulator, four with it, as 1024x768 is then offered too.
  int entries;
  const char* shown;
};

// GoogleTest finds this by the argument's namespace and prints the case name on a failure; without
// it, the bytes of the struct would be printed.
void PrintTo(const SelectorCase& c, std::ostream* out) { *out << c.name; }

class RovaloSelectorTest : public RovaloDialogTest, public ::testing::WithParamInterface<SelectorCase> {};

// Config and state are set first because the constructor fills the selector from them. The second
// updateResolutionSelector() must end on the same entry, and neither filling may be taken for a
// choice by the user, so nothing is written.
TEST_P(RovaloSelectorTest, TheSelectorShowsTheStoredResolutionAndWritesNothing) {
  const SelectorCase& c = GetParam();
  host.setConfig("camera0_resolution", c.stored);
  host.setState("connectedToSimulator", Variant(c.simulator));
  auto base = makeBase();
  EXPECT_EQ(selector(*base)->count(), c.entries);
  EXPECT_EQ(selector(*base)->currentText().toStdString(), c.shown);
  base->updateResolutionSelector();
  EXPECT_EQ(selector(*base)->currentText().toStdString(), c.shown);
  EXPECT_TRUE(host.writes().empty());
}

// 4294967295, the upper end of what an element can hold. A pair of them matches no entry, so the
// selector falls back to 320x240.
const unsigned int Largest = std::numeric_limits<unsigned int>::max();

// A size is selected when it has exactly two elements and is among the entries offered; otherwise
// 320x240 shows. So {1024, 768} falls back without the simulator and is selected with it, {640,
// 480, 3} falls back although its first two numbers match, and the text "640x480" falls back
// although it reads like an entry.
INSTANTIATE_TEST_SUITE_P(
    Stored, RovaloSelectorTest,
    ::testing::Values(SelectorCase{"Empty", Variant(), false, 3, "320x240"},
                      SelectorCase{"EmptyVector", Variant(Sizes()), false, 3, "320x240"},
                      SelectorCase{"Small", Variant(sizes({320, 240})), false, 3, "320x240"},
                      SelectorCase{"Medium", Variant(sizes({640, 480})), false, 3, "640x480"},
                      SelectorCase{"Large", Variant(sizes({800, 600})), true, 4, "800x600"},
                      SelectorCase{"LargestWithoutSimulator", Variant(sizes({1024, 768})), false, 3,
                                   "320x240"},
                      SelectorCase{"LargestWithSimulator", Variant(sizes({1024, 768})), true, 4, "1024x768"},
                      SelectorCase{"Unlisted", Variant(sizes({1280, 720})), true, 4, "320x240"},
                      SelectorCase{"OneElement", Variant(sizes({640})), false, 3, "320x240"},
                      SelectorCase{"ThreeElements", Variant(sizes({640, 480, 3})), false, 3, "320x240"},
                      SelectorCase{"LargestNumbers", Variant(sizes({Largest, Largest})), false, 3, "320x240"},
                      SelectorCase{"Text", Variant(std::string("640x480")), false, 3, "320x240"}),
    [](const ::testing::TestParamInfo<SelectorCase>& info) { return std::string(info.param.name); });

TEST_F(RovaloDialogTest, AChoiceByKeyboardWritesExactlyItsWidthAndHeight) {
  // With the simulator there is a fourth entry, so the third key press can reach 1024x768.
  host.setState("connectedToSimulator", Variant(true));
  auto base = makeBase();
  base->show();
  const std::vector<std::vector<unsigned int>> expected{{640, 480}, {800, 600}, {1024, 768}};
  for (const std::vector<unsigned int>& size : expected) {
    // Clears the record, so the count below belongs to this one key press.
    host.forget();
    QTest::keyClick(selector(*base), Qt::Key_Down);
    ASSERT_EQ(host.writes().size(), 1u);
    EXPECT_EQ(stored(host.config("camera0_resolution")), size);
  }
  host.forget();
  // Jumps from the last entry, 1024x768, back to the first.
  QTest::keyClick(selector(*base), Qt::Key_Home);
  EXPECT_EQ(stored(host.config("camera0_resolution")), (std::vector<unsigned int>{320, 240}));
  // QComboBox reports index -1 when it has no current entry. The slot is called directly, as the
  // keys cannot bring a filled selector into that state.
  base->on_resolutionSelector_currentIndexChanged(-1);
  EXPECT_EQ(stored(host.config("camera0_resolution")), (std::vector<unsigned int>{320, 240}))
      << "no selection writes the smallest";
}

TEST_F(RovaloDialogTest, TheSimulatorComingAndGoingRebuildsTheSelectorWithoutWriting) {
  host.setConfig("camera0_resolution", Variant(sizes({1024, 768})));
  auto base = makeBase();
  // The stored 1024x768 is not offered yet, and the stored value is left as it is.
  EXPECT_EQ(entries(*selector(*base)), (std::vector<std::string>{"320x240", "640x480", "800x600"}));
  // The stored state and the delivered update are given the same value, so the rebuild sees one
  // answer whichever of them it reads.
  host.setState("connectedToSimulator", Variant(true));
  host.refreshState({{"connectedToSimulator", {Variant(true)}}});
  EXPECT_EQ(entries(*selector(*base)),
            (std::vector<std::string>{"320x240", "640x480", "800x600", "1024x768"}));
  // The size that could not be shown before is found again, which works because the fallback to
  // 320x240 was display only and did not overwrite it.
  EXPECT_EQ(selector(*base)->currentIndex(), 3);
  host.setState("connectedToSimulator", Variant(false));
  host.refreshState({{"connectedToSimulator", {Variant(false)}}});
  EXPECT_EQ(selector(*base)->count(), 3);
  EXPECT_EQ(selector(*base)->currentIndex(), 0);
  EXPECT_TRUE(host.writes().empty());
}

TEST_F(RovaloDialogTest, TheDriveSwitchWritesABooleanAndFollowsUpdatesWithoutWriting) {
  host.setConfig("disableDriveSystem", Variant(true));
  auto base = makeBase();
  base->show();
  QCheckBox* const box = driveSwitch(*base);
  EXPECT_TRUE(box->isChecked());
  host.forget();
  // QCheckBox reacts on its indicator and text, not on the empty space beside them. The click
  // therefore goes 4 pixels from the left edge, at half height, instead of to the centre of a box
  // that the layout may have stretched.
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
  EXPECT_EQ(host.writes(), (std::vector<std::string>{"writeConfigVariable(disableDriveSystem,false)"}));
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
  // The type is checked as well as the value: a check state stored as a number would also read as
  // true.
  EXPECT_EQ(host.config("disableDriveSystem").type(), typeid(bool));
  EXPECT_TRUE(host.config("disableDriveSystem").toBool());
  host.forget();
  // The box is checked after the second click, so this update has to change it, and the change
  // must not be written back as if the user had clicked.
  host.refreshConfig({{"disableDriveSystem", {Variant(false)}}});
  EXPECT_FALSE(box->isChecked());
  // An update without values keeps the last state.
  host.refreshConfig({{"disableDriveSystem", {}}});
  EXPECT_FALSE(box->isChecked());
  EXPECT_TRUE(host.writes().empty());
}

// One value of the camera's frame rate and the label text that it has to give.
struct FrequencyCase {
  const char* name;
  Variant value;
  const char* shown;
};

void PrintTo(const FrequencyCase& c, std::ostream* out) { *out << c.name; }

class RovaloFrequencyTest : public RovaloDialogTest, public ::testing::WithParamInterface<FrequencyCase> {};

TEST_P(RovaloFrequencyTest, TheFrameRateIsShownAsAWholeNumber) {
  auto base = makeBase();
  EXPECT_EQ(frequency(*base), "0 Hz");
  // The lambda is called on the spot to build a history holding a single value.
  host.delegate.bundle().addInputHistory("cameraFrequency0", [&] {
    auto buffer = plugin::gui::VariableHistoryBuffer::create(1);
    buffer->insert(GetParam().value);
    return buffer;
  }());
  // Delivers the collected update; the label is read after this.
  host.delegate.flush();
  EXPECT_EQ(frequency(*base).toStdString(), GetParam().shown);
}

// Fractions are cut off, not rounded: 29.97 shows 29. Negative values, NaN and text give 0, and
// 1e30 is held at 4294967295, the largest unsigned 32-bit number.
INSTANTIATE_TEST_SUITE_P(Rates, RovaloFrequencyTest,
                         ::testing::Values(FrequencyCase{"Float", Variant(29.97f), "29 Hz"},
                                           FrequencyCase{"Int", Variant(30), "30 Hz"},
                                           FrequencyCase{"Negative", Variant(-5.0f), "0 Hz"},
                                           FrequencyCase{"NotANumber", Variant(std::nan("")), "0 Hz"},
                                           FrequencyCase{"Huge", Variant(1e30), "4294967295 Hz"},
                                           FrequencyCase{"Text", Variant(std::string("fast")), "0 Hz"}),
                         [](const ::testing::TestParamInfo<FrequencyCase>& info) {
                           // Becomes the last part of the test's name, so it has to be unique
                           // within the suite and made of letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(RovaloDialogTest, TheLogShowsErrorTextsAndFramedNotices) {
  auto base = makeBase();
  post(1000, Variant(QStringLiteral("Connection refused")));
  EXPECT_EQ(logLines(base->logDocument()), (std::vector<std::string>{"Connection refused"}));
  post(1000, Variant(17));
  post(1000, Variant(std::string("again")));
  EXPECT_EQ(logLines(base->logDocument()), (std::vector<std::string>{"Connection refused", "", "again"}))
      << "a value that is no text is an empty line";
  // Role 1004 adds three lines, an empty one, the text and another empty one, which takes the log
  // from three lines to six. Roles 1013 and 0 leave it at that.
  post(1004, Variant(std::string("notice")));
  post(1013, Variant(QStringLiteral("quality")));
  post(0, Variant(QStringLiteral("zero")));
  EXPECT_EQ(logLines(base->logDocument()),
            (std::vector<std::string>{"Connection refused", "", "again", "", "notice", ""}))
      << "a notice comes framed by empty lines; other roles add nothing";
}

TEST_F(RovaloDialogTest, ADeviceWithoutTheVariablesGivesDefaultsWithoutWriting) {
  // Takes away the answer from SetUp. No config or state is set either, so the dialog has to
  // manage on its defaults.
  host.gui.script = nullptr;
  Dialog dialog(host.delegate);
  dialog.translate();
  EXPECT_EQ(selector(*dialog.baseDialog())->currentText(), "320x240");
  EXPECT_FALSE(driveSwitch(*dialog.baseDialog())->isChecked());
  EXPECT_TRUE(dialog.baseDialog()->rovalo()->addressInput()->isEnabled());
  EXPECT_EQ(dialog.baseDialog()->rovalo()->addressInput()->count(), 0);
  EXPECT_TRUE(host.writes().empty());
}

// The world view alone: the room fills it with its proportions kept, dragging moves the picture
// by the pointer's way, the wheel zooms about the pointer and "Fit" brings the whole room back.
TEST(WorldViewTest, KeepsProportionsPansByDraggingZoomsByTheWheelAndFits) {
  rovalogui::WorldView view;
  tyk::rovalo::api2::SimulatorSnapshot snapshot;
  // standard() gives a reference to an object that this test does not own, so the deleter does
  // nothing; the default one would delete it.
  snapshot.world = std::shared_ptr<const tyk::rovalo::api2::World>(&tyk::rovalo::api2::World::standard(),
                                                                   [](const tyk::rovalo::api2::World*) {});
  snapshot.pose = {1.0, 1.5, 0.0};
  view.resize(400, 400);
  view.show();
  view.setSnapshot(snapshot);
  // Both lambdas measure the 4 by 3 room in view pixels and work it out anew at each call, so they
  // follow every resize, pan and zoom.
  auto width = [&] { return view.toView(4, 0).x() - view.toView(0, 0).x(); };
  // View coordinates grow downwards and the room's y grows upwards, so y = 0 has the larger view
  // coordinate and the difference is positive.
  auto height = [&] { return view.toView(0, 0).y() - view.toView(0, 3).y(); };
  EXPECT_NEAR(width() / height(), 4.0 / 3.0, 1e-9);
  EXPECT_LE(width(), 400);
  // Now the height is the tighter side, where before it was the width.
  view.resize(800, 300);
  EXPECT_NEAR(width() / height(), 4.0 / 3.0, 1e-9) << "the room keeps its proportions";
  EXPECT_LE(height(), 300);
  EXPECT_GE(view.toView(0, 3).y(), 0);

  const QPointF before = view.toView(1, 1);
  QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
  // Built by hand to carry the left button as held down: a move has no button of its own, and the
  // drag is recognised by the held ones.
  QMouseEvent move(QEvent::MouseMove, QPointF(130, 80), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &move);
  QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(130, 80));
  // From (100, 100) to (130, 80) is 30 to the right and 20 up. QPointF compares with a tolerance,
  // so rounding does not matter.
  EXPECT_EQ(before + QPointF(30, -20), view.toView(1, 1)) << "dragged along";
  // A fitted view adapts to a new size, as above; after a pan the wider window must not move the
  // picture.
  view.resize(810, 300);
  EXPECT_EQ(before + QPointF(30, -20), view.toView(1, 1)) << "a panned view stays where it was put";

  const QPointF pointer = view.toView(2, 1.5);
  const double scale = view.scale();
  // An angle delta of 120 is one notch of a usual wheel. The local position is passed unrounded,
  // since the point under it is compared to 1e-9 afterwards.
  QWheelEvent wheel(pointer, QPointF(view.mapToGlobal(pointer.toPoint())), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&view, &wheel);
  EXPECT_NEAR(scale * 1.25, view.scale(), 1e-9);
  EXPECT_NEAR(pointer.x(), view.toView(2, 1.5).x(), 1e-9) << "the point under the pointer stays";
  EXPECT_NEAR(pointer.y(), view.toView(2, 1.5).y(), 1e-9);
  view.fit();
  EXPECT_NEAR(width() / height(), 4.0 / 3.0, 1e-9);
  // The view is 810 by 300 here. Of the height 36 pixels are kept free, so the room is 264 high
  // and 352 wide, and the height sets the scale.
  EXPECT_NEAR(height(), 300 - 36, 1e-9) << "the whole room, below the line of numbers";
}

} // namespace
} // namespace devicedialogtest
