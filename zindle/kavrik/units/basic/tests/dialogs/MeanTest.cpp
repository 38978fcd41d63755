// The mean filter's dialog on a fake editor: the depth box.
#include <QSpinBox>

#include "BasicDialogTest.h"
#include "Mean.h"

namespace basicdialogtest {
namespace {

using kavrik::units::basic::filter::dialog::Mean;

// Checks the spin box that edits the input "n", whose range is 1 to 1000. Each test seeds "n" in
// the host, builds the dialog on it and compares the number shown with the number kept in the
// host, because the two may differ when the stored one is out of range.
TEST(MeanDialog, TheDepthBox) {
  blocktest::DialogHarness harness;
  harness.host().inputs["n"] = Variant(5);
  Mean dialog(harness.delegate());
  show(dialog, "mean_filter", QSize(200, 60));
  EXPECT_TRUE(harness.writtenInputs().empty());
  auto* box = dialog.depth()->spinbox();
  EXPECT_EQ(1, box->minimum());
  EXPECT_EQ(1000, box->maximum());
  EXPECT_EQ(1, box->singleStep());
  EXPECT_EQ(5, box->value());
  EXPECT_TRUE(dialog.depth()->label()->text().startsWith("Depth"));
  EXPECT_EQ((std::set<std::string>{"n"}), keys(harness.delegate().inputDepths()));
  typeInto(box, "250");
  EXPECT_EQ(250, harness.host().inputs["n"].toInt());
  // Drops the writes made by typing, so that the single step from 250 to 251 is counted alone.
  harness.forget();
  box->stepUp();
  EXPECT_EQ(1u, harness.writtenInputs().size());
  EXPECT_EQ(251, harness.host().inputs["n"].toInt());
}

TEST(MeanDialog, StepsDownStopAtOne) {
  blocktest::DialogHarness harness;
  harness.host().inputs["n"] = Variant(2);
  Mean dialog(harness.delegate());
  dialog.depth()->stepDown();
  dialog.depth()->stepDown();
  dialog.depth()->stepDown();
  EXPECT_EQ(1, dialog.depth()->value());
  // The first step goes from 2 to 1 and writes; the other two meet the minimum, change nothing and
  // so write nothing.
  ASSERT_EQ(1u, harness.writtenInputs().size());
  EXPECT_EQ(1, harness.host().inputs["n"].toInt());
}

TEST(MeanDialog, DepthsOutsideTheRangeAreShownClampedAndKept) {
  // Pairs of stored and shown depth: -5 is shown as 1, 5000 as 1000.
  for (const auto& c : std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {5000, 1000}}) {
    blocktest::DialogHarness harness;
    harness.host().inputs["n"] = Variant(c.first);
    Mean dialog(harness.delegate());
    EXPECT_EQ(c.second, dialog.depth()->value()) << c.first;
    harness.update(dialog, {{"n", Variant(c.first)}}, {}, {});
    EXPECT_EQ(c.second, dialog.depth()->value()) << c.first;
    harness.update(dialog, {{"n", Variant(17)}}, {}, {});
    EXPECT_EQ(17, dialog.depth()->value());
    EXPECT_TRUE(harness.writtenInputs().empty()) << c.first;
  }
}

} // namespace
} // namespace basicdialogtest
