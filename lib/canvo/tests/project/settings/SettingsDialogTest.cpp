// The project settings dialog: its three skill sliders with their level labels, Apply enabled by a
// move, the levels written by Apply and OK, and the layout marked modified only after a change.
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "canvo/project/Project.h"
#include "canvo/project/settings/SettingsDialog.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/project/settings/SkillSlider.h"
#include "tyk/qt/translation/Manager.h"

using canvo::project::Project;
using canvo::project::settings::SettingsDialog;
using canvo::project::settings::SkillSlider;

namespace {

// Drives SkillSlider on its own and then inside a SettingsDialog, checking how levels travel from
// the project's skill object to the sliders and back. A level is a slider position, except that
// the top position 20 reads as -1, no restriction. A position takes the label of the greatest key
// not above it, so 4 is still easy and 19 still expert. The dialog tests store levels first, then
// build the dialog, move a slider or click a button, and read the project again.
const QMap<int, QString> kLabels{
    {-1, "no restriction"}, {0, "easy"}, {5, "medium"}, {10, "advanced"}, {15, "expert"}};

struct LabelCase {
  int position;
  const char* label;
};

class SkillSliderLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(SkillSliderLabelTest, NamesTheLevelOfThePosition) {
  SkillSlider slider(15, 5, nullptr);
  slider.setValueLabels(kLabels);
  slider.setValue(GetParam().position);
  EXPECT_EQ(slider.valueLabel()->text(), GetParam().label);
}

// The pairs hold both edges of each named band, such as 5 and 9 for medium; 20, -1 and the
// out-of-range -7 must all read as no restriction.
const LabelCase kPositions[] = {
    {0, "easy"},           {4, "easy"},    {5, "medium"},  {9, "medium"},          {10, "advanced"},
    {14, "advanced"},      {15, "expert"}, {19, "expert"}, {20, "no restriction"}, {-1, "no restriction"},
    {-7, "no restriction"}};
INSTANTIATE_TEST_SUITE_P(Positions, SkillSliderLabelTest, ::testing::ValuesIn(kPositions),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                           // Test names may hold only letters, digits and underscores, so 10 is
                           // added to avoid a minus sign: -7 becomes At3 and -1 becomes At9.
                           return "At" + std::to_string(info.param.position + 10);
                         });

TEST(SkillSliderTest, RangeTopPositionAndClamping) {
  SkillSlider slider(15, 5, nullptr);
  EXPECT_EQ(slider.minimum(), 0);
  // The maximum is the top level 15 plus one step of 5; that extra position stands for -1.
  EXPECT_EQ(slider.maximum(), 20);
  EXPECT_EQ(slider.singleStep(), 5);
  EXPECT_EQ(slider.orientation(), Qt::Horizontal);
  EXPECT_GE(slider.valueLabel()->minimumWidth(), 80);
  slider.setValue(-1);
  EXPECT_EQ(slider.value(), -1);
  EXPECT_EQ(slider.valueLabel()->text(), "n/a") << "without labels";
  slider.setValue(7);
  EXPECT_EQ(slider.value(), 7);
  // A stored level out of range is clamped to the slider's range.
  slider.setValue(1000);
  // The base class call reads the raw position, because the slider's own value() gives -1 at the
  // top.
  EXPECT_EQ(slider.QSlider::value(), 20);
  QSignalSpy announced(&slider, &QSlider::valueChanged);
  slider.setValue(-1);
  // The slider already stands at 20, where -1 leads. A plain QSlider stays silent when its value
  // does not change; here the signal must still come, exactly once.
  EXPECT_EQ(announced.count(), 1) << "announced although the position stayed";
}

class SettingsDialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    project.createPlainProject();
    // Clears the mark so that the tests see only what the dialog does. levels() runs after this,
    // and OK without a change must still find the layout unmodified, so setting a level directly
    // must not mark it.
    project.setLayoutModified(false);
  }
  void levels(int device, int unit, int typeSystem) {
    project.skill()->setDeviceSkillLevel(device);
    project.skill()->setUnitSkillLevel(unit);
    project.skill()->setTypeSystemFeatureSkillLevel(typeSystem);
  }
  QPushButton* button(SettingsDialog& dialog, QDialogButtonBox::StandardButton which) {
    return dialog.buttons()->button(which);
  }
  Project project;
};

TEST_F(SettingsDialogTest, OpensOnTheProjectsLevels) {
  levels(-1, -1, -1);
  SettingsDialog dialog(&project, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Project Settings");
  EXPECT_FALSE(dialog.windowIcon().isNull());
  EXPECT_EQ(dialog.findChild<QGroupBox*>()->title(), "Skill settings");
  for (SkillSlider* slider : {dialog.deviceSlider(), dialog.unitSlider(), dialog.typeSystemSlider()}) {
    EXPECT_EQ(slider->value(), -1);
    EXPECT_EQ(slider->valueLabel()->text(), "no restriction");
  }
  EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
  EXPECT_FALSE(dialog.isModified());
}

TEST_F(SettingsDialogTest, ApplyWritesTheLevelsAndMarksTheLayout) {
  levels(5, 10, 0);
  SettingsDialog dialog(&project, nullptr);
  EXPECT_EQ(dialog.unitSlider()->valueLabel()->text(), "advanced");
  dialog.deviceSlider()->setValue(15);
  EXPECT_TRUE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
  QTest::mouseClick(button(dialog, QDialogButtonBox::Apply), Qt::LeftButton);
  EXPECT_EQ(project.skill()->deviceSkillLevel(), 15);
  EXPECT_EQ(project.skill()->unitSkillLevel(), 10);
  EXPECT_TRUE(project.isLayoutModified());
  EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
  // Cancel keeps what Apply wrote.
  dialog.typeSystemSlider()->setValue(-1);
  QTest::mouseClick(button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(project.skill()->deviceSkillLevel(), 15);
  // The move to -1 came after Apply, so Cancel drops it and the level stays 0.
  EXPECT_EQ(project.skill()->typeSystemFeatureSkillLevel(), 0);
}

TEST_F(SettingsDialogTest, OkWithoutAChangeLeavesTheLayoutUnmodified) {
  levels(5, 10, 0);
  SettingsDialog dialog(&project, nullptr);
  QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_FALSE(project.isLayoutModified());
  EXPECT_EQ(project.skill()->deviceSkillLevel(), 5);
}

TEST_F(SettingsDialogTest, ALanguageSwitchRefreshesTheLabelsButIsNoChange) {
  levels(0, 5, 10);
  SettingsDialog dialog(&project, nullptr);
  // The signal is emitted by hand with no other translation loaded, so the dialog reacts to it
  // while the expected texts stay the same.
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  EXPECT_EQ(dialog.deviceSlider()->valueLabel()->text(), "easy");
  EXPECT_FALSE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
  EXPECT_FALSE(dialog.isModified());
  QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_FALSE(project.isLayoutModified());
}

TEST_F(SettingsDialogTest, StoredLevelsOutOfRangeAreClamped) {
  levels(-30, 12, 1000);
  SettingsDialog dialog(&project, nullptr);
  // -30 lies below the range and becomes -1, no restriction, instead of the lowest level 0.
  EXPECT_EQ(dialog.deviceSlider()->value(), -1);
  // 12 is within the range, so it stays as stored and is not rounded to 10, whose label it shows.
  EXPECT_EQ(dialog.unitSlider()->value(), 12);
  EXPECT_EQ(dialog.unitSlider()->valueLabel()->text(), "advanced");
  EXPECT_EQ(dialog.typeSystemSlider()->QSlider::value(), 20);
}

// Dragged with the mouse on the X server in the window tests; here the position is set as a drag
// leaves it.
TEST_F(SettingsDialogTest, PositionSevenShowsMediumAndAppliesSeven) {
  levels(0, 0, 0);
  SettingsDialog dialog(&project, nullptr);
  SkillSlider* const slider = dialog.unitSlider();
  // 7 is no multiple of five, so this also shows that neither the slider nor OK rounds it to a
  // named level.
  slider->setSliderPosition(7);
  EXPECT_EQ(slider->value(), 7);
  EXPECT_EQ(slider->valueLabel()->text(), "medium");
  EXPECT_TRUE(button(dialog, QDialogButtonBox::Apply)->isEnabled());
  QTest::mouseClick(button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
  EXPECT_EQ(project.skill()->unitSkillLevel(), 7);
  EXPECT_TRUE(project.isLayoutModified());
}

} // namespace
