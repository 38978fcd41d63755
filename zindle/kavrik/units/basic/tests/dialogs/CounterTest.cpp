// The counters' dialog and symbol on a fake editor: the edge switches, and the count on the LCD
// with presses left to the diagram.
#include <QCheckBox>
#include <QLCDNumber>

#include "BasicDialogTest.h"
#include "Counter.h"
#include "Schematic.h"

namespace basicdialogtest {
namespace {

using kavrik::units::basic::logic::dialog::Counter;
using kavrik::units::basic::logic::dialog::Schematic;

// Checks the two counter views against a fake editor: the dialog with its two edge boxes and the
// symbol with its LCD. Each test seeds the harness host or sends an update, then reads the widgets
// and the harness's list of written inputs. The parameterised test runs through the four
// combinations of the two flags; the others cover captions, registered names, partial refreshes
// and mouse presses. Showing a value must never write it, so the list of writes has to be empty
// until a box is clicked.
struct EdgeCase {
  const char* name;
  bool rising;
  bool falling;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class CounterEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(CounterEdgeTest, ShownAsStoredAndClickedToTheOtherState) {
  blocktest::DialogHarness harness;
  // Set before the dialog is built: no update is sent in this test, so the host is the only place
  // the boxes can get their state from.
  harness.host().inputs["countOnRisingEdge"] = Variant(GetParam().rising);
  harness.host().inputs["countOnFallingEdge"] = Variant(GetParam().falling);
  Counter dialog(harness.delegate());
  show(dialog, (std::string("counter_") + GetParam().name).c_str(), QSize(240, 80));
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(GetParam().rising, dialog.risingEdge()->isChecked());
  EXPECT_EQ(GetParam().falling, dialog.fallingEdge()->isChecked());
  // A check box reacts only over its indicator and text, so the click goes 4 pixels in from the
  // left at half height, not to the middle. Falling comes first, which fixes the order of the two
  // writes checked below.
  QTest::mouseClick(dialog.fallingEdge(), Qt::LeftButton, {}, QPoint(4, dialog.fallingEdge()->height() / 2));
  QTest::mouseClick(dialog.risingEdge(), Qt::LeftButton, {}, QPoint(4, dialog.risingEdge()->height() / 2));
  const auto written = harness.writtenInputs();
  ASSERT_EQ(2u, written.size());
  EXPECT_EQ("countOnFallingEdge", written[0].first);
  bool ok = false;
  // In the case "rising" the falling box starts clear, so true is written first, and then false
  // for the rising box.
  EXPECT_EQ(!GetParam().falling, written[0].second.get<bool>(&ok));
  EXPECT_TRUE(ok);
  EXPECT_EQ("countOnRisingEdge", written[1].first);
  EXPECT_EQ(!GetParam().rising, written[1].second.toBool());
}

INSTANTIATE_TEST_SUITE_P(Edges, CounterEdgeTest,
                         ::testing::Values(EdgeCase{"rising", true, false}, EdgeCase{"falling", false, true},
                                           EdgeCase{"both", true, true}, EdgeCase{"neither", false, false}),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(CounterDialog, CaptionsRegistrationsAndRefreshes) {
  blocktest::DialogHarness harness;
  Counter dialog(harness.delegate());
  EXPECT_EQ("Count on rising edge", dialog.risingEdge()->text());
  EXPECT_EQ("Count on falling edge", dialog.fallingEdge()->text());
  EXPECT_EQ((std::set<std::string>{"countOnFallingEdge", "countOnRisingEdge"}),
            keys(harness.delegate().inputDepths()));
  harness.update(dialog, {{"countOnRisingEdge", Variant(true)}, {"countOnFallingEdge", Variant(true)}}, {},
                 {});
  EXPECT_TRUE(dialog.risingEdge()->isChecked());
  EXPECT_TRUE(dialog.fallingEdge()->isChecked());
  // An update that names one input has to leave the other box as it was.
  harness.update(dialog, {{"countOnFallingEdge", Variant(false)}}, {}, {});
  EXPECT_TRUE(dialog.risingEdge()->isChecked());
  EXPECT_FALSE(dialog.fallingEdge()->isChecked());
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST(CounterSymbol, ShowsTheCountAsAnInteger) {
  blocktest::DialogHarness harness;
  Schematic symbol(harness.delegate());
  EXPECT_EQ((std::set<std::string>{"out"}), keys(harness.delegate().outputDepths()));
  EXPECT_EQ(0, symbol.display()->intValue());
  harness.update(symbol, {}, {{"out", Variant(42)}}, {});
  EXPECT_EQ(42, symbol.display()->intValue());
  harness.update(symbol, {}, {{"out", Variant(-7)}}, {});
  EXPECT_EQ(-7, symbol.display()->intValue());
  // An empty output value keeps the last count on the display; it does not fall back to 0.
  harness.update(symbol, {{"in", Variant(true)}}, {{"out", Variant()}}, {});
  EXPECT_EQ(-7, symbol.display()->intValue()) << "nothing new";
  show(symbol, "counter_symbol", QSize(80, 40));
  EXPECT_TRUE(harness.writtenInputs().empty());
}

TEST(CounterSymbol, PressesReachTheDiagram) {
  blocktest::DialogHarness harness;
  PressCounter parent;
  // Made with new because the parent deletes it as its child. The harness is declared before the
  // parent, so the delegate is still there at that moment.
  auto* symbol = new Schematic(harness.delegate());
  symbol->setParent(&parent);
  harness.forget();
  press(*symbol, Qt::LeftButton);
  press(*symbol, Qt::RightButton);
  EXPECT_EQ(2, parent.presses);
  for (const auto& call : harness.gui().calls) {
    EXPECT_NE("helpAction", call.operation);
  }
}

} // namespace
} // namespace basicdialogtest
