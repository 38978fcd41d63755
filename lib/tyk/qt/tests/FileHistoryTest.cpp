/*
 * Exercises the recent-files history against a temporary settings store and real files on disk.
 * The list lives under the settings key fileHistory, which the tests write directly to set up a
 * state and read back through stored() to see what was saved. The fixture is built anew for each
 * test, so settings and files do not carry over. Menu entries are read after aboutToShow has been
 * emitted.
 */
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TemporarySettings.h"
#include "tyk/qt/FileHistory.h"
#include "tyk/qt/FileHistory2.h"

using tyk::qt::FileHistory;
using tyk::qt::FileHistory2;

namespace {

class FileHistoryTest : public ::testing::Test {
protected:
  // Creates project files p0.xml ... in a folder of their own and returns their absolute paths.
  QStringList makeFiles(int count) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
      QFile file(_files.filePath(QStringLiteral("p%1.xml").arg(i)));
      // Opening for writing creates the empty file; it has to exist, as missing files are dropped
      // when a history starts.
      EXPECT_TRUE(file.open(QIODevice::WriteOnly));
      paths << QFileInfo(file).absoluteFilePath();
    }
    return paths;
  }
  static QStringList stored() { return QSettings().value(QStringLiteral("fileHistory")).toStringList(); }
  static QStringList texts(QMenu* menu) {
    QStringList result;
    for (QAction* action : menu->actions()) {
      result << action->text();
    }
    return result;
  }

  // As a member it is built before the test body, so each default QSettings and each history
  // created there uses the temporary store.
  tyk::qt::tests::TemporarySettings _settings;
  QTemporaryDir _files;
};

TEST_F(FileHistoryTest, StartCleansRepeatsAndMissingFiles) {
  const QStringList files = makeFiles(2);
  const QString missing = _files.filePath(QStringLiteral("deleted.xml"));
  QSettings().setValue(QStringLiteral("fileHistory"), QStringList({files[0], missing, files[1], files[0]}));
  FileHistory history;
  // The first of the repeated entries stays, and construction alone has written the cleaned list
  // back.
  EXPECT_EQ(stored(), QStringList({files[0], files[1]}));
  EXPECT_TRUE(history.menu()->isEnabled());
  EXPECT_EQ(history.menu()->title(), QStringLiteral("Recent Files"));
}

TEST_F(FileHistoryTest, CorruptStoredValuesGiveAnEmptyHistory) {
  const QVariant values[] = {QVariant(5), QVariant(QStringLiteral("nonsense")), QVariant()};
  for (const QVariant& value : values) {
    QSettings().setValue(QStringLiteral("fileHistory"), value);
    // A new history for each value, since the stored list is read on construction.
    FileHistory history;
    EXPECT_TRUE(history.isEmpty());
    EXPECT_FALSE(history.menu()->isEnabled());
  }
}

TEST_F(FileHistoryTest, AddKeepsTenMostRecentWithoutRepeats) {
  const QStringList files = makeFiles(12);
  FileHistory history;
  EXPECT_FALSE(history.menu()->isEnabled());
  for (int i = 0; i < 11; ++i) {
    history.add(QFileInfo(files[i]));
  }
  EXPECT_TRUE(history.menu()->isEnabled());
  QStringList expected;
  // Newest first: eleven files went in, so files[0] has dropped out.
  for (int i = 10; i >= 1; --i) {
    expected << files[i];
  }
  EXPECT_EQ(history.history(), expected);

  history.add(QFileInfo(files[5]));
  EXPECT_EQ(history.history().first(), files[5]);
  EXPECT_EQ(history.history().count(files[5]), 1);
  EXPECT_EQ(history.history().size(), 10);

  QSettings().setValue(QStringLiteral("loadDirectory"), QStringLiteral("/elsewhere"));
  // files[5] is already in front, yet adding it again must still store its folder.
  history.add(QFileInfo(files[5]));
  EXPECT_EQ(QSettings().value(QStringLiteral("loadDirectory")).toString(),
            QFileInfo(files[5]).absolutePath());
}

TEST_F(FileHistoryTest, MenuListsPathsAndEmitsThePickedOne) {
  const QStringList files = makeFiles(2);
  FileHistory history;
  history.add(QFileInfo(files[0]));
  history.add(QFileInfo(files[1]));
  QFile::remove(files[0]); // still listed until the next start
  QSignalSpy picked(&history, &FileHistory::triggered);
  // Emitted by hand in place of opening the menu, so that the entries are up to date when read.
  emit history.menu()->aboutToShow();
  EXPECT_EQ(texts(history.menu()), QStringList({files[1], files[0]}));
  history.menu()->actions()[1]->trigger();
  ASSERT_EQ(picked.count(), 1);
  EXPECT_EQ(picked[0][0].toString(), files[0]);
}

TEST_F(FileHistoryTest, RecentProjectsShowNumberedNamesAndEmitFullPaths) {
  const QStringList files = makeFiles(12);
  FileHistory2 history;
  EXPECT_EQ(history.menu()->title(), QStringLiteral("&Recent Projects"));
  for (int i = 0; i < 12; ++i) {
    history.add(QFileInfo(files[i]));
  }
  // Stored entries beyond ten come from another program version.
  QStringList eleven = history.history();
  // Ten of the twelve files remain, p11 to p2; files[1] makes an eleventh entry, which gets blanks
  // in place of a number key.
  eleven << files[1];
  QSettings().setValue(QStringLiteral("fileHistory"), eleven);

  emit history.menu()->aboutToShow();
  const QStringList shown = texts(history.menu());
  ASSERT_EQ(shown.size(), 11);
  EXPECT_EQ(shown[0], QStringLiteral("&1  p11.xml"));
  EXPECT_EQ(shown[8], QStringLiteral("&9  p3.xml"));
  EXPECT_EQ(shown[9], QStringLiteral("&0  p2.xml"));
  EXPECT_EQ(shown[10], QStringLiteral("    p1.xml"));

  QSignalSpy picked(&history, &FileHistory::triggered);
  // Index 9 is the entry with key 0, p2; its text shows the bare name, but the signal carries the
  // full path.
  history.menu()->actions()[9]->trigger();
  ASSERT_EQ(picked.count(), 1);
  EXPECT_EQ(picked[0][0].toString(), files[2]);
}

TEST_F(FileHistoryTest, SingletonStaysTheSame) {
  EXPECT_EQ(&FileHistory::singleton(), &FileHistory::singleton());
}

} // namespace
