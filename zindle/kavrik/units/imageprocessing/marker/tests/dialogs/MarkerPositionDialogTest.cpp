// The Marker Position dialog on a fake editor, offscreen: the id box from -1 to 1023, shown only
// from the block's history, the outline switch, and nothing written back from a history.
#include <limits>

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "MarkerDialogs.h"
#include "MarkerPosition.h"
#include "tyk/qt/gui/widgets/ImageView.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace {

using blocktest::DialogHarness;
using kavrik::units::imageprocessing::marker::dialog::MarkerPosition;
using tyk::qt::gui::widgets::ImageView;
using tyk::qt::gui::widgets::LabeledSpinBox;
typedef tyk::core::variant::Variant Variant;
using namespace markerdialogs;

TEST(MarkerPositionDialog, StartsAtNoMarkerAndShowsTheIdFromTheFirstRefresh) {
  DialogHarness harness;
  // Seeded with 7 on purpose: the box must still show -1 after construction, which proves that the
  // id is not taken from the input but waits for the first history update. The switch, in
  // contrast, is read at once.
  harness.host().inputs["id"] = Variant(7);
  harness.host().inputs["visualizeposition"] = Variant(true);
  MarkerPosition dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(keys(harness.delegate().inputDepths()), (std::set<std::string>{"visualizeposition", "id"}));
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()), std::set<std::string>{"imagevisualization"});
  QCheckBox* visualize = dialog.findChild<QCheckBox*>();
  LabeledSpinBox* id = dialog.findChild<LabeledSpinBox*>();
  ImageView* view = dialog.findChild<ImageView*>();
  ASSERT_TRUE(visualize && id && view);
  EXPECT_TRUE(visualize->isChecked());
  EXPECT_EQ(id->value(), -1);
  EXPECT_EQ(id->spinbox()->minimum(), -1);
  EXPECT_EQ(id->spinbox()->maximum(), 1023);
  EXPECT_EQ(visualize->text(), "Visualize marker position");
  EXPECT_EQ(dialog.findChild<QLabel*>()->text(), "Marker ID:");
  // One column: the switch, the id, the picture.
  QVBoxLayout* layout = qobject_cast<QVBoxLayout*>(dialog.layout());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->indexOf(visualize), 0);
  EXPECT_EQ(layout->indexOf(id), 1);
  EXPECT_EQ(layout->indexOf(view), 2);

  // The id arrives now and the switch turns from on to off, so both widgets have to change
  // visibly.
  harness.update(dialog, {{"id", Variant(7)}, {"visualizeposition", Variant(false)}}, {},
                 {{"imagevisualization", Variant(picture(50, 20))}});
  EXPECT_EQ(id->value(), 7);
  EXPECT_FALSE(visualize->isChecked());
  EXPECT_EQ(view->image().info().width, 50u);
  EXPECT_TRUE(harness.writtenInputs().empty()) << "history values are not written back";
  show(dialog, "markerposition");
}

TEST(MarkerPositionDialog, TheUserWritesTheIdAndTheOutlineSwitch) {
  DialogHarness harness;
  MarkerPosition dialog(harness.delegate());
  show(dialog, "markerposition_edit");
  LabeledSpinBox* id = dialog.findChild<LabeledSpinBox*>();
  typeInto(id->spinbox(), "42");
  ASSERT_FALSE(harness.writtenInputs().empty());
  // Typing 42 may write 4 first, so only the last write is checked, by its name and by the value
  // left in the host.
  EXPECT_EQ(harness.writtenInputNames().back(), "id");
  EXPECT_EQ(harness.host().inputs["id"].get<int>(), 42);
  harness.forget();
  typeInto(id->spinbox(), "1023");
  // The box already stands at its maximum of 1023, so the step up must have no effect.
  QTest::keyClick(id->spinbox(), Qt::Key_Up);
  EXPECT_EQ(id->value(), 1023) << "no id above the dictionary's last";
  harness.forget();
  id->spinbox()->setFocus();
  id->spinbox()->selectAll();
  QTest::keyClicks(id->spinbox(), "0");
  // From 0 the first step gives -1 and the other two must change nothing, which shows that the box
  // neither passes its lower end nor wraps round to 1023.
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(id->spinbox(), Qt::Key_Down);
  }
  EXPECT_EQ(id->value(), -1) << "-1 is the lowest: no marker";
  EXPECT_EQ(harness.host().inputs["id"].get<int>(), -1);
  harness.forget();
  QCheckBox* visualize = dialog.findChild<QCheckBox*>();
  QTest::mouseClick(visualize, Qt::LeftButton, Qt::NoModifier, QPoint(8, visualize->height() / 2));
  // The id was edited just before, so an exact comparison also shows that the switch writes its
  // own input and nothing else.
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"visualizeposition"});
  // No input was seeded, so the switch started off and one click turns it on.
  EXPECT_TRUE(harness.writtenInputs()[0].second.get<bool>());
}

TEST(MarkerPositionDialog, AConnectedIdIsGreyAndFollowsTheConnection) {
  DialogHarness harness;
  // Set before the dialog is built, so the box must be grey from the start.
  harness.host().connections["id"] = 1;
  MarkerPosition dialog(harness.delegate());
  LabeledSpinBox* id = dialog.findChild<LabeledSpinBox*>();
  EXPECT_FALSE(id->spinbox()->isEnabled());
  harness.update(dialog, {{"id", Variant(12)}}, {}, {});
  EXPECT_EQ(id->value(), 12);
  EXPECT_FALSE(id->spinbox()->isEnabled());
  EXPECT_TRUE(dialog.findChild<QCheckBox*>()->isEnabled()) << "the switch stays editable";
  // A count of 0 means not connected, even though the entry is still in the map. The update
  // without values is what makes the dialog look again and free the box.
  harness.host().connections["id"] = 0;
  harness.update(dialog, {}, {}, {});
  EXPECT_TRUE(id->spinbox()->isEnabled());
  EXPECT_TRUE(harness.writtenInputs().empty());
}

// Numbers are limited to -1 to 1023, so 2000 shows 1023 and -50 shows -1, and 3.9 is cut to 3.
// Text that holds a number is read as that number. NaN and other text show 0, which is a real
// marker id and not the -1 for no marker.
TEST(MarkerPositionDialog, IdsAreShownAsTheBlockReadsThemWithinTheRange) {
  const std::pair<Variant, int> cases[] = {
      {Variant(2000), 1023},
      {Variant(-50), -1},
      {Variant(std::numeric_limits<double>::quiet_NaN()), 0},
      {Variant(std::string("seven")), 0},
      {Variant(std::string("12")), 12},
      {Variant(3.9), 3},
  };
  for (const auto& c : cases) {
    DialogHarness harness;
    MarkerPosition dialog(harness.delegate());
    // The values have to come through an update, because the constructor does not show the id.
    harness.update(dialog, {{"id", c.first}}, {}, {});
    EXPECT_EQ(dialog.findChild<LabeledSpinBox*>()->value(), c.second) << c.second;
    EXPECT_TRUE(harness.writtenInputs().empty());
  }
}

} // namespace
