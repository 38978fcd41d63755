// The Path Driver's and the Position Driver's dialogs on a fake editor, offscreen: what they read,
// register and show when built, what the user's keys and clicks write, and that values arriving
// through the histories are shown without being written back (the default curve that replaces an
// empty one excepted).
#include <QAbstractSpinBox>
#include <QApplication>
#include <QMouseEvent>
#include <QComboBox>
#include <QGraphicsEllipseItem>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <cmath>
#include <string>
#include <vector>

#include "NavigationDialogTest.h"
#include "kavrik/units/navigation/blk_navigation_pathdriver_gui/Coupling.h"
#include "kavrik/units/navigation/blk_navigation_pathdriver_gui/PathDriver.h"
#include "kavrik/units/navigation/blk_navigation_positiondriver_gui/PositionDriver.h"
#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/View.h"
#include "tyk/qt/discreteapproximator/schematic/Coordsystem.h"
#include "tyk/qt/discreteapproximator/schematic/Cross.h"
#include "tyk/qt/discreteapproximator/schematic/Model.h"
#include "tyk/qt/graphics/SimpleView.h"
#include "tyk/qt/gui/widgets/LabeledDoubleSpinBox.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace {

using blocktest::DialogHarness;
using namespace navdialogtest;
namespace dialog = kavrik::units::navigation::dialog;
using tyk::core::PointF;
using tyk::navigation::Pose;
using tyk::qt::discreteapproximator::View;

// The editor's own upper limit, expected on axes that have no natural end such as 180 degrees.
const double largest = View::absoluteMaximum();

// The labelled box is a wrapper; keys have to go to the spin box inside it. The result is null if
// the inner widget is no spin box.
QAbstractSpinBox* spinBox(const tyk::qt::gui::widgets::LabeledDoubleSpinBox* box) {
  return qobject_cast<QAbstractSpinBox*>(box->widget());
}

// The marker is the cross in the curve view's scene. Visibility and position are read separately
// because a hidden cross still has a position.
bool markerShown(const View* view) { return view->scene()->cross()->isVisible(); }
PointF marker(const View* view) { return view->scene()->cross()->crossPoint(); }

/// The writes of one input, in order.
std::vector<Variant> writesOf(const DialogHarness& harness, const std::string& name) {
  std::vector<Variant> values;
  // Repeated writes are kept. Tests that type a text look at the last value, since they do not fix
  // how many writes the typing causes; tests that step with the arrow keys count them.
  for (const auto& write : harness.writtenInputs()) {
    if (write.first == name) {
      values.push_back(write.second);
    }
  }
  return values;
}

// ---- Path Driver ----

class PathDriverDialogTest : public testing::Test {
protected:
  // The host must hold these values before a dialog is built, because the dialog reads them in its
  // constructor. Some inputs are left out on purpose to show the defaults, and omega_cc_range has
  // one number instead of two.
  PathDriverDialogTest() {
    harness.host().inputs["v_dphi"] = Variant(curve({{0, 300}, {90, 0}}));
    harness.host().inputs["v_cc_raisetime"] = Variant(1000.0f);
    harness.host().inputs["v_cc_range"] = Variant(floats({0.2f, 0.9f}));
    harness.host().inputs["v_cc_delta_dphi"] = Variant(286.4789f);
    harness.host().inputs["v_cc_reset_min"] = Variant(0.5f);
    harness.host().inputs["omega_cc_range"] = Variant(floats({0.5f}));
  }

  DialogHarness harness;
};

TEST_F(PathDriverDialogTest, BuildsItsEditorsTabsAndCouplingsFromTheInputs) {
  dialog::PathDriver dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty()) << "construction writes nothing";
  // Compared as whole sets, so a missing registration fails as well as one too many. The names are
  // seven curves, four inputs for each of the two couplings, and the robot's pose.
  EXPECT_EQ(keys(harness.delegate().inputDepths()),
            (std::set<std::string>{"v_dphi", "omega_dphi", "v_dn", "v_alpha", "v_d", "dp_alpha", "dp_dn",
                                   "v_cc_raisetime", "v_cc_range", "v_cc_delta_dphi", "v_cc_reset_min",
                                   "omega_cc_raisetime", "omega_cc_range", "omega_cc_delta_dphi",
                                   "omega_cc_reset_min", "actual_pose"}));
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()),
            (std::set<std::string>{"values", "completePath", "actual_target"}));
  show(dialog, "pathdriver", QSize(800, 600));

  // The order matters beyond the captions: other tests open the couplings with index 2 and the
  // path with index 3.
  QStringList tabs;
  for (int i = 0; i < dialog.tabs()->count(); ++i) {
    tabs << dialog.tabs()->tabText(i);
  }
  EXPECT_EQ(tabs, (QStringList{"Configuration 1", "Configuration 2", "Configuration 3", "Path"}));
  EXPECT_EQ(dialog.showAllButton()->text(), "Show all");
  EXPECT_EQ(dialog.velocityCoupling()->title(), "Velocity coupling");
  EXPECT_EQ(dialog.angularVelocityCoupling()->title(), "Angular velocity coupling");
  EXPECT_EQ(dialog.velocityCoupling()->raiseTime()->label()->text(), "Rise time:");
  EXPECT_EQ(dialog.velocityCoupling()->minimum()->label()->text(), "Min:");
  EXPECT_EQ(dialog.velocityCoupling()->maximum()->label()->text(), "Max:");
  EXPECT_EQ(dialog.velocityCoupling()->resetAngle()->label()->text(), QString::fromUtf8("\u03b4\u03c6:"));
  EXPECT_EQ(dialog.velocityCoupling()->resetMinimum()->label()->text(), "Min:");

  // The limits and x caption one curve view must have. The left end of the x axis is 0 for all
  // seven and is checked in the loop.
  struct Editor {
    double xMax, yMin, yMax;
    const char* xText;
  };
  // In the order of the views, which is that of the curve inputs: v_dphi, omega_dphi, v_dn,
  // v_alpha, v_d, dp_alpha, dp_dn. Angles end at 180. The last two curves start at 1 on the y
  // axis, not at 0 or the editor's minimum.
  const Editor editors[7] = {
      {180, 0, largest, "d\u03c6/deg"},
      {180, 0, largest, "d\u03c6/deg"},
      {largest, View::absoluteMinimum(), largest, "dn/mm"},
      {180, 0, largest, "\u03b1/deg"},
      {largest, View::absoluteMinimum(), largest, "d/mm"},
      {180, 1, largest, "\u03b1/deg"},
      {largest, 1, largest, "dn/mm"},
  };
  for (int i = 0; i < 7; ++i) {
    const View* view = dialog.curveView(i);
    EXPECT_EQ(view->model()->xmin(), 0.0) << i;
    EXPECT_EQ(view->model()->xmax(), editors[i].xMax) << i;
    EXPECT_EQ(view->model()->ymin(), editors[i].yMin) << i;
    EXPECT_EQ(view->model()->ymax(), editors[i].yMax) << i;
    EXPECT_EQ(view->scene()->coordsystem()->xCaption()->text(), QString::fromUtf8(editors[i].xText)) << i;
    // The markers are shown from the start and rest at the origin, since the host has no "values"
    // state yet.
    EXPECT_TRUE(markerShown(view)) << i;
    EXPECT_EQ(marker(view), PointF(0, 0)) << "before the block ran: " << i;
  }
  EXPECT_EQ(dialog.curveView(0)->data(), curve({{0, 300}, {90, 0}}));
  // omega_dphi was not set in the fixture. The default is shown but not written, which the check
  // at the end of this test confirms.
  EXPECT_EQ(dialog.curveView(1)->data(), tyk::qt::discreteapproximator::Model::defaultCurve())
      << "an empty curve shows the editor's default";
  EXPECT_EQ(dialog.velocityCoupling()->gauge()->value(), 0);
  EXPECT_EQ(dialog.angularVelocityCoupling()->gauge()->value(), 0);

  EXPECT_EQ(dialog.velocityCoupling()->raiseTime()->value(), 1000);
  EXPECT_DOUBLE_EQ(dialog.velocityCoupling()->minimum()->value(), 0.2);
  EXPECT_DOUBLE_EQ(dialog.velocityCoupling()->maximum()->value(), 0.9);
  // The box holds whole degrees, so 286.4789 is shown as 286 while the input keeps its fraction
  // until the user edits it.
  EXPECT_EQ(dialog.velocityCoupling()->resetAngle()->value(), 286) << "the block's default as it is";
  EXPECT_DOUBLE_EQ(dialog.velocityCoupling()->resetMinimum()->value(), 0.5);
  // The single 0.5 is taken neither as minimum nor as maximum.
  EXPECT_DOUBLE_EQ(dialog.angularVelocityCoupling()->minimum()->value(), 0.0)
      << "a short range shows 0 and 1";
  EXPECT_DOUBLE_EQ(dialog.angularVelocityCoupling()->maximum()->value(), 1.0);
  // Checked again here because showing and laying out the dialog must not write either.
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(PathDriverDialogTest, CouplingSpinBoxesWriteTheirInputsAndKeepMinimumBelowMaximum) {
  dialog::PathDriver dialog(harness.delegate());
  show(dialog, "pathdriver_couplings", QSize(800, 600));
  dialog.tabs()->setCurrentIndex(2);
  dialog::Coupling* coupling = dialog.velocityCoupling();

  // 0.95 is above the maximum of 0.9 set in the fixture. Rather than refusing the entry, the
  // dialog raises the maximum to match, so the range written has its minimum no higher than its
  // maximum.
  typeInto(spinBox(coupling->minimum()), "0.95");
  std::vector<Variant> ranges = writesOf(harness, "v_cc_range");
  ASSERT_FALSE(ranges.empty());
  EXPECT_EQ(ranges.back().get<tyk::core::Vector<float>>(), floats({0.95f, 0.95f})) << "the maximum follows";
  EXPECT_DOUBLE_EQ(coupling->maximum()->value(), 0.95);

  // The maximum stepped down past a minimum of 0.5.
  harness.update(dialog, {{"v_cc_range", Variant(floats({0.5f, 0.6f}))}}, {}, {});
  harness.forget();
  spinBox(coupling->maximum())->setFocus();
  // The step is 0.05, so the maximum goes from 0.6 to 0.55, to 0.5 and to 0.45. The second press
  // meets the minimum and the third passes it.
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(spinBox(coupling->maximum()), Qt::Key_Down);
  }
  ranges = writesOf(harness, "v_cc_range");
  // One write for each key: minimum and maximum travel together in one vector, so the minimum that
  // follows on the third press causes no write of its own.
  ASSERT_EQ(ranges.size(), 3u);
  EXPECT_EQ(ranges[0].get<tyk::core::Vector<float>>(), floats({0.5f, 0.55f}));
  EXPECT_EQ(ranges[2].get<tyk::core::Vector<float>>(), floats({0.45f, 0.45f})) << "the minimum follows";
  EXPECT_DOUBLE_EQ(coupling->minimum()->value(), 0.45);

  harness.forget();
  typeInto(coupling->raiseTime()->spinbox(), "1500");
  typeInto(coupling->resetAngle()->spinbox(), "30");
  typeInto(spinBox(coupling->resetMinimum()), "0.3");
  const std::vector<Variant> raise = writesOf(harness, "v_cc_raisetime");
  const std::vector<Variant> angle = writesOf(harness, "v_cc_delta_dphi");
  const std::vector<Variant> reset = writesOf(harness, "v_cc_reset_min");
  ASSERT_FALSE(raise.empty());
  ASSERT_FALSE(angle.empty());
  ASSERT_FALSE(reset.empty());
  // The kind of the value is checked as well as the number: the two whole-number boxes write an
  // int, the box with decimals a double.
  EXPECT_TRUE(raise.back().type() == typeid(int));
  EXPECT_EQ(raise.back().toInt(), 1500);
  EXPECT_TRUE(angle.back().type() == typeid(int)) << "whole degrees";
  EXPECT_EQ(angle.back().toInt(), 30);
  EXPECT_TRUE(reset.back().type() == typeid(double));
  EXPECT_DOUBLE_EQ(reset.back().toDouble(), 0.3);
  for (const std::string& name : harness.writtenInputNames()) {
    // rfind with position 0 can match at the start alone, so this asks whether the name begins
    // with v_cc_; a name such as omega_cc_range would fail.
    EXPECT_EQ(name.rfind("v_cc_", 0), 0u) << name << ": only the velocity set was touched";
  }

  // The same values back through the histories, and others: shown, nothing written.
  harness.forget();
  // The numbers arrive as int, float and double on purpose, since another writer need not use the
  // kind the dialog writes. The empty omega range stands for a missing one and leads to 0 and 1 at
  // the end of the test.
  harness.update(dialog,
                 {{"v_cc_raisetime", Variant(250)},
                  {"v_cc_range", Variant(floats({0.3f, 0.6f}))},
                  {"v_cc_delta_dphi", Variant(12.0f)},
                  {"v_cc_reset_min", Variant(0.75)},
                  {"omega_cc_range", Variant(floats({}))}},
                 {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(coupling->raiseTime()->value(), 250);
  // 0.3f widened to double is not exactly 0.3, so an exact comparison would fail.
  EXPECT_NEAR(coupling->minimum()->value(), 0.3, 1e-6);
  EXPECT_NEAR(coupling->maximum()->value(), 0.6, 1e-6);
  EXPECT_EQ(coupling->resetAngle()->value(), 12);
  EXPECT_DOUBLE_EQ(coupling->resetMinimum()->value(), 0.75);
  // An upper limit on the box below this value would cut the angle down to that limit and show
  // something the input does not hold.
  harness.update(dialog, {{"v_cc_delta_dphi", Variant(100000.0f)}}, {}, {});
  EXPECT_EQ(coupling->resetAngle()->value(), 100000) << "any angle the block takes";
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_DOUBLE_EQ(dialog.angularVelocityCoupling()->minimum()->value(), 0.0);
  EXPECT_DOUBLE_EQ(dialog.angularVelocityCoupling()->maximum()->value(), 1.0);
}

TEST_F(PathDriverDialogTest, TheDefaultResetAngleStepsUpAndBackToItself) {
  dialog::PathDriver dialog(harness.delegate());
  show(dialog, "pathdriver_reset_angle", QSize(800, 600));
  dialog.tabs()->setCurrentIndex(2);
  // The box shows 286 for the stored 286.4789. Up gives 287 and Down gives 286 again, so the steps
  // start from the whole number shown and not from the fraction.
  QAbstractSpinBox* angle = dialog.velocityCoupling()->resetAngle()->spinbox();
  angle->setFocus();
  QTest::keyClick(angle, Qt::Key_Up);
  QTest::keyClick(angle, Qt::Key_Down);
  const std::vector<Variant> written = writesOf(harness, "v_cc_delta_dphi");
  // Exactly one write for each key press.
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0].toInt(), 287);
  EXPECT_EQ(written[1].toInt(), 286);
}

TEST_F(PathDriverDialogTest, ValuesMoveTheMarkersAndGauges) {
  dialog::PathDriver dialog(harness.delegate());
  // Ten numbers feed all seven markers and both gauges. Counting from 0, elements 2 to 5 are the x
  // positions, elements 0, 1 and 6 the y positions, and elements 8 and 9 the gauges. Each differs
  // from the others, so a mix-up would show; element 7 appears in none of the checks.
  harness.update(dialog, {}, {},
                 {{"values", Variant(floats({100, -20, 30, 45, 250, 1200, 180, 0, 0.999f, 0.5f}))}});
  // Traced for the first and last view: view 0 takes x from element 2 and y from element 0, which
  // is (30, 100); view 6 takes elements 4 and 6, which is (250, 180).
  const PointF expected[7] = {{30, 100},   {30, -20}, {250, 100}, {45, 100},
                              {1200, 100}, {45, 180}, {250, 180}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_NEAR(marker(dialog.curveView(i)).x(), expected[i].x(), 1e-4) << i;
    EXPECT_NEAR(marker(dialog.curveView(i)).y(), expected[i].y(), 1e-4) << i;
  }
  // The gauge counts in percent: 0.999 is 99.9 and shows 99, so it does not show 100 before the
  // coupling is really at 1.
  EXPECT_EQ(dialog.velocityCoupling()->gauge()->value(), 99) << "truncated, not rounded";
  EXPECT_EQ(dialog.angularVelocityCoupling()->gauge()->value(), 50);

  // A short vector is padded with zeros; one of another kind reads as empty.
  harness.update(dialog, {}, {}, {{"values", Variant(floats({7, 8, 9}))}});
  // Elements 2 and 0 exist, so view 0 shows (9, 7). View 6 needs elements 4 and 6, which are past
  // the end and read as 0.
  EXPECT_EQ(marker(dialog.curveView(0)), PointF(9, 7));
  EXPECT_EQ(marker(dialog.curveView(6)), PointF(0, 0));
  EXPECT_EQ(dialog.velocityCoupling()->gauge()->value(), 0);
  harness.update(dialog, {}, {}, {{"values", Variant(std::string("garbage"))}});
  EXPECT_EQ(marker(dialog.curveView(0)), PointF(0, 0));
  // NaN in each place must end up as 0, both for the marker positions and for the gauge, whose
  // value is an int and cannot hold NaN.
  const float nan = std::nanf("");
  harness.update(dialog, {}, {},
                 {{"values", Variant(floats({nan, nan, nan, nan, nan, nan, nan, nan, nan, nan}))}});
  EXPECT_EQ(marker(dialog.curveView(0)), PointF(0, 0));
  EXPECT_EQ(dialog.velocityCoupling()->gauge()->value(), 0);
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(PathDriverDialogTest, CurvesFromTheHistoriesAreShownNotWrittenBackExceptTheDefault) {
  dialog::PathDriver dialog(harness.delegate());
  harness.update(dialog, {{"v_dphi", Variant(curve({{0, 300}, {90, 0}}))}}, {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty()) << "the curve shown";
  harness.update(dialog, {{"v_dn", Variant(curve({{0, 10}, {500, 300}}))}}, {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty()) << "another writer's curve";
  EXPECT_EQ(dialog.curveView(2)->data(), curve({{0, 10}, {500, 300}}));
  // A Variant without a value is not the same as a curve without points: the first is ignored, the
  // second is replaced below.
  harness.update(dialog, {{"v_d", Variant()}}, {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty()) << "an empty history counts as absent";

  harness.update(dialog, {{"v_d", Variant(Curve())}}, {}, {});
  // The single case in which a value from the histories leads to a write: the editor shows its
  // default instead of the empty curve, and the input is brought in line with what is shown. The
  // write happens once.
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"v_d"});
  EXPECT_EQ(harness.writtenInputs()[0].second.get<Curve>(),
            tyk::qt::discreteapproximator::Model::defaultCurve());
}

TEST_F(PathDriverDialogTest, UserEditsOfACurveAreWrittenAndSoIsAnInsertedPoint) {
  dialog::PathDriver dialog(harness.delegate());
  // The edits go through the view's model, so the test needs no mouse positions; the dialog must
  // write whatever changes there.
  tyk::qt::discreteapproximator::Model* model = dialog.curveView(0)->model();
  model->movePoint(1, PointF(90, 20));
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"v_dphi"});
  // Point 1 was (90, 0). The whole curve is written, not just the point that moved.
  EXPECT_EQ(harness.writtenInputs()[0].second.get<Curve>(), curve({{0, 300}, {90, 20}}));
  harness.forget();
  // A point inserted exactly where the editor would put one by itself.
  model->insertPoint(PointF(45, 20));
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"v_dphi"});
  // The new point stands between its neighbours in order of x, although it was added last.
  EXPECT_EQ(harness.writtenInputs()[0].second.get<Curve>(), curve({{0, 300}, {45, 20}, {90, 20}}));
}

TEST_F(PathDriverDialogTest, TheViewFollowsTheRobotAndShowAllFitsThePath) {
  // Set before the dialog is built, so the four waypoints must come from the constructor's reading
  // and not from an update.
  harness.host().states["completePath"] =
      Variant(path({Pose(-2000, -2000), Pose(2000, -2000), Pose(2000, 2000), Pose(-2000, 2000)}));
  dialog::PathDriver dialog(harness.delegate());
  show(dialog, "pathdriver", QSize(800, 600));
  dialog.tabs()->setCurrentIndex(3);
  // The view must be visible and laid out first, because the mapping from its viewport to the
  // scene depends on its size.
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog.pathView()->isVisible(); }, 5000));
  EXPECT_EQ(dialog.scene().waypointItems().size(), 4);

  harness.update(dialog, {{"actual_pose", Variant(Pose(1500, 1000, 0.5f))}}, {}, {});
  // The scene point under the middle of the viewport is where the view looks. Scene y grows
  // downwards while the robot's y grows upwards, so a robot at y 1000 is found at -1000. The
  // tolerance of 2 allows for whole-pixel scrolling.
  const QPointF centre = dialog.pathView()->mapToScene(dialog.pathView()->viewport()->rect().center());
  EXPECT_NEAR(centre.x(), 1500, 2);
  EXPECT_NEAR(centre.y(), -1000, 2);
  // The second pose has no orientation and must be followed all the same. The target comes in the
  // same update, but as a state variable.
  harness.update(dialog, {{"actual_pose", Variant(Pose(-1500, 500))}}, {},
                 {{"actual_target", Variant(Pose(-1400, 600))}});
  const QPointF second = dialog.pathView()->mapToScene(dialog.pathView()->viewport()->rect().center());
  EXPECT_NEAR(second.x(), -1500, 2);
  EXPECT_NEAR(second.y(), -500, 2);
  EXPECT_TRUE(dialog.scene().targetItem()->isVisible());

  QTest::mouseClick(dialog.showAllButton(), Qt::LeftButton);
  // A lambda, so that the visible area is worked out anew on each poll and not once before the
  // view has changed.
  const auto visible = [&] {
    return dialog.pathView()->mapToScene(dialog.pathView()->viewport()->rect()).boundingRect();
  };
  // Waits up to 5 seconds for the area to contain the whole path, a square of 4000 around the
  // origin. One unit of slack on each side absorbs rounding in the mapping. The numbers streamed
  // after it are printed on failure only.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return visible().adjusted(-1, -1, 1, 1).contains(dialog.scene().pathRect()); }, 5000))
      << visible().y() << " " << visible().height() << " / " << dialog.scene().pathRect().y() << " "
      << dialog.scene().pathRect().height();
  EXPECT_TRUE(DialogHarness::screenshot(dialog, BLOCK_DIALOG_ARTEFACTS, "pathdriver_path"));
  // Following the robot and showing the whole path change the view and must leave the inputs
  // alone.
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(PathDriverDialogTest, EveryTextPassesTheTranslationHook) {
  // Declared before the dialog and therefore destroyed after it. It is also installed before the
  // dialog is built, since the texts made in the constructor have to pass through it.
  BracketingTranslator bracket;
  harness.gui().translator = &bracket;
  dialog::PathDriver dialog(harness.delegate());
  // The symbol given as the second argument is left out of the list, as it is the same in any
  // language and carries no brackets.
  const QStringList texts = visibleTexts(dialog, {QString::fromUtf8("\u03b4\u03c6:")});
  // Without a lower bound the loop below would pass on an empty list.
  EXPECT_GE(texts.size(), 15);
  for (const QString& text : texts) {
    EXPECT_TRUE(text.startsWith('[')) << text.toStdString();
  }
  // The number stays outside the brackets: the word alone is translated, and one translation
  // serves all three tabs.
  EXPECT_EQ(dialog.tabs()->tabText(0), "[Configuration] 1");
  EXPECT_EQ(dialog.velocityCoupling()->title(), "[Velocity coupling]");
}

// ---- Position Driver ----

class PositionDriverDialogTest : public testing::Test {
protected:
  // The two ramps are stored as a float and an int, and both must be readable. The chosen movement
  // 2 and the active movement 1 differ, so that a label fed from the wrong one is noticed.
  // omegapoints is left out to get the default curve.
  PositionDriverDialogTest() {
    harness.host().inputs["vpoints"] = Variant(curve({{0, 0}, {2, 0}, {2, 40}, {30, 50}, {100, 300}}));
    harness.host().inputs["vramp"] = Variant(500.0f);
    harness.host().inputs["omegaramp"] = Variant(700);
    harness.host().inputs["movement"] = Variant(2);
    harness.host().states["vshowCross"] = Variant(true);
    harness.host().states["omegashowCross"] = Variant(false);
    harness.host().states["active_movement"] = Variant(1);
  }

  DialogHarness harness;
};

TEST_F(PositionDriverDialogTest, BuildsFromTheInputsAndStateVariables) {
  dialog::PositionDriver dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty()) << "construction writes nothing";
  EXPECT_EQ(keys(harness.delegate().inputDepths()),
            (std::set<std::string>{"vpoints", "omegapoints", "vramp", "omegaramp", "movement"}));
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()),
            (std::set<std::string>{"vshowCross", "omegashowCross", "vcrossPoint", "omegacrossPoint",
                                   "active_movement"}));
  show(dialog, "positiondriver", QSize(600, 800));
  EXPECT_EQ(dialog.velocityView()->data(), curve({{0, 0}, {2, 0}, {2, 40}, {30, 50}, {100, 300}}));
  EXPECT_EQ(dialog.angularVelocityView()->data(), tyk::qt::discreteapproximator::Model::defaultCurve());
  // The two flags in the fixture differ, which shows that each marker follows its own flag.
  EXPECT_TRUE(markerShown(dialog.velocityView()));
  EXPECT_FALSE(markerShown(dialog.angularVelocityView()));
  EXPECT_EQ(dialog.velocityView()->model()->xmax(), largest);
  EXPECT_EQ(dialog.angularVelocityView()->model()->xmax(), 180.0);
  EXPECT_EQ(dialog.velocityView()->model()->ymin(), View::absoluteMinimum());
  EXPECT_EQ(dialog.velocityView()->scene()->coordsystem()->xCaption()->text(), "d/mm");
  EXPECT_EQ(dialog.angularVelocityView()->scene()->coordsystem()->xCaption()->text(),
            QString::fromUtf8("d\u03c6/deg"));
  EXPECT_EQ(dialog.velocityRamp()->value(), 500);
  EXPECT_EQ(dialog.angularVelocityRamp()->value(), 700);
  EXPECT_EQ(dialog.velocityRamp()->label()->text(), "Velocity ramp:");
  EXPECT_EQ(dialog.angularVelocityRamp()->label()->text(), "Angular velocity ramp:");
  QStringList items;
  for (int i = 0; i < dialog.movement()->count(); ++i) {
    items << dialog.movement()->itemText(i);
  }
  EXPECT_EQ(items, (QStringList{"1: Drive|Turn Holonomic", "2: Drive&Turn Holonomic",
                                "3: Turn|Drive|Turn Nonholonomic", "4: Drive&Turn|Turn Nonholonomic"}));
  // Movement numbers start at 0 but the captions at 1: input 2 selects the entry "3: ...", and the
  // active movement 1 reads "2: ...".
  EXPECT_EQ(dialog.movement()->currentIndex(), 2);
  EXPECT_EQ(dialog.activeMovement()->text(), "Active movement: 2: Drive&Turn Holonomic");
}

TEST_F(PositionDriverDialogTest, ChoosingAMovementWritesItButTheLabelFollowsTheBlock) {
  dialog::PositionDriver dialog(harness.delegate());
  show(dialog, "positiondriver", QSize(600, 800));
  dialog.movement()->setFocus();
  // One entry down from 2. The number written is the index 3, not the 4 that its caption begins
  // with.
  QTest::keyClick(dialog.movement(), Qt::Key_Down);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"movement"});
  EXPECT_TRUE(harness.writtenInputs()[0].second.type() == typeid(int));
  EXPECT_EQ(harness.writtenInputs()[0].second.toInt(), 3);
  // Unchanged: the label shows what the block reports in active_movement, and no report has come
  // since the choice.
  EXPECT_EQ(dialog.activeMovement()->text(), "Active movement: 2: Drive&Turn Holonomic");

  harness.forget();
  harness.update(dialog, {{"movement", Variant(0)}}, {}, {{"active_movement", Variant(3)}});
  EXPECT_TRUE(harness.writtenInputs().empty()) << "another writer's movement is only shown";
  EXPECT_EQ(dialog.movement()->currentIndex(), 0);
  EXPECT_EQ(dialog.activeMovement()->text(), "Active movement: 4: Drive&Turn|Turn Nonholonomic");
  // A number that has no entry leaves the name empty instead of keeping the previous one, which
  // would look like a current report. 4 is the first number past the end.
  for (int outside : {-1, 4, 1000}) {
    harness.update(dialog, {}, {}, {{"active_movement", Variant(outside)}});
    EXPECT_EQ(dialog.activeMovement()->text(), "Active movement: ") << outside;
  }
}

TEST_F(PositionDriverDialogTest, RampsAreTypedAndHistoriesShowWithoutWriting) {
  dialog::PositionDriver dialog(harness.delegate());
  show(dialog, "positiondriver", QSize(600, 800));
  typeInto(dialog.velocityRamp()->spinbox(), "1200");
  typeInto(dialog.angularVelocityRamp()->spinbox(), "0");
  const std::vector<Variant> v = writesOf(harness, "vramp");
  const std::vector<Variant> omega = writesOf(harness, "omegaramp");
  ASSERT_FALSE(v.empty());
  ASSERT_FALSE(omega.empty());
  // The ramp arrived as a float and is written as an int once the user has typed into the box.
  EXPECT_TRUE(v.back().type() == typeid(int));
  EXPECT_EQ(v.back().toInt(), 1200);
  EXPECT_EQ(omega.back().toInt(), 0);

  harness.forget();
  // Covers a ramp in each kind, the curve already on display and a new curve. All are shown, and
  // none may come back as a write.
  harness.update(dialog,
                 {{"vramp", Variant(300.0f)},
                  {"omegaramp", Variant(400)},
                  {"vpoints", Variant(curve({{0, 0}, {2, 0}, {2, 40}, {30, 50}, {100, 300}}))},
                  {"omegapoints", Variant(curve({{0, 0}, {20, 50}}))}},
                 {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(dialog.velocityRamp()->value(), 300);
  EXPECT_EQ(dialog.angularVelocityRamp()->value(), 400);
  EXPECT_EQ(dialog.angularVelocityView()->data(), curve({{0, 0}, {20, 50}}));

  // The same exception as in the Path Driver: an empty curve is replaced by the default, which is
  // written once.
  harness.update(dialog, {{"omegapoints", Variant(Curve())}}, {}, {});
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"omegapoints"});
  EXPECT_EQ(harness.writtenInputs()[0].second.get<Curve>(),
            tyk::qt::discreteapproximator::Model::defaultCurve());

  harness.forget();
  // The point lies on the straight line from (0, 0) to (2, 0), so the curve keeps its shape. It is
  // an edit all the same and has to be written.
  dialog.velocityView()->model()->insertPoint(PointF(1, 0));
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"vpoints"}) << "an inserted point";
}

TEST_F(PositionDriverDialogTest, WorkingPointsShowWhileTheBlockRuns) {
  dialog::PositionDriver dialog(harness.delegate());
  // vshowCross is not part of this update; that marker is visible because the fixture set it to
  // true before the dialog was built.
  harness.update(dialog, {}, {},
                 {{"omegashowCross", Variant(true)},
                  {"vcrossPoint", Variant(PointF(25, 48))},
                  {"omegacrossPoint", Variant(PointF(10, 30))}});
  EXPECT_TRUE(markerShown(dialog.velocityView()));
  EXPECT_TRUE(markerShown(dialog.angularVelocityView()));
  EXPECT_EQ(marker(dialog.velocityView()), PointF(25, 48));
  EXPECT_EQ(marker(dialog.angularVelocityView()), PointF(10, 30));
  harness.update(dialog, {}, {}, {{"vshowCross", Variant(false)}, {"omegashowCross", Variant(false)}});
  EXPECT_FALSE(markerShown(dialog.velocityView()));
  EXPECT_FALSE(markerShown(dialog.angularVelocityView()));
  harness.update(dialog, {}, {}, {{"vcrossPoint", Variant(std::string("x"))}});
  // The position is updated even though both markers were hidden by the update before.
  EXPECT_EQ(marker(dialog.velocityView()), PointF(0, 0)) << "another kind reads as (0, 0)";
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(PositionDriverDialogTest, EveryTextPassesTheTranslationHook) {
  BracketingTranslator bracket;
  harness.gui().translator = &bracket;
  dialog::PositionDriver dialog(harness.delegate());
  const QStringList texts = visibleTexts(dialog);
  EXPECT_GE(texts.size(), 7);
  for (const QString& text : texts) {
    // A movement entry begins with its number, as in "3: [Turn]", so the test for a leading
    // bracket cannot hold for it; a translated word inside is accepted instead.
    EXPECT_TRUE(text.startsWith('[') || text.contains("[Drive]") || text.contains("[Turn]"))
        << text.toStdString();
  }
  // The words are translated one by one, while the number and the separators between them stay as
  // they are.
  EXPECT_EQ(dialog.movement()->itemText(2), "3: [Turn]|[Drive]|[Turn] [Nonholonomic]");
  EXPECT_EQ(dialog.activeMovement()->text(), "[Active movement]: 2: [Drive]&[Turn] [Holonomic]");
}

} // namespace

namespace {

// ---- Bad input ----

TEST(DriverDialogsBadInput, OddCurvesAndPosesAreShownWithoutACrash) {
  const double nan = std::nan("");
  Curve large;
  for (int i = 0; i < 100000; ++i) {
    large.append(PointF(i, i % 7));
  }
  // In turn: NaN coordinates, x values out of order, all points at one x, values near the limits
  // of a double, and 100000 points.
  const Curve odd[] = {
      curve({{0, nan}, {nan, 1}, {2, 3}}),
      curve({{5, 1}, {1, 2}, {3, 3}}),
      curve({{1, 1}, {1, 2}, {1, 3}}),
      curve({{-1e300, 1e300}, {1e300, -1e300}}),
      large,
  };
  DialogHarness pathHarness;
  dialog::PathDriver pathDriver(pathHarness.delegate());
  DialogHarness positionHarness;
  dialog::PositionDriver positionDriver(positionHarness.delegate());
  for (const Curve& c : odd) {
    pathHarness.update(pathDriver, {{"v_dphi", Variant(c)}, {"dp_dn", Variant(c)}}, {}, {});
    // The number of points is compared and not the points, since NaN is not equal to itself. It
    // shows that the editor neither drops nor merges points, not even those that share an x.
    EXPECT_EQ(pathDriver.curveView(0)->data().size(), c.size());
    positionHarness.update(positionDriver, {{"vpoints", Variant(c)}}, {}, {});
    EXPECT_EQ(positionDriver.velocityView()->data().size(), c.size());
    // The editor's event loop runs between two refreshes.
    QApplication::processEvents();
  }
  const float fnan = std::nanf("");
  // NaN reaches the robot's pose, one waypoint and the target in a single update, so that the
  // following view, the path and the target item all have to cope with it.
  pathHarness.update(pathDriver, {{"actual_pose", Variant(Pose(fnan, fnan, fnan))}}, {},
                     {{"completePath", Variant(path({Pose(fnan, 0), Pose(1, 1)}))},
                      {"actual_target", Variant(Pose(0, fnan))}});
  positionHarness.update(positionDriver, {}, {},
                         {{"vcrossPoint", Variant(PointF(nan, nan))}, {"active_movement", Variant(-7)}});
  // None of the odd curves is empty, so not even the default curve may have been written.
  EXPECT_TRUE(pathHarness.writtenInputs().empty());
  EXPECT_TRUE(positionHarness.writtenInputs().empty());
}

} // namespace

namespace {

// A right press on the dialog's own area opens no help menu (the editors keep theirs).
TEST(DriverDialogsMouse, APressOnTheDialogItselfAsksForNoHelp) {
  DialogHarness pathHarness;
  dialog::PathDriver pathDriver(pathHarness.delegate());
  DialogHarness positionHarness;
  dialog::PositionDriver positionDriver(positionHarness.delegate());
  // Each dialog is paired with its own harness, because the calls to the editor are recorded
  // there.
  const std::pair<QWidget*, DialogHarness*> dialogs[] = {{&pathDriver, &pathHarness},
                                                         {&positionDriver, &positionHarness}};
  for (const auto& d : dialogs) {
    d.second->forget();
    // The event is handed straight to the dialog and not to whichever child lies under (1, 1).
    // sendEvent returns after the dialog has handled it, so the recorded calls can be read at
    // once.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(d.first, &press);
    // Other calls to the editor are allowed; the request for a help action is the one ruled out.
    for (const plugin_test::Call& call : d.second->gui().calls) {
      EXPECT_NE(call.operation, "helpAction");
    }
  }
}

} // namespace
