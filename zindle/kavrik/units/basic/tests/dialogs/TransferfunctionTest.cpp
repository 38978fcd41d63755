// The transfer function's dialog on a fake editor: the curve editor over the whole range, every
// edit written as the whole list, nothing written when built or refreshed, and the cross.
#include <QApplication>

#include "BasicDialogTest.h"
#include "Transferfunction.h"
#include "tyk/qt/discreteapproximator/Model.h"
#include "tyk/qt/discreteapproximator/TableView.h"
#include "tyk/qt/discreteapproximator/schematic/Cross.h"
#include "tyk/qt/discreteapproximator/schematic/Model.h"

namespace basicdialogtest {
namespace {

using kavrik::units::basic::filter::dialog::Transferfunction;
using tyk::core::PointF;

// Checks the transfer function's dialog, whose curve editor works on the single input "points", a
// list of points. The helper here builds such lists for seeding and comparing. The fixture stores
// a three-point curve before each test; the tests then edit the editor's model or send updates and
// compare the host's list with the editor's. The cross is driven by two state variables and is no
// part of the curve.
Curve curve(std::initializer_list<PointF> points) { return Curve(points.begin(), points.end()); }

class TransferfunctionTest : public ::testing::Test {
public:
  // Runs before each test body, so every dialog built there finds the same curve in the host.
  void SetUp() override { harness.host().inputs["points"] = Variant(curve({{-10, -1}, {0, 0}, {10, 1}})); }
  blocktest::DialogHarness harness;
};

TEST_F(TransferfunctionTest, BuiltOverTheWholeRangeWithoutWriting) {
  Transferfunction dialog(harness.delegate());
  dialog.translate();
  EXPECT_TRUE(harness.writtenInputs().empty());
  // The limits of a signed 32-bit integer. A double holds both exactly, so they can be compared
  // without a tolerance.
  EXPECT_EQ(-2147483648.0, dialog.view()->model()->xmin());
  EXPECT_EQ(2147483647.0, dialog.view()->model()->xmax());
  EXPECT_EQ(curve({{-10, -1}, {0, 0}, {10, 1}}), dialog.view()->data());
  EXPECT_FALSE(dialog.view()->scene()->cross()->isVisible());
  EXPECT_EQ((std::set<std::string>{"points"}), keys(harness.delegate().inputDepths()));
  EXPECT_EQ((std::set<std::string>{"crossPoint", "showCross"}),
            keys(harness.delegate().stateVariableDepths()));
  show(dialog, "transfer_function");
}

TEST_F(TransferfunctionTest, EditsFromEitherTabWriteTheWholeList) {
  Transferfunction dialog(harness.delegate());
  auto* model = dialog.view()->model();
  // The table tab edits through the item model, the graphics tab through point moves.
  ASSERT_TRUE(model->setData(model->index(2, 1), 5.0, Qt::EditRole));
  // Row 2, column 1 is the y of the third point, which goes from 1 to 5. The two untouched points
  // have to be in the written list too.
  EXPECT_EQ(curve({{-10, -1}, {0, 0}, {10, 5}}), harness.host().inputs["points"].get<Curve>());
  model->movePoint(0, PointF(-20, -2));
  EXPECT_EQ(curve({{-20, -2}, {0, 0}, {10, 5}}), harness.host().inputs["points"].get<Curve>());
  model->removePoint(1);
  // Lets events queued by the removal run before the list is compared.
  QApplication::processEvents();
  EXPECT_EQ(curve({{-20, -2}, {10, 5}}), harness.host().inputs["points"].get<Curve>());
  EXPECT_EQ(3u, harness.writtenInputs().size());
}

TEST_F(TransferfunctionTest, RefreshesReplaceTheCurveAndMoveTheCrossWithoutWriting) {
  Transferfunction dialog(harness.delegate());
  // The three groups are inputs, outputs and state variables; the cross comes in through the last
  // one.
  harness.update(dialog, {{"points", Variant(curve({{0, 0}, {1, 1}}))}}, {},
                 {{"showCross", Variant(true)}, {"crossPoint", Variant(PointF(0.5, 0.5))}});
  QApplication::processEvents();
  EXPECT_EQ(curve({{0, 0}, {1, 1}}), dialog.view()->data());
  EXPECT_TRUE(dialog.view()->scene()->cross()->isVisible());
  EXPECT_EQ(PointF(0.5, 0.5), dialog.view()->scene()->cross()->crossPoint());
  harness.update(dialog, {}, {}, {{"showCross", Variant(false)}});
  EXPECT_FALSE(dialog.view()->scene()->cross()->isVisible());
  // A text can't be read as a curve. The editor then shows a default curve, which must not replace
  // what the block holds.
  harness.update(dialog, {{"points", Variant(std::string("no curve"))}}, {}, {});
  QApplication::processEvents();
  EXPECT_GT(dialog.view()->data().size(), 0) << "the default curve";
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST_F(TransferfunctionTest, APressIsTakenByTheDialog) {
  PressCounter parent;
  auto* dialog = new Transferfunction(harness.delegate());
  dialog->setParent(&parent);
  harness.forget();
  // Unlike the counter's symbol, the dialog accepts the press, so the parent sees none.
  EXPECT_TRUE(press(*dialog, Qt::RightButton));
  EXPECT_EQ(0, parent.presses);
  for (const auto& call : harness.gui().calls) {
    EXPECT_NE("helpAction", call.operation);
  }
}

} // namespace
} // namespace basicdialogtest
