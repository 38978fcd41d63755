// The Marker Detection dialog on a fake editor, offscreen: what it reads and registers when
// built, what the user's clicks and keys write, history values shown without being written back,
// connected inputs greyed, and the marker generator started beside the program.
#include <cmath>
#include <limits>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "MarkerDetection.h"
#include "MarkerDialogs.h"
#include "tyk/qt/gui/widgets/ImageView.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace {

using blocktest::DialogHarness;
using kavrik::units::imageprocessing::marker::dialog::MarkerDetection;
using tyk::qt::gui::widgets::ImageView;
using tyk::qt::gui::widgets::LabeledSpinBox;
typedef tyk::core::variant::Variant Variant;
using namespace markerdialogs;

// Tests seed or change the harness first and call build() afterwards, because the dialog takes its
// starting values and connections from the host while it is constructed. That is why building is
// not part of SetUp().
class MarkerDetectionDialogTest : public testing::Test {
protected:
  // The five seeds are chosen to be recognisable in the widgets: one switch on and one off, method
  // 0, and the parameters 40 and 9. The parameters are given as doubles although the boxes show
  // whole numbers.
  void SetUp() override {
    harness.host().inputs["visualizepositions"] = Variant(true);
    harness.host().inputs["showthresholdimage"] = Variant(false);
    harness.host().inputs["threshold_method"] = Variant(0);
    harness.host().inputs["threshold_param1"] = Variant(40.0);
    harness.host().inputs["threshold_param2"] = Variant(9.0);
  }
  void build() {
    dialog.reset(new MarkerDetection(harness.delegate()));
    // The dialog's widgets are found by type and told apart by their order among its children, so
    // the counts are checked before indexing. Adding, removing or reordering a check box or spin
    // box in the dialog means adapting this method.
    const QList<QCheckBox*> checks = dialog->findChildren<QCheckBox*>();
    ASSERT_EQ(checks.size(), 2);
    visualize = checks[0];
    thresholdImage = checks[1];
    method = dialog->findChild<QComboBox*>();
    ASSERT_NE(method, nullptr);
    const QList<LabeledSpinBox*> boxes = dialog->findChildren<LabeledSpinBox*>();
    ASSERT_EQ(boxes.size(), 2);
    param1 = boxes[0];
    param2 = boxes[1];
    generate = dialog->findChild<QPushButton*>();
    ASSERT_NE(generate, nullptr);
    view = dialog->findChild<ImageView*>();
    ASSERT_NE(view, nullptr);
  }

  // Declared before the dialog so that it is destroyed after it: the dialog is built on the
  // harness's delegate and must not outlive it.
  DialogHarness harness;
  std::unique_ptr<MarkerDetection> dialog;
  QCheckBox* visualize = nullptr;
  QCheckBox* thresholdImage = nullptr;
  QComboBox* method = nullptr;
  LabeledSpinBox* param1 = nullptr;
  LabeledSpinBox* param2 = nullptr;
  QPushButton* generate = nullptr;
  ImageView* view = nullptr;
};

TEST_F(MarkerDetectionDialogTest, ShowsTheInputsRegistersItsHistoriesAndWritesNothingWhenBuilt) {
  build();
  // Filling the widgets from the inputs must not look like a user's edit, so nothing may have
  // reached the host by now.
  EXPECT_TRUE(harness.writtenInputs().empty());
  // keys() also checks that each history was registered with depth 1, so this covers both the
  // names and the depths.
  EXPECT_EQ(keys(harness.delegate().inputDepths()),
            (std::set<std::string>{"visualizepositions", "showthresholdimage", "threshold_method",
                                   "threshold_param1", "threshold_param2"}));
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()), std::set<std::string>{"imagevisualization"});
  EXPECT_TRUE(harness.delegate().outputDepths().empty());
  EXPECT_TRUE(visualize->isChecked());
  EXPECT_FALSE(thresholdImage->isChecked());
  EXPECT_EQ(method->currentIndex(), 0);
  EXPECT_EQ(param1->value(), 40);
  EXPECT_EQ(param2->value(), 9);
  EXPECT_EQ(param1->spinbox()->minimum(), 0);
  EXPECT_EQ(param1->spinbox()->maximum(), 255);
  EXPECT_EQ(param2->spinbox()->maximum(), 255);

  EXPECT_EQ(generate->text(), "Generate markers");
  EXPECT_EQ(visualize->text(), "Visualize marker positions");
  EXPECT_EQ(thresholdImage->text(), "Show threshold image");
  ASSERT_EQ(method->count(), 2);
  EXPECT_EQ(method->itemText(0), "Fixed");
  EXPECT_EQ(method->itemText(1), "Adaptiv");
  QStringList labels;
  // The search goes through nested widgets too, so the list holds the captions inside the spin
  // boxes as well. A new label anywhere in the dialog changes the result.
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    labels << label->text();
  }
  EXPECT_EQ(labels, (QStringList{"Parameter 1:", "Parameter 2:"}));

  // The settings in column 0 from the top, the button at the right of the first row.
  QGridLayout* grid = dialog->findChild<QGridLayout*>();
  ASSERT_NE(grid, nullptr);
  const std::vector<std::pair<QWidget*, int>> rows = {
      {visualize, 0}, {thresholdImage, 1}, {method, 2}, {param1, 3}, {param2, 4}};
  for (const auto& row : rows) {
    // The -1 start values make a misplaced widget fail: for a widget that is not directly in the
    // grid, indexOf() gives -1 and getItemPosition() leaves the variables untouched.
    int r = -1, c = -1, rs = 0, cs = 0;
    grid->getItemPosition(grid->indexOf(row.first), &r, &c, &rs, &cs);
    EXPECT_EQ(r, row.second);
    EXPECT_EQ(c, 0);
  }
  int r = -1, c = -1, rs = 0, cs = 0;
  grid->getItemPosition(grid->indexOf(generate), &r, &c, &rs, &cs);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(c, 2);
  // Column 1 lies between the settings and the button and takes the spare width, which keeps
  // column 0 narrow and pushes the button to the right.
  EXPECT_EQ(grid->columnStretch(1), 1000);
  show(*dialog, "markerdetection");
}

TEST_F(MarkerDetectionDialogTest, ClicksAndKeysWriteOneInputEach) {
  build();
  show(*dialog, "markerdetection_edit");
  // The click goes 8 pixels from the left edge, onto the check mark. A check box reacts only over
  // its mark and text, so the default click in the centre could miss when the layout stretches it.
  QTest::mouseClick(visualize, Qt::LeftButton, Qt::NoModifier, QPoint(8, visualize->height() / 2));
  QTest::mouseClick(thresholdImage, Qt::LeftButton, Qt::NoModifier, QPoint(8, thresholdImage->height() / 2));
  method->setFocus();
  // One step down moves the list from the seeded index 0 to 1, the value expected in the host
  // below.
  QTest::keyClick(method, Qt::Key_Down);
  typeInto(param1->spinbox(), "200");
  typeInto(param2->spinbox(), "12");
  // Each action writes its own input only; a typed number is written as its digits arrive.
  std::vector<std::string> order;
  // Runs of the same name are folded into one entry, because typing 200 may write 2, 20 and 200.
  // Names written as p1, p1, p1, p2 become p1, p2, whereas p1, p2, p1 would keep three entries and
  // so reveal an action that touched a foreign input.
  for (const std::string& name : harness.writtenInputNames()) {
    if (order.empty() || order.back() != name) {
      order.push_back(name);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"visualizepositions", "showthresholdimage", "threshold_method",
                                             "threshold_param1", "threshold_param2"}));
  EXPECT_FALSE(harness.host().inputs["visualizepositions"].get<bool>());
  EXPECT_TRUE(harness.host().inputs["showthresholdimage"].get<bool>());
  EXPECT_EQ(harness.host().inputs["threshold_method"].get<int>(), 1);
  EXPECT_EQ(harness.host().inputs["threshold_param1"].get<int>(), 200);
  EXPECT_EQ(harness.host().inputs["threshold_param2"].get<int>(), 12);
  // Starts a new record, so that the single step back to index 0 can be checked as exactly one
  // write.
  harness.forget();
  QTest::keyClick(method, Qt::Key_Up);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"threshold_method"});
  EXPECT_EQ(harness.writtenInputs()[0].second.get<int>(), 0);
}

TEST_F(MarkerDetectionDialogTest, HistoryValuesAreShownAndNotWrittenBack) {
  build();
  // Each setting differs from its seed in SetUp(), for example 17 instead of 40, so a widget that
  // ignored the history would be noticed. The two parameters come as a double and an integer, and
  // both kinds must be accepted.
  harness.update(*dialog,
                 {{"visualizepositions", Variant(false)},
                  {"showthresholdimage", Variant(true)},
                  {"threshold_method", Variant(1)},
                  {"threshold_param1", Variant(17.0)},
                  {"threshold_param2", Variant(3)}},
                 {}, {{"imagevisualization", Variant(picture(40, 30))}});
  // Setting a widget from code can emit the same change signals as a user's edit. Written back, a
  // history value would overwrite the input with an older one.
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_FALSE(visualize->isChecked());
  EXPECT_TRUE(thresholdImage->isChecked());
  EXPECT_EQ(method->currentIndex(), 1);
  EXPECT_EQ(param1->value(), 17);
  EXPECT_EQ(param2->value(), 3);
  EXPECT_EQ(view->image().info().width, 40u);

  // Present but empty histories count as absent.
  harness.update(*dialog, {{"threshold_method", Variant()}, {"threshold_param1", Variant()}}, {},
                 {{"imagevisualization", Variant()}});
  // Reading an empty value as 0 would move the list to index 0 and the box to 0; both must keep 1
  // and 17 from the update before.
  EXPECT_EQ(method->currentIndex(), 1);
  EXPECT_EQ(param1->value(), 17);
  EXPECT_EQ(view->image().info().width, 40u);
  EXPECT_TRUE(harness.writtenInputs().empty());
}

// One row of the table below: the raw values offered for the method and the first parameter, and
// what the list and the box must show for them. The name becomes part of the test's name.
struct OddValue {
  const char* name;
  Variant method;
  Variant param;
  int shownMethod;
  int shownParam;
};

class MarkerDetectionDialogOddValues : public testing::TestWithParam<OddValue> {};

TEST_P(MarkerDetectionDialogOddValues, AreShownAsTheBlockUsesThem) {
  // The same value can reach a widget in two ways, from the host's inputs during construction or
  // from a history update later, and both must convert it alike. A fresh harness and dialog in
  // each round keep the first way from influencing the second.
  for (bool fromHistory : {false, true}) {
    DialogHarness harness;
    if (!fromHistory) {
      harness.host().inputs["threshold_method"] = GetParam().method;
      harness.host().inputs["threshold_param1"] = GetParam().param;
    }
    MarkerDetection dialog(harness.delegate());
    if (fromHistory) {
      harness.update(
          dialog, {{"threshold_method", GetParam().method}, {"threshold_param1", GetParam().param}}, {}, {});
    }
    // The streamed flag tells in a failure which way was taken: 0 for construction, 1 for the
    // history.
    EXPECT_EQ(dialog.findChild<QComboBox*>()->currentIndex(), GetParam().shownMethod) << fromHistory;
    EXPECT_EQ(dialog.findChildren<LabeledSpinBox*>()[0]->value(), GetParam().shownParam) << fromHistory;
    EXPECT_TRUE(harness.writtenInputs().empty());
  }
}

// Numbers outside the range go to the nearest end: method 5 shows 1, parameter 1e9 and infinity
// show 255, -4 shows 0. Fractions are cut, not rounded, so 254.7 shows 254. NaN, text and an image
// show 0. NaN and infinity need handling before any cast, since C++ leaves their conversion to an
// integer undefined.
const OddValue oddValues[] = {
    {"MethodFiveParamHuge", Variant(5), Variant(1e9), 1, 255},
    {"MethodMinusThreeParamNegative", Variant(-3), Variant(-4.0), 0, 0},
    {"ParamNotANumber", Variant(1), Variant(std::numeric_limits<double>::quiet_NaN()), 1, 0},
    {"ParamInfinite", Variant(0), Variant(std::numeric_limits<double>::infinity()), 0, 255},
    {"ParamFraction", Variant(1), Variant(254.7f), 1, 254},
    {"ValuesOfOtherKinds", Variant(std::string("x")), Variant(tyk::core::image::Image()), 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Values, MarkerDetectionDialogOddValues, testing::ValuesIn(oddValues),
                         [](const testing::TestParamInfo<OddValue>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name must be unique within the suite.
                           return std::string(info.param.name);
                         });

TEST_F(MarkerDetectionDialogTest, ConnectedSettingsAreGreyAndFollowTheirValues) {
  // Set before build(), so the box must already be grey when the dialog appears, without waiting
  // for an update.
  harness.host().connections["threshold_param1"] = 1;
  build();
  EXPECT_TRUE(method->isEnabled());
  EXPECT_FALSE(param1->spinbox()->isEnabled());
  EXPECT_TRUE(param2->spinbox()->isEnabled());
  // Greying stops the user, not the display: the box still follows the connected value.
  harness.update(*dialog, {{"threshold_param1", Variant(99)}}, {}, {});
  EXPECT_EQ(param1->value(), 99);
  EXPECT_TRUE(harness.writtenInputs().empty());

  // Assigning the whole map also drops the connection of the first parameter. The update carries
  // no values, so it shows that the dialog asks for the connections again on each refresh and both
  // greys and frees its widgets.
  harness.host().connections = {{"threshold_method", 1}, {"threshold_param2", 2}};
  harness.update(*dialog, {}, {}, {});
  EXPECT_FALSE(method->isEnabled());
  EXPECT_TRUE(param1->spinbox()->isEnabled());
  EXPECT_FALSE(param2->spinbox()->isEnabled());
  // The visualisation switches are never fed by the diagram's connections here.
  EXPECT_TRUE(visualize->isEnabled());
  EXPECT_TRUE(thresholdImage->isEnabled());
}

TEST_F(MarkerDetectionDialogTest, GenerateMarkersStartsTheMarkerGeneratorInTheProgramFolder) {
  // Must exist before the click, since it decides where the dialog's helper program is looked up.
  StubProgramFolder folder;
  folder.addStub("markerprint");
  // German chosen in the editor: the generator is told so.
  harness.gui().language = "de";
  build();
  show(*dialog, "markerdetection_generate");
  QTest::mouseClick(generate, Qt::LeftButton);
  const QStringList run = folder.waitForRun("markerprint");
  // The stub's record has three lines: working folder, argument count and language.
  ASSERT_EQ(run.size(), 3);
  // Both paths are made canonical because a temporary folder may be reached through a symbolic
  // link, and the shell may then report another spelling of it.
  EXPECT_EQ(QDir(run[0]).canonicalPath(), QDir(folder.path()).canonicalPath());
  EXPECT_EQ(run[1], "0") << "no arguments";
  EXPECT_EQ(run[2], "de") << "the editor's language";
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(MarkerDetectionDialogTest, AMissingMarkerGeneratorShowsNothing) {
  // No stub is added, so the folder is empty and the start must fail.
  StubProgramFolder folder;
  build();
  show(*dialog, "markerdetection_missing");
  // Hidden windows are in this list too, so comparing the count after the click also finds a
  // window that was created but not shown.
  const int windows = QApplication::topLevelWidgets().size();
  QTest::mouseClick(generate, Qt::LeftButton);
  // A program that cannot start fails at once; anything it showed would be posted by now.
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  int visible = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    // Adds 1 for each visible top-level window other than the dialog itself.
    visible += widget->isVisible() && widget != dialog.get();
  }
  EXPECT_EQ(visible, 0);
  EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
  EXPECT_TRUE(harness.writtenInputs().empty());
}

} // namespace
