// The finish page: its texts, only Next and Finish from then on, "Generate more markers" leading
// back to the selection page with both lists as they were and nothing saved until Next there,
// and Finish ending the wizard.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "FinishPage.h"
#include "MainWindow.h"
#include "SelectMarkersPage.h"

namespace {

using namespace markerprint;

/// The button row offers no Back and no Cancel, only Next or Finish (the wizard shows whichever
/// the page allows).
bool onlyNextAndFinish(QWizard& window) {
  return (window.button(QWizard::NextButton)->isVisible() ||
          window.button(QWizard::FinishButton)->isVisible()) &&
         !window.button(QWizard::BackButton)->isVisible() &&
         !window.button(QWizard::CancelButton)->isVisible();
}

TEST(FinishPageTest, MoreMarkersGoBackAndFinishEnds) {
  QTemporaryDir folder;
  saveDirName().clear();
  int asked = 0;
  setFolderProvider([&](QWidget*, const QString&, const QString&) {
    ++asked;
    return folder.path();
  });
  MainWindow window;
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  SelectMarkersPage* const select = window.selectPage();
  select->availableList()->item(9)->setSelected(true);
  select->on_addMarker_clicked();
  window.next();
  ASSERT_EQ(MainWindow::FinishPageId, window.currentId());
  FinishPage* const finish = window.finishPage();
  EXPECT_EQ("Finished", finish->title());
  EXPECT_EQ(QString("Your markers have been save in %1.").arg(folder.path()), finish->subTitle());
  EXPECT_EQ("Generate more markers", finish->printMore()->text());
  EXPECT_FALSE(finish->printMore()->isChecked());
  EXPECT_TRUE(onlyNextAndFinish(window));
  EXPECT_TRUE(finish->isFinalPage());
  EXPECT_EQ(-1, finish->nextId());

  // More markers: Next returns to the selection page, lists as they were; nothing is saved there.
  QFile::remove(folder.filePath("9.png"));
  finish->printMore()->setChecked(true);
  EXPECT_FALSE(finish->isFinalPage());
  EXPECT_EQ(MainWindow::SelectPageId, finish->nextId());
  window.next();
  EXPECT_EQ(MainWindow::SelectPageId, window.currentId());
  EXPECT_EQ(QList<int>({9}), select->selectedIds());
  EXPECT_FALSE(select->availableList()->item(9)->flags() & Qt::ItemIsEnabled);
  EXPECT_FALSE(QFile::exists(folder.filePath("9.png")));
  EXPECT_EQ(1, asked);
  EXPECT_TRUE(onlyNextAndFinish(window));

  // Next there saves again (starting at the last folder), and the box keeps its state.
  window.next();
  EXPECT_EQ(2, asked);
  EXPECT_TRUE(QFile::exists(folder.filePath("9.png")));
  ASSERT_EQ(MainWindow::FinishPageId, window.currentId());
  EXPECT_TRUE(finish->printMore()->isChecked());

  // Unchecked, Finish ends the wizard.
  finish->printMore()->setChecked(false);
  QSignalSpy finished(&window, &QWizard::finished);
  QTest::mouseClick(window.button(QWizard::FinishButton), Qt::LeftButton);
  EXPECT_EQ(1, finished.count());
  EXPECT_EQ(QDialog::Accepted, window.result());
  setFolderProvider({});
}

} // namespace
