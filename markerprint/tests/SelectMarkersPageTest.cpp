// The selection page in the wizard: the 1024 entries, adding in ascending order with the added
// entries disabled, removing and Clear, Next only with a selection, and saving through the folder
// seam: the folder remembered, a cancel forgetting it, replaced files, odd folder names, and files
// that cannot be written reported while the page stays.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "FinishPage.h"
#include "MainWindow.h"
#include "SelectMarkersPage.h"

namespace {

using namespace markerprint;

// Runs each test against a real, shown wizard whose two dialogs are replaced by lambdas. A test
// sets answer, calls next() and then reads what the page asked for in captions and starts, and
// which ids it reported in failed.
class SelectMarkersPageTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is held outside the wizard and outlives a test, so one left by an earlier test
    // would change the first start folder seen here.
    saveDirName().clear();
    setFolderProvider([this](QWidget*, const QString& caption, const QString& start) {
      captions << caption;
      starts << start;
      // Read at the time of the call, so a test can set answer after SetUp; left empty, it plays
      // the user cancelling.
      return answer;
    });
    setFailureReporter([this](QWidget*, const QString&, const QList<int>& ids) { failed << ids; });
    window.reset(new MainWindow);
    window->show();
    // A failure here keeps the test body from running, so page is not used while still null.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    page = window->selectPage();
  }
  void TearDown() override {
    // The window goes first, while the replacements are still in place; then the lambdas are
    // dropped, as they hold a pointer to this fixture, which is about to be destroyed.
    window.reset();
    setFolderProvider({});
    setFailureReporter({});
  }
  void select(QListWidget* list, std::initializer_list<int> rows) {
    // setSelected adds to a selection, so the old one is cleared to leave exactly the given rows.
    list->clearSelection();
    for (int row : rows) {
      list->item(row)->setSelected(true);
    }
  }
  void add(std::initializer_list<int> ids) {
    // In the available list the row equals the id, so ids can be passed as rows.
    select(page->availableList(), ids);
    // A real click has no effect on a disabled button, so this also depends on the selection
    // having enabled it.
    QTest::mouseClick(page->addButton(), Qt::LeftButton);
  }
  bool nextEnabled() const { return window->button(QWizard::NextButton)->isEnabled(); }

  std::unique_ptr<MainWindow> window;
  // Belongs to the wizard and dangles once window is reset.
  SelectMarkersPage* page = nullptr;
  QString answer;
  QStringList captions, starts;
  QList<QList<int>> failed;
  QTemporaryDir folder;
};

TEST_F(SelectMarkersPageTest, TheAvailableListHoldsEveryMarker) {
  EXPECT_EQ("Marker selection", page->title());
  EXPECT_EQ("Print marker IDs. Prefix:", page->printIds()->text());
  EXPECT_FALSE(page->printIds()->isChecked());
  EXPECT_FALSE(page->prefix()->isEnabled());
  page->printIds()->setChecked(true);
  EXPECT_TRUE(page->prefix()->isEnabled());
  page->printIds()->setChecked(false);
  EXPECT_FALSE(page->prefix()->isEnabled());

  QListWidget* const available = page->availableList();
  ASSERT_EQ(1024, available->count());
  for (int row : {0, 1, 512, 1023}) {
    QListWidgetItem* const item = available->item(row);
    EXPECT_EQ(QString::number(row), item->text());
    EXPECT_EQ(row, item->data(256).toInt());
    EXPECT_FALSE(item->icon().isNull());
    EXPECT_EQ(QSize(28, 28), item->icon().availableSizes().value(0));
  }
  EXPECT_EQ(QListView::IconMode, available->viewMode());
  EXPECT_EQ(QAbstractItemView::ExtendedSelection, available->selectionMode());
  EXPECT_EQ(QAbstractItemView::NoDragDrop, available->dragDropMode());
  EXPECT_EQ(0, page->selectedList()->count());
  // Waits up to two seconds for the button to settle instead of reading its state once.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !nextEnabled(); }, 2000)) << "Next waits for a selection";
}

TEST_F(SelectMarkersPageTest, AddingKeepsAscendingOrderAndDisablesTheAvailableEntries) {
  EXPECT_FALSE(page->addButton()->isEnabled());
  add({7});
  // Two ids on either side of the 7 already there: the new ones have to be sorted in around it,
  // not appended.
  add({12, 3});
  EXPECT_EQ(QList<int>({3, 7, 12}), page->selectedIds());
  for (int id : {3, 7, 12}) {
    EXPECT_FALSE(page->availableList()->item(id)->flags() & Qt::ItemIsEnabled) << id;
  }
  EXPECT_TRUE(nextEnabled());
  // A disabled entry cannot be selected, so it is not added twice.
  page->availableList()->clearSelection();
  page->availableList()->setCurrentRow(7, QItemSelectionModel::Select);
  EXPECT_TRUE(page->availableList()->selectedItems().isEmpty());
  EXPECT_FALSE(page->addButton()->isEnabled());

  // Removing enables the entry again.
  EXPECT_FALSE(page->removeButton()->isEnabled());
  // Rows of the selected list are positions, not ids: row 1 of 3, 7, 12 is marker 7.
  select(page->selectedList(), {1});
  EXPECT_TRUE(page->removeButton()->isEnabled());
  QTest::mouseClick(page->removeButton(), Qt::LeftButton);
  EXPECT_EQ(QList<int>({3, 12}), page->selectedIds());
  EXPECT_TRUE(page->availableList()->item(7)->flags() & Qt::ItemIsEnabled);
  select(page->availableList(), {7});
  EXPECT_EQ(1, page->availableList()->selectedItems().size());

  // Clear empties the list and the buttons and Next follow.
  select(page->selectedList(), {0});
  // An entry was selected just before, so Remove is enabled and Clear has to disable it again.
  QTest::mouseClick(page->clearButton(), Qt::LeftButton);
  EXPECT_EQ(0, page->selectedList()->count());
  EXPECT_FALSE(page->removeButton()->isEnabled());
  EXPECT_FALSE(nextEnabled());
  for (int id : {3, 12}) {
    EXPECT_TRUE(page->availableList()->item(id)->flags() & Qt::ItemIsEnabled) << id;
  }
}

TEST_F(SelectMarkersPageTest, NextWritesTheChosenMarkersIntoTheChosenFolder) {
  add({7, 3, 12});
  page->printIds()->setChecked(true);
  page->prefix()->setText("M");
  {
    // The inner scope closes the file before the page writes to the same name. Its content is no
    // image, so a readable 7.png afterwards must be a new one.
    QFile old(folder.filePath("7.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a picture");
  }
  answer = folder.path();
  window->next();
  EXPECT_EQ(QStringList({"Save markers"}), captions);
  EXPECT_EQ(QStringList({QDir::homePath()}), starts) << "the home folder at first";
  EXPECT_EQ(MainWindow::FinishPageId, window->currentId());
  for (int id : {3, 7, 12}) {
    const QImage image(folder.filePath(QString("%1.png").arg(id)));
    // With the ids printed a page is 236 high instead of 210. An image that fails to load has size
    // 0 x 0 and fails here too.
    EXPECT_EQ(QSize(210, 236), image.size()) << id << " (7.png replaced)";
  }
  EXPECT_EQ(3u, QDir(folder.path()).entryList(QDir::Files).size());
  EXPECT_EQ(folder.path(), saveDirName());
}

TEST_F(SelectMarkersPageTest, ACancelledFolderDialogStaysAndForgetsTheFolder) {
  add({5});
  // Written through the returned reference, this stands in for an earlier save.
  saveDirName() = folder.path();
  answer.clear();
  window->next();
  EXPECT_EQ(MainWindow::SelectPageId, window->currentId());
  EXPECT_EQ(QStringList({folder.path()}), starts) << "the last folder first";
  EXPECT_TRUE(saveDirName().isEmpty());
  window->next();
  // value(1) gives an empty string if the folder was not asked for a second time, so the check
  // fails instead of reading past the end.
  EXPECT_EQ(QDir::homePath(), starts.value(1)) << "forgotten: the home folder again";
}

TEST_F(SelectMarkersPageTest, FilesThatCannotBeWrittenAreReportedAndThePageStays) {
  add({3, 7, 12});
  // A file cannot be opened for writing where a folder has its name, so just this one of the three
  // ids fails.
  ASSERT_TRUE(QDir(folder.path()).mkdir("7.png")) << "a folder stands in the way of 7.png";
  answer = folder.path();
  window->next();
  EXPECT_EQ(MainWindow::SelectPageId, window->currentId());
  ASSERT_EQ(1, failed.size());
  EXPECT_EQ(QList<int>({7}), failed[0]);
  // The ids before and after the failing one are both on disk, so one failure does not stop the
  // rest.
  EXPECT_TRUE(QFile::exists(folder.filePath("3.png")));
  EXPECT_TRUE(QFile::exists(folder.filePath("12.png")));

  // Odd folder names: written, or reported as failed.
  for (const QString& name :
       {QString("with blanks"), QString::fromUtf8("\xc3\xa4\xc3\xb6\xc3\xbc"), QString(4000, QChar('d'))}) {
    // Cleared for each name, so failed[0] below can only come from this round.
    failed.clear();
    const QString target = folder.filePath(name);
    // The result is left unchecked on purpose of the loop: a name of 4000 characters is over the
    // usual file system limit of 255, so that folder does not come into being and all three ids
    // should be reported.
    QDir().mkpath(target);
    answer = target;
    window->next();
    const bool written = QFile::exists(target + "/3.png");
    EXPECT_TRUE(written || (!failed.isEmpty() && failed[0] == QList<int>({3, 7, 12})))
        << name.left(20).toStdString();
    if (written) {
      EXPECT_EQ(MainWindow::FinishPageId, window->currentId());
      // After a successful save the wizard stands on the finish page; the next round's next() has
      // to start from the selection page again.
      window->back();
    }
  }
}

} // namespace
