/*
 * Checks, on real files in a temporary folder, that a template folder is copied into a user
 * profile without replacing what the profile already holds. The fixture builds a new template and
 * a partly filled profile before each test, and the tests read the outcome back from disk. Tests
 * that go through the home folder point HOME into the temporary folder first, so the profile is
 * made there.
 */
#include "lumbra/startup/UserProfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumbra {
namespace startup {
namespace {

void write(const QString& file, const QByteArray& content) {
  // Opening a QFile for writing does not create missing parent folders, so they are made first.
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile out(file);
  // A failed assertion returns from this helper only; the calling test records the failure and
  // carries on.
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(content);
}

QByteArray read(const QString& file) {
  QFile in(file);
  // The marker text lets a comparison tell an absent file from an empty one.
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
}

/// HOME set to a folder of the test for its lifetime.
class ScopedHome {
public:
  // The initializer saves the old value before the body replaces it; the destructor relies on that
  // order.
  explicit ScopedHome(const QString& home) : _previous(qgetenv("HOME")) { qputenv("HOME", home.toUtf8()); }
  ~ScopedHome() { qputenv("HOME", _previous); }

private:
  QByteArray _previous;
};

class UserProfileTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    source = root.filePath("template");
    target = root.filePath("profile");
    write(source + "/a.txt", "template a");
    write(source + "/units/my.unit/unit.xml", "unit");
    write(source + "/.hidden", "hidden");
    write(source + "/.config/x", "x");
    // The same name with other content than the template's "template a" shows which side wins.
    write(target + "/a.txt", "user a");
    QDir().mkpath(source + "/empty");
    // A link back to the template would copy without end if followed.
    ASSERT_TRUE(QFile::link(source, source + "/loop"));
    // This link's target is an ordinary file, so it covers links apart from the endless loop
    // above.
    ASSERT_TRUE(QFile::link(source + "/a.txt", source + "/link.txt"));
  }

  QTemporaryDir root;
  QString source;
  QString target;
};

TEST_F(UserProfileTest, CopyAddsOnlyWhatTheTargetLacks) {
  copyRec(source, target);

  EXPECT_EQ("user a", read(target + "/a.txt"));
  EXPECT_EQ("unit", read(target + "/units/my.unit/unit.xml"));
  EXPECT_EQ("hidden", read(target + "/.hidden"));
  EXPECT_EQ("x", read(target + "/.config/x"));
  EXPECT_TRUE(QFileInfo(target + "/empty").isDir());
  EXPECT_FALSE(QFileInfo::exists(target + "/loop"));
  EXPECT_FALSE(QFileInfo::exists(target + "/link.txt"));
}

TEST_F(UserProfileTest, HiddenEntriesCanBeLeftOut) {
  copyRec(source, target, HiddenEntries::Skip);

  EXPECT_EQ("unit", read(target + "/units/my.unit/unit.xml"));
  EXPECT_FALSE(QFileInfo::exists(target + "/.hidden"));
  EXPECT_FALSE(QFileInfo::exists(target + "/.config"));
}

TEST_F(UserProfileTest, AMissingOrEmptySourceCopiesNothing) {
  // The current folder holds files that an empty source name must not reach.
  const QString current = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(source));
  // Three sources without a folder to copy: an empty name, a path that does not exist and a plain
  // file. The profile must still hold a.txt alone.
  copyRec(QString(), target);
  copyRec(root.filePath("missing"), target);
  copyRec(source + "/a.txt", target);
  // The current folder belongs to the whole process, so it is put back before the check and before
  // the temporary folder is removed.
  QDir::setCurrent(current);
  EXPECT_EQ((QStringList{"a.txt"}),
            QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// A template folder that is in the way of a profile file is neither descended into twice nor
// copied into the wrong level.
TEST_F(UserProfileTest, AFileInTheWayOfAFolderIsPassedOver) {
  write(target + "/units", "a file where the template has a folder");
  copyRec(source, target);
  EXPECT_EQ("a file where the template has a folder", read(target + "/units"));
  // The template's file is units/my.unit/unit.xml; these two names would appear if its content
  // landed in the profile's top level.
  EXPECT_FALSE(QFileInfo::exists(target + "/unit.xml"));
  EXPECT_FALSE(QFileInfo::exists(target + "/my.unit"));
}

TEST_F(UserProfileTest, ProfileFolderIsMadeBelowHomeAndKeepsChangedFiles) {
  ScopedHome home(root.filePath("home"));
  initUserProfile(source, 4, HiddenEntries::Skip);
  const QString profile = root.filePath("home/Norvik/RovaloView4");
  EXPECT_EQ(profile, profileFolder(4));
  EXPECT_EQ("template a", read(profile + "/a.txt"));
  EXPECT_FALSE(QFileInfo::exists(profile + "/.hidden"));

  // The second run meets one changed file and one new template file: the first must survive, the
  // second must arrive.
  write(profile + "/a.txt", "changed by the user");
  write(source + "/b.txt", "new in the template");
  initUserProfile(source, 4, HiddenEntries::Skip);
  EXPECT_EQ("changed by the user", read(profile + "/a.txt"));
  EXPECT_EQ("new in the template", read(profile + "/b.txt"));
}

TEST_F(UserProfileTest, AMissingTemplateStillMakesTheEmptyProfile) {
  ScopedHome home(root.filePath("home"));
  initUserProfile(root.filePath("no template"));
  const QDir profile(root.filePath("home/Norvik/RovaloView4"));
  EXPECT_TRUE(profile.exists());
  EXPECT_TRUE(profile.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(UserProfileTest, AProfileThatCannotBeMadeIsLeftAlone) {
  // A file where the profile's parent folder should go.
  write(root.filePath("home/Norvik"), "in the way");
  // The blocking file is written before HOME is redirected, and write() creates the home folder
  // around it.
  ScopedHome home(root.filePath("home"));
  initUserProfile(source);
  EXPECT_EQ("in the way", read(root.filePath("home/Norvik")));
}

TEST(UserProfileTemplateTest, AnEmptySettingNamesTheUserFolderBesideTheProgram) {
  EXPECT_EQ("/opt/rv/bin/../user", profileTemplateFolder(QString(), "/opt/rv/bin"));
  EXPECT_EQ("/home/me/template", profileTemplateFolder("/home/me/template", "/opt/rv/bin"));
  // A relative setting is returned as it stands, not joined to the program's folder.
  EXPECT_EQ("user", profileTemplateFolder("user", "/opt/rv/bin"));
}

} // namespace
} // namespace startup
} // namespace lumbra
