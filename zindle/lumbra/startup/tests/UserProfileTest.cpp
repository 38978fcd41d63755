#include "lumbra/interpreter/UserProfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumbra {
namespace interpreter {
namespace {

void write(const QString& file, const QByteArray& content) {
  QDir().mkpath(QFileInfo(file).absolutePath());
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(content);
}

QByteArray read(const QString& file) {
  QFile in(file);
  return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(missing)");
}

TEST(UserProfileTest, CopyAddsOnlyWhatTheTargetLacks) {
  QTemporaryDir root;
  const QString source = root.filePath("template");
  const QString target = root.filePath("profile");
  write(source + "/a.txt", "template a");
  write(source + "/units/my.unit/unit.xml", "unit");
  write(source + "/.hidden", "hidden");
  write(target + "/a.txt", "user a");
  QDir().mkpath(source + "/empty");
  // A link back to the template would copy without end if followed.
  ASSERT_TRUE(QFile::link(source, source + "/loop"));

  copyRec(source, target);

  EXPECT_EQ("user a", read(target + "/a.txt"));
  EXPECT_EQ("unit", read(target + "/units/my.unit/unit.xml"));
  EXPECT_EQ("hidden", read(target + "/.hidden"));
  EXPECT_TRUE(QFileInfo(target + "/empty").isDir());
  EXPECT_FALSE(QFileInfo::exists(target + "/loop"));
}

TEST(UserProfileTest, ProfileFolderIsMadeBelowHome) {
  QTemporaryDir root;
  const QByteArray home = qgetenv("HOME");
  qputenv("HOME", root.filePath("home").toUtf8());
  write(root.filePath("template/t.txt"), "t");
  initUserProfile(root.filePath("template"));
  qputenv("HOME", home);
  EXPECT_EQ("t", read(root.filePath("home/Norvik/RovaloView4/t.txt")));
}

} // namespace
} // namespace interpreter
} // namespace lumbra
