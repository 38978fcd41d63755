// The scale block's dialog on a fake editor: the eleven formulas and which parameters each uses,
// parameter boxes, and nothing written back that the dialog only shows.
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

#include "BasicDialogTest.h"
#include "Scale.h"

namespace basicdialogtest {
namespace {

using kavrik::units::basic::filter::dialog::Scale;

// Checks the scale dialog: a list of eleven formulas stored as the index in "func", and four boxes
// for the parameters a to d. Each formula uses the first so many of these, so the expected state
// of the boxes follows from one number per formula. The tests pick entries, type numbers or send
// updates, then compare the selector, the enabled boxes and the harness's list of writes. Only an
// edit may write; building and refreshing may not.
struct FormulaCase {
  int index;
  const char* text;
  int parameters;
};

// The index is both the position in the selector and the number written to "func". The last column
// counts the letters from a to d in the text: y=a/(x+b)+c uses a, b and c, so 3.
const FormulaCase kFormulas[] = {
    {0, "y=x", 0},
    {1, "y=a", 1},
    {2, "y=a*x+b", 2},
    {3, "y=a/(x+b)+c", 3},
    {4, "y=a*(x+b)^c+d", 4},
    {5, "y=a*ln(x+b)+c", 3},
    {6, "y=1/(1+e^(-4b(x-a)))", 2},
    {7, "y=a*sin(b*x+c)+d", 4},
    {8, "y=a*cos(b*x+c)+d", 4},
    {9, "y=a*sin(Pi/180*(b*x+c))+d", 4},
    {10, "y=a*cos(Pi/180*(b*x+c))+d", 4},
};

void PrintTo(const FormulaCase& c, std::ostream* out) { *out << c.index << " " << c.text; }

// Gives the enabled state of the four boxes in the order a to d, and on the way checks that each
// label is enabled or greyed together with its box.
std::vector<bool> enabled(const Scale& dialog) {
  std::vector<bool> states;
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(dialog.parameter(i)->widget()->isEnabled(), dialog.parameter(i)->label()->isEnabled());
    states.push_back(dialog.parameter(i)->widget()->isEnabled());
  }
  return states;
}

// The expected counterpart of enabled(): for 2 it gives true, true, false, false.
std::vector<bool> firstOf(int used) {
  std::vector<bool> states;
  for (int i = 0; i < 4; ++i) {
    states.push_back(i < used);
  }
  return states;
}

class ScaleFormulaTest : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(ScaleFormulaTest, PickingTheEntryWritesItAndEnablesItsParameters) {
  blocktest::DialogHarness harness;
  // Starts from a different formula than the one to pick. Selecting the current entry again
  // signals no change, so nothing would be written. Formula 4 therefore starts from 0 and the rest
  // from 4.
  harness.host().inputs["func"] = Variant(GetParam().index == 4 ? 0 : 4);
  Scale dialog(harness.delegate());
  show(dialog, "scale");
  EXPECT_EQ(GetParam().text, dialog.selector()->itemText(GetParam().index).toStdString());
  EXPECT_EQ(GetParam().parameters, Scale::formulas().at(GetParam().index).parameters);
  dialog.selector()->setCurrentIndex(GetParam().index);
  const auto written = harness.writtenInputs();
  ASSERT_EQ(1u, written.size());
  EXPECT_EQ("func", written.front().first);
  EXPECT_EQ(GetParam().index, written.front().second.toInt());
  EXPECT_EQ(firstOf(GetParam().parameters), enabled(dialog));
  // Shown again from the block: the same boxes, nothing written.
  harness.forget();
  // A second dialog on the same host reads the index that the first one wrote, which shows that
  // the stored value is enough to restore the boxes.
  Scale again(harness.delegate());
  EXPECT_EQ(GetParam().index, again.selector()->currentIndex());
  EXPECT_EQ(firstOf(GetParam().parameters), enabled(again));
  EXPECT_TRUE(harness.writtenInputs().empty());
}

INSTANTIATE_TEST_SUITE_P(Formulas, ScaleFormulaTest, ::testing::ValuesIn(kFormulas),
                         [](const ::testing::TestParamInfo<FormulaCase>& info) {
                           return "func" + std::to_string(info.param.index);
                         });

TEST(ScaleDialog, BuiltFromTheBlockWithoutWriting) {
  blocktest::DialogHarness harness;
  harness.host().inputs["func"] = Variant(2);
  // More digits than the box shows: it reads 0.1235, and the rounded number must not go back to
  // the block.
  harness.host().inputs["a"] = Variant(0.123456f);
  harness.host().inputs["b"] = Variant(-2.5f);
  Scale dialog(harness.delegate());
  EXPECT_EQ(11, dialog.selector()->count());
  EXPECT_EQ("Function:", dialog.selectorLabel()->text());
  EXPECT_EQ(2, dialog.selector()->currentIndex());
  auto* a = static_cast<QDoubleSpinBox*>(dialog.parameter(0)->widget());
  EXPECT_EQ(4, a->decimals());
  EXPECT_EQ(-1e37, a->minimum());
  EXPECT_EQ(1e37, a->maximum());
  EXPECT_EQ("0.1235", a->text());
  EXPECT_EQ(-2.5, dialog.parameter(1)->value());
  EXPECT_EQ(0, dialog.parameter(2)->value());
  EXPECT_EQ(firstOf(2), enabled(dialog));
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ((std::set<std::string>{"a", "b", "c", "d", "func"}), keys(harness.delegate().inputDepths()));
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(dialog.parameter(i)->label()->text().startsWith(QString("abcd").at(i)));
  }
}

TEST(ScaleDialog, TypedParametersWriteDoubles) {
  blocktest::DialogHarness harness;
  harness.host().inputs["func"] = Variant(4);
  Scale dialog(harness.delegate());
  show(dialog, "scale_typed");
  typeInto(static_cast<QAbstractSpinBox*>(dialog.parameter(3)->widget()), "-12.25");
  ASSERT_FALSE(harness.writtenInputs().empty());
  // Only the last write is looked at, so it doesn't matter whether typing writes once or after
  // each key.
  EXPECT_EQ("d", harness.writtenInputs().back().first);
  bool ok = false;
  EXPECT_EQ(-12.25, harness.host().inputs["d"].get<double>(&ok));
  EXPECT_TRUE(ok) << "written as a double";
}

TEST(ScaleDialog, FormulasOutsideTheListSelectNothingAndEnableEveryBox) {
  // 11 is the first index past the list, which ends at 10. With no known formula there is no
  // telling which parameters count, so all four stay editable.
  for (int func : {11, -1, 1000}) {
    blocktest::DialogHarness harness;
    harness.host().inputs["func"] = Variant(func);
    Scale dialog(harness.delegate());
    EXPECT_EQ(-1, dialog.selector()->currentIndex()) << func;
    EXPECT_EQ(firstOf(4), enabled(dialog)) << func;
    // Goes to a formula without parameters and back, so both changes are seen on an open dialog:
    // all boxes off, then all on again.
    harness.update(dialog, {{"func", Variant(0)}}, {}, {});
    EXPECT_EQ(0, dialog.selector()->currentIndex());
    EXPECT_EQ(firstOf(0), enabled(dialog));
    harness.update(dialog, {{"func", Variant(func)}}, {}, {});
    EXPECT_EQ(-1, dialog.selector()->currentIndex());
    EXPECT_EQ(firstOf(4), enabled(dialog));
    EXPECT_TRUE(harness.writtenInputs().empty()) << func;
  }
}

TEST(ScaleDialog, RefreshesMoveTheSelectorAndBoxesWithoutWriting) {
  blocktest::DialogHarness harness;
  harness.host().inputs["func"] = Variant(7);
  Scale dialog(harness.delegate());
  // "b" is left out on purpose of the update's inputs, and 2e38 lies above the box's maximum, so
  // it is shown as 1e37 without the limited value being written.
  harness.update(dialog,
                 {{"func", Variant(6)}, {"a", Variant(1.5)}, {"c", Variant(0.123456)}, {"d", Variant(2e38)}},
                 {}, {});
  EXPECT_EQ(6, dialog.selector()->currentIndex());
  EXPECT_EQ(firstOf(2), enabled(dialog));
  EXPECT_EQ(1.5, dialog.parameter(0)->value());
  EXPECT_EQ("0.1235", static_cast<QDoubleSpinBox*>(dialog.parameter(2)->widget())->text());
  EXPECT_EQ(1e37, dialog.parameter(3)->value());
  EXPECT_TRUE(harness.writtenInputs().empty());
}

} // namespace
} // namespace basicdialogtest
