// The constant's symbol field, the slider's symbol and dialog and the control panel on a fake
// editor, offscreen, driven by keys and the mouse.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest/QTest>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "blk_constant_gui/ConstantSchematic.h"
#include "blk_userinput_controlpanel_gui/ControlPanel.h"
#include "blk_userinput_slider_gui/Dialog.h"
#include "blk_userinput_slider_gui/Schematic.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace {

using blocktest::DialogHarness;
namespace dialog = kavrik::units::userinput::dialog;
typedef tyk::core::variant::Variant Variant;

// ---- Constant ----

void setType(DialogHarness& harness, const char* type) {
  // The constant's field picks its editor by this "type" property of the input, so it is set
  // before the schematic is built.
  harness.host().inputProperties["value"]["type"] = Variant(std::string(type));
}

// Follows a typed number from the keyboard to the host: the keys go into the visible field, Return
// commits them and the input must hold 3.5 as a float.
TEST(ConstantSchematicTest, TypingANumberWritesItAsTheValue) {
  DialogHarness harness;
  setType(harness, "float");
  harness.host().inputs["value"] = Variant(1.0f);
  dialog::ConstantSchematic schematic(harness.delegate());
  EXPECT_EQ(harness.delegate().inputDepths().at("value"), 1u);
  EXPECT_EQ(schematic.edit()->type(), "float");
  schematic.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&schematic, 5000));
  QLineEdit* field = nullptr;
  // The value editor may hold several line edits, and the keys must go to the one on show.
  // isVisible is true only once the window is shown, so the search comes after the wait.
  for (QLineEdit* edit : schematic.findChildren<QLineEdit*>()) {
    if (edit->isVisible()) {
      field = edit;
    }
  }
  ASSERT_NE(field, nullptr);
  field->setFocus();
  // With the old text selected the typed keys replace it; otherwise they would be inserted into
  // it.
  field->selectAll();
  QTest::keyClicks(field, "3.5");
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_FALSE(harness.writtenInputs().empty());
  // Only the last write is looked at, so writes made while the digits were being typed would not
  // matter.
  EXPECT_EQ(harness.writtenInputs().back().first, "value");
  EXPECT_FLOAT_EQ(harness.host().inputs["value"].toFloat(), 3.5f);
  EXPECT_EQ(schematic.sizeHint(), schematic.edit()->sizeHint());
  EXPECT_EQ(schematic.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(schematic.minimumWidth(), 20);
}

// A refresh without history must show "n/a" even though the host still holds 2.5. The later
// refreshes carry an int and a bool, and the field has to change its editor to match without
// writing anything.
TEST(ConstantSchematicTest, FollowsTheTypeAndShowsNothingWithoutHistory) {
  DialogHarness harness;
  setType(harness, "float");
  harness.host().inputs["value"] = Variant(2.5f);
  dialog::ConstantSchematic schematic(harness.delegate());
  EXPECT_EQ(schematic.edit()->type(), "float");
  harness.update(schematic, {}, {}, {});
  const QLineEdit* shown = qobject_cast<const QLineEdit*>(schematic.edit()->currentWidget());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->text(), "n/a");
  // This changes the host's map and tells the widget nothing, so the update that follows has to
  // pick up the new type.
  setType(harness, "int");
  harness.update(schematic, {{"value", Variant(7)}}, {}, {});
  EXPECT_EQ(schematic.edit()->type(), "int");
  setType(harness, "bool");
  harness.update(schematic, {{"value", Variant(true)}}, {}, {});
  EXPECT_EQ(schematic.edit()->type(), "bool");
  EXPECT_TRUE(harness.writtenInputs().empty()) << "showing a value writes nothing";
}

// ---- Slider ----

void sliderInputs(DialogHarness& harness, int min, int max, bool horizontal, int value) {
  // Call this before building a widget: the slider's dialog and symbol read these inputs in their
  // constructors.
  harness.host().inputs["min"] = Variant(min);
  harness.host().inputs["max"] = Variant(max);
  harness.host().inputs["horizontal"] = Variant(horizontal);
  harness.host().inputs["value"] = Variant(value);
}

// Covers the way from the stored inputs to the slider and from the slider back to "value", by a
// mouse click and by a set position.
TEST(SliderSchematicTest, DraggingWritesTheValue) {
  DialogHarness harness;
  sliderInputs(harness, 0, 100, true, 10);
  dialog::Schematic schematic(harness.delegate());
  // The depths show that the base class's constructor registered the four inputs, each with 1.
  for (const char* name : {"min", "max", "horizontal", "value"}) {
    EXPECT_EQ(harness.delegate().inputDepths().at(name), 1u) << name;
  }
  QSlider* slider = schematic.slider();
  EXPECT_EQ(slider->minimum(), 0);
  EXPECT_EQ(slider->maximum(), 100);
  EXPECT_EQ(slider->orientation(), Qt::Horizontal);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(schematic.sizeHint(), QSize(100, 50));
  // The wide, low shape gives the groove length, so the click near the right edge lands well past
  // the handle at 10.
  schematic.resize(200, 40);
  schematic.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&schematic, 5000));
  // A press at the right end moves the handle one page towards it; End moves it to the end.
  QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                    QPoint(slider->width() - 2, slider->height() / 2));
  ASSERT_FALSE(harness.writtenInputs().empty());
  EXPECT_EQ(harness.writtenInputs().back().first, "value");
  // How far one click moves the handle depends on the style, so the input is compared with the
  // slider itself and the move is only asked to go beyond 10.
  EXPECT_EQ(harness.host().inputs["value"].toInt(), slider->value());
  EXPECT_GT(slider->value(), 10);
  // Set from outside with signals on, the slider emits valueChanged and so takes the same path to
  // the input as a drag.
  slider->setValue(42);
  EXPECT_EQ(harness.host().inputs["value"].toInt(), 42);
}

// Raising the minimum to 60 pushes the slider's position from 50 to 60. The blocker in
// on_minChanged keeps that clamp from being written to "value", and the last check would catch it.
TEST(SliderSchematicTest, RefreshesShapeTheSliderWithoutWriting) {
  DialogHarness harness;
  sliderInputs(harness, 0, 100, true, 50);
  dialog::Schematic schematic(harness.delegate());
  harness.update(schematic, {{"min", Variant(60)}, {"max", Variant(200)}, {"horizontal", Variant(false)}}, {},
                 {});
  EXPECT_EQ(schematic.slider()->minimum(), 60);
  EXPECT_EQ(schematic.slider()->maximum(), 200);
  EXPECT_EQ(schematic.slider()->orientation(), Qt::Vertical);
  // 150 fits because the update before widened the range to 60 to 200; against the first range it
  // would stop at 100.
  harness.update(schematic, {{"value", Variant(150)}}, {}, {});
  EXPECT_EQ(schematic.slider()->value(), 150);
  EXPECT_TRUE(harness.writtenInputs().empty()) << "a refresh is never written back";
}

// Checks the dialog in both directions: typed numbers must reach the inputs, and refreshed inputs
// must reach the boxes without being written back.
TEST(SliderDialogTest, SpinBoxesWriteRangeAndOrientation) {
  DialogHarness harness;
  sliderInputs(harness, -10, 300, true, 0);
  dialog::Dialog dialog(harness.delegate());
  EXPECT_EQ(dialog.minimum()->value(), -10);
  EXPECT_EQ(dialog.maximum()->value(), 300);
  EXPECT_EQ(dialog.orientation()->value(), 1);
  // The colon is not in the text that Dialog::translate passes to trans; it is added on the way to
  // the label.
  EXPECT_EQ(dialog.minimum()->label()->text(), "Minimum:");
  EXPECT_EQ(dialog.maximum()->label()->text(), "Maximum:");
  EXPECT_EQ(dialog.orientation()->label()->text(), "Orientation:");
  EXPECT_EQ(dialog.minimum()->spinbox()->minimum(), -1000000);
  EXPECT_EQ(dialog.minimum()->spinbox()->maximum(), 0);
  EXPECT_EQ(dialog.maximum()->spinbox()->minimum(), 0);
  EXPECT_EQ(dialog.maximum()->spinbox()->maximum(), 10000000);
  EXPECT_EQ(dialog.orientation()->spinbox()->maximum(), 1);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, 5000));

  // Types as a user does: the old number is selected so that the new one replaces it, and Return
  // commits the entry.
  const auto type = [&](tyk::qt::gui::widgets::LabeledSpinBox* box, const char* text) {
    box->spinbox()->setFocus();
    box->spinbox()->selectAll();
    QTest::keyClicks(box->spinbox(), text);
    QTest::keyClick(box->spinbox(), Qt::Key_Return);
  };
  type(dialog.orientation(), "0");
  // The box holds an int and the input a bool: a typed 0 becomes false through value > 0.
  EXPECT_EQ(harness.host().inputs["horizontal"].get<bool>(), false);
  type(dialog.minimum(), "-25");
  EXPECT_EQ(harness.host().inputs["min"].toInt(), -25);
  type(dialog.maximum(), "5000");
  EXPECT_EQ(harness.host().inputs["max"].toInt(), 5000);
  // Beyond the ranges the boxes hold their limits.
  type(dialog.minimum(), "5");
  // Whether the box refuses the 5 or clamps it is left open; what counts is that it does not pass
  // its upper limit of 0.
  EXPECT_LE(dialog.minimum()->value(), 0);
  EXPECT_TRUE(DialogHarness::screenshot(dialog, BLOCK_DIALOG_ARTEFACTS, "slider"));

  // Drops the writes that the typing made, so that the final check sees those of the refresh
  // alone.
  harness.forget();
  // The refresh moves the maximum from 5000 to 70 and the orientation from 0 to 1. Without the
  // blockers in Dialog's slots these changes would come back as writes.
  harness.update(dialog, {{"min", Variant(-7)}, {"max", Variant(70)}, {"horizontal", Variant(true)}}, {}, {});
  EXPECT_EQ(dialog.minimum()->value(), -7);
  EXPECT_EQ(dialog.maximum()->value(), 70);
  EXPECT_EQ(dialog.orientation()->value(), 1);
  EXPECT_TRUE(harness.writtenInputs().empty());
}

// ---- Control panel ----

int state(DialogHarness& harness, const char* name) { return harness.host().states[name].toInt(); }

// Lists the written state variables in call order and with repeats, so a test can check both order
// and number of writes; calls of another kind are skipped.
std::vector<std::string> writtenStates(DialogHarness& harness) {
  std::vector<std::string> names;
  for (const plugin_test::Call& call : harness.host().calls) {
    if (call.operation == "writeStateVariable") {
      names.push_back(call.arguments.front());
    }
  }
  return names;
}

// Fixes the pad cell by cell: "stop" in the middle, the eight move buttons around it in columns 1
// to 3, and the two turn buttons outside them in columns 0 and 4 of the middle row.
TEST(ControlPanelDialogTest, ButtonsAreLaidOutAsAFixedPad) {
  DialogHarness harness;
  harness.host().states["speed"] = Variant(30);
  dialog::ControlPanel panel(harness.delegate());
  EXPECT_EQ(harness.delegate().stateVariableDepths().at("speed"), 1u);
  const struct {
    const char* name;
    int row, column;
  } places[] = {{"nw", 0, 1}, {"n", 0, 2},  {"no", 0, 3}, {"ccl", 1, 0}, {"w", 1, 1}, {"stop", 1, 2},
                {"o", 1, 3},  {"cl", 1, 4}, {"sw", 2, 1}, {"s", 2, 2},   {"so", 2, 3}};
  // The cast gives null if the layout is not a grid, and the assertion then stops the test before
  // the grid is used.
  QGridLayout* grid = qobject_cast<QGridLayout*>(panel.layout());
  ASSERT_NE(grid, nullptr);
  for (const auto& place : places) {
    QPushButton* button = panel.button(place.name);
    ASSERT_NE(button, nullptr) << place.name;
    EXPECT_EQ(button->iconSize(), QSize(40, 40));
    EXPECT_EQ(button->size(), QSize(44, 44));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(button->icon().isNull()) << place.name << ": its picture is embedded";
    // For a button outside the grid indexOf gives -1 and getItemPosition leaves its arguments as
    // they were. Starting at -1, which is no cell, makes that case fail.
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(button), &row, &column, &rows, &columns);
    EXPECT_EQ(row, place.row) << place.name;
    EXPECT_EQ(column, place.column) << place.name;
  }
  EXPECT_EQ(panel.speed()->value(), 30);
  EXPECT_EQ(panel.speed()->minimum(), 1);
  EXPECT_EQ(panel.speed()->maximum(), 100);
  EXPECT_EQ(panel.speed()->focusPolicy(), Qt::NoFocus);
  // Column 5 lies to the right of the pad; its stretch takes up spare width, so widening the
  // dialog does not pull the buttons apart.
  EXPECT_EQ(grid->columnStretch(5), 1);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, 5000));
  EXPECT_TRUE(DialogHarness::screenshot(panel, BLOCK_DIALOG_ARTEFACTS, "controlpanel"));
}

// Buttons to press in order and the counts expected afterwards, starting from 0.
struct ClickCase {
  const char* name;
  std::vector<const char*> clicks;
  int vx, vy, omega;
};

void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.name; }

class ControlPanelClickTest : public testing::TestWithParam<ClickCase> {};

// The clicks must change the counts alone. The speed stays at 50 and does not enter them, since
// the multiplication is left to the run-time block.
TEST_P(ControlPanelClickTest, ClicksCountTheStateVariables) {
  DialogHarness harness;
  harness.host().states["vx_raw"] = Variant(0);
  harness.host().states["vy_raw"] = Variant(0);
  harness.host().states["omega_raw"] = Variant(0);
  harness.host().states["speed"] = Variant(50);
  dialog::ControlPanel panel(harness.delegate());
  panel.show();
  for (const char* name : GetParam().clicks) {
    QTest::mouseClick(panel.button(name), Qt::LeftButton);
  }
  EXPECT_EQ(state(harness, "vx_raw"), GetParam().vx);
  EXPECT_EQ(state(harness, "vy_raw"), GetParam().vy);
  EXPECT_EQ(state(harness, "omega_raw"), GetParam().omega);
  EXPECT_EQ(state(harness, "speed"), 50);
}

// "n" raises vx and "s" lowers it, "w" raises vy and "o" lowers it, "ccl" raises omega and "cl"
// lowers it; a diagonal moves two counts with one click. "Turning" runs 1, 2, 1. "Stop" first
// brings the counts to 1, 1 and -1, so that the zeros at the end come from the reset.
const ClickCase clickCases[] = {
    {"NorthTwice", {"n", "n"}, 2, 0, 0},
    {"NorthEast", {"no"}, 1, -1, 0},
    {"NorthWest", {"nw"}, 1, 1, 0},
    {"SouthWest", {"sw"}, -1, 1, 0},
    {"SouthEast", {"so"}, -1, -1, 0},
    {"SouthAndEast", {"s", "o"}, -1, -1, 0},
    {"Turning", {"ccl", "ccl", "cl"}, 0, 0, 1},
    {"Stop", {"n", "w", "cl", "stop"}, 0, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Buttons, ControlPanelClickTest, testing::ValuesIn(clickCases),
                         [](const testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

// The names are compared in order: a diagonal writes vx_raw and then vy_raw, once each, and leaves
// omega_raw alone, while "stop" writes the three. No state is set beforehand, so the click also
// has to cope with absent counts.
TEST(ControlPanelDialogTest, ADiagonalReadsAndWritesEachAxisAndStopZeroesInOrder) {
  DialogHarness harness;
  dialog::ControlPanel panel(harness.delegate());
  panel.show();
  // Clears what building and showing the panel recorded, so that the list holds the click's writes
  // alone.
  harness.forget();
  QTest::mouseClick(panel.button("no"), Qt::LeftButton);
  EXPECT_EQ(writtenStates(harness), std::vector<std::string>({"vx_raw", "vy_raw"}));
  harness.forget();
  QTest::mouseClick(panel.button("stop"), Qt::LeftButton);
  EXPECT_EQ(writtenStates(harness), std::vector<std::string>({"vx_raw", "vy_raw", "omega_raw"}));
}

// One count up from INT_MAX or down from INT_MIN has no int result, and signed overflow is
// undefined in C++, so the slots must hold the value at the limit. They are called directly and
// the panel need not be shown.
TEST(ControlPanelDialogTest, ACountHeldAtTheLimitStaysThere) {
  DialogHarness harness;
  harness.host().states["vx_raw"] = Variant(INT_MAX);
  harness.host().states["omega_raw"] = Variant(INT_MIN);
  dialog::ControlPanel panel(harness.delegate());
  panel.on_n_clicked();
  panel.on_cl_clicked();
  EXPECT_EQ(state(harness, "vx_raw"), INT_MAX);
  EXPECT_EQ(state(harness, "omega_raw"), INT_MIN);
}

// Moving the slider to 50 must cause one write, of "speed". A refresh to 80 must move the slider
// and cause none.
TEST(ControlPanelDialogTest, TheSliderWritesTheSpeedAndFollowsRefreshes) {
  DialogHarness harness;
  harness.host().states["speed"] = Variant(10);
  dialog::ControlPanel panel(harness.delegate());
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel, 5000));
  harness.forget();
  panel.speed()->setValue(50);
  EXPECT_EQ(writtenStates(harness), std::vector<std::string>({"speed"}));
  EXPECT_EQ(state(harness, "speed"), 50);
  harness.forget();
  // The speed goes in the last list, for state variables; the slider block's values go in the
  // first, for inputs.
  harness.update(panel, {}, {}, {{"speed", Variant(80)}});
  EXPECT_EQ(panel.speed()->value(), 80);
  EXPECT_TRUE(writtenStates(harness).empty()) << "a refresh is never written back";
}

} // namespace
