// Skill levels: their source (project or application settings), their signals and the checks.
#include <string>
#include <vector>

#include <QSettings>

#include <gtest/gtest.h>

#include "canvo/project/settings/Skill.h"

using canvo::project::settings::Skill;

namespace {

// Builds a Skill on an empty or prepared KeyValue and checks where each level comes from: the
// project's own value first, then the application's QSettings, then a default. A level taken from
// the last two is written into the KeyValue, so the project keeps it. The enabled checks compare a
// wanted level with the current one, and a current level of -1 lifts the limit. QSettings outlives
// a test, so its Skill group is removed before and after each one.
class SkillTest : public ::testing::Test {
protected:
  void SetUp() override { QSettings().remove("Skill"); }
  void TearDown() override { QSettings().remove("Skill"); }
  util::KeyValue settings;
};

TEST_F(SkillTest, NewProjectTakesTheDefaultsAndStoresThem) {
  Skill skill(nullptr, settings);
  EXPECT_EQ(-1, skill.deviceSkillLevel());
  EXPECT_EQ(-1, skill.unitSkillLevel());
  EXPECT_EQ(0, skill.typeSystemFeatureSkillLevel());
  // The empty fallback would show up here if the constructor had not stored the default.
  EXPECT_EQ("-1", settings.getValue("deviceSkillLevel", ""));
  EXPECT_EQ("-1", settings.getValue("unitSkillLevel", ""));
  EXPECT_EQ("0", settings.getValue("typeSystemFeatureSkillLevel", ""));
  for (const int level : {0, 5, 10, 15, -1}) {
    EXPECT_TRUE(skill.isDeviceEnabled(level));
  }
  EXPECT_FALSE(skill.isTypeSystemFeatureEnabled(Skill::SKILL_ADVANCED));
}

TEST_F(SkillTest, ProjectLevelsWinOverTheApplicationsAndAreNotAnnounced) {
  QSettings().setValue("Skill/unitSkillLevel", 3);
  QSettings().setValue("Skill/deviceSkillLevel", 15);
  // Only the leading digits count, so this reads as 10 and wins over the application's 3.
  settings.setValue("unitSkillLevel", "10abc");
  QObject receiver;
  std::vector<std::string> heard;
  // Nothing can be connected before construction: the stored level must simply be taken.
  Skill skill(nullptr, settings);
  EXPECT_EQ(10, skill.unitSkillLevel());
  EXPECT_EQ(15, skill.deviceSkillLevel());
  EXPECT_EQ("15", settings.getValue("deviceSkillLevel", ""));

  QObject::connect(&skill, &Skill::unitSkillLevelChanged, &receiver,
                   [&heard](int level) { heard.push_back("unit " + std::to_string(level)); });
  QObject::connect(&skill, &Skill::typeSystemFeatureSkillLevelChanged, &receiver,
                   [&heard](int level) { heard.push_back("type " + std::to_string(level)); });
  skill.setUnitSkillLevel(5);
  skill.setUnitSkillLevel(5);
  skill.setTypeSystemFeatureSkillLevel(10);
  // Setting 5 a second time is announced again, although the level stays the same.
  EXPECT_EQ((std::vector<std::string>{"unit 5", "unit 5", "type 10"}), heard);
  EXPECT_EQ("5", settings.getValue("unitSkillLevel", ""));
  EXPECT_TRUE(skill.isUnitEnabled(5));
  EXPECT_TRUE(skill.isUnitEnabled(0));
  EXPECT_TRUE(skill.isUnitEnabled(-1));
  EXPECT_FALSE(skill.isUnitEnabled(10));
  EXPECT_TRUE(skill.isTypeSystemFeatureEnabled(Skill::SKILL_ADVANCED));
}

TEST_F(SkillTest, StoredTextWithoutDigitsIsLevelZero) {
  settings.setValue("deviceSkillLevel", "high");
  settings.setValue("typeSystemFeatureSkillLevel", "15");
  Skill skill(nullptr, settings);
  // Text that is present but holds no number gives 0, not the default -1, so level 5 is refused.
  EXPECT_EQ(0, skill.deviceSkillLevel());
  EXPECT_FALSE(skill.isDeviceEnabled(5));
  EXPECT_TRUE(skill.isTypeSystemFeatureEnabled(Skill::SKILL_ADVANCED));
}

} // namespace
