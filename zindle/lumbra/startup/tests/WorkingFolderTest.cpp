/*
 * Checks the mapping from program folder to working folder on plain text, then the actual change
 * of the current folder inside a temporary folder.
 */
#include "lumbra/startup/WorkingFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace lumbra {
namespace startup {
namespace {

TEST(WorkingFolderTest, FollowsTheEndingOfTheProgramFolder) {
  // None of these folders has to exist, as the mapping only compares endings. "/w/target/profile"
  // gives an empty text because neither "target" nor a known build type ends it.
  const std::vector<std::pair<QString, QString>> cases = {
      {"/opt/vantel/bin", "/opt/vantel/bin"},
      {"/opt/vantel/BIN", "/opt/vantel/BIN"},
      {"/w/target", "/w/target/../vantel2"},
      {"/w/Target", "/w/Target/../vantel2"},
      {"/w/target/debug", "/w/target/debug/../../vantel2"},
      {"/w/target/Release", "/w/target/Release/../../vantel2"},
      {"/w/target/minsizerel", "/w/target/minsizerel/../../vantel2"},
      {"/w/target/relwithdebinfo", "/w/target/relwithdebinfo/../../vantel2"},
      {"/w/target/profile", ""},
      {"/usr/lib/vantel", ""},
  };
  for (const auto& c : cases) {
    // Converting to std::string gives readable failure output, and the streamed input names the
    // failing case.
    EXPECT_EQ(c.second.toStdString(), workingFolderFor(c.first).toStdString()) << c.first.toStdString();
  }
}

// Defines the function workingFolderTest(), whose result is passed as the category below.
Q_LOGGING_CATEGORY(workingFolderTest, "lumbra.startup.test")

TEST(WorkingFolderTest, TheProgramMovesToItsWorkingFolderOnlyWhenOneMatches) {
  QTemporaryDir root;
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir().mkpath(root.filePath("install/Bin")));
  ASSERT_TRUE(QDir().mkpath(root.filePath("other")));
  QDir::setCurrent(root.path());

  EXPECT_EQ(QString(), enterWorkingFolder(root.filePath("other"), workingFolderTest()));
  EXPECT_EQ(QDir(root.path()), QDir::current());

  EXPECT_EQ(root.filePath("install/Bin"),
            enterWorkingFolder(root.filePath("install/Bin"), workingFolderTest()));
  EXPECT_EQ(QDir(root.filePath("install/Bin")), QDir::current());
  // Leaves the temporary folder before root's destructor removes it, and restores the folder for
  // later tests.
  QDir::setCurrent(before);
}

} // namespace
} // namespace startup
} // namespace lumbra
