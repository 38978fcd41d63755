/*
 * Drives the option dialog mostly as a user would, with clicks on its buttons and its tree, and
 * then checks which pages were asked to finish, what was stored under the gui_option keys of
 * QSettings and whether the dialog object is gone. Pages append their titles to a list held by the
 * fixture, so order and repetition are compared in one go. The dialog is destroyed by a deferred
 * delete, so the tests deliver that event by hand before they expect the guard to be null or open
 * another dialog. What one dialog stores on closing is what the next one reads.
 */
#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "TemporarySettings.h"
#include "tyk/qt/gui/option/Dialog.h"
#include "tyk/qt/gui/option/Page.h"
#include "tyk/qt/gui/option/Tree.h"

using namespace tyk::qt::gui::option;

namespace {

// A page that records the order in which pages were asked to finish.
class RecordingPage : public Page {
public:
  // The list is borrowed and has to outlive the page; the window title doubles as the entry that
  // finish() writes.
  RecordingPage(const QString& title, QStringList* calls, bool accepts = true)
      : _calls(calls), _accepts(accepts) {
    setWindowTitle(title);
  }
  // Records the call before answering, so a page that refuses still shows up in the list.
  bool finish() override {
    *_calls << windowTitle();
    return _accepts;
  }
  void setAccepts(bool accepts) { _accepts = accepts; }

private:
  QStringList* _calls;
  bool _accepts;
};

class DialogTest : public ::testing::Test {
protected:
  // The dialog deletes itself when closed; the guard tells whether it did.
  QPointer<Dialog> open(QWidget* parent = nullptr, QAction* action = nullptr) {
    QPointer<Dialog> dialog = new Dialog(parent, action);
    return dialog;
  }
  // A null receiver means every object with a pending delete. Without this call the dialogs would
  // linger, since the test bodies return to no event loop.
  static void deliverDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  tyk::qt::tests::TemporarySettings _settings;
  QStringList _calls;
};

// The second page sits in a folder between two top-level pages, so first, second, third is both
// the order of adding and a top-down walk of the tree.
TEST_F(DialogTest, PagesFinishInOrderAndTheFirstRefusalKeepsItOpen) {
  QPointer<Dialog> dialog = open();
  auto* first = new RecordingPage("first", &_calls);
  auto* second = new RecordingPage("second", &_calls, false);
  auto* third = new RecordingPage("third", &_calls);
  dialog->addPage(first);
  TreeItem* folder = dialog->addDir("Folder", "More");
  dialog->addPage(second, folder);
  dialog->addPage(third);
  dialog->show();

  QTest::mouseClick(dialog->buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  // The refusal of the second page ends the round, so the third is not asked.
  EXPECT_EQ(_calls, QStringList({"first", "second"}));
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(QSettings().contains(QStringLiteral("gui_option/size")));

  second->setAccepts(true);
  QTest::mouseClick(dialog->buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  // The list is not cleared between the clicks: two entries come from the refused round and three
  // from the next, which starts again at the first page.
  EXPECT_EQ(_calls, QStringList({"first", "second", "first", "second", "third"}));
  // Closing has only scheduled the delete, so the result must be read before deliverDeletes()
  // makes the guard null.
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(QSettings().contains(QStringLiteral("gui_option/size")));
  deliverDeletes();
  EXPECT_TRUE(dialog.isNull());
}

TEST_F(DialogTest, CancelNeverFinishesAndStoresTheGeometry) {
  QAction action(QStringLiteral("Options"), nullptr);
  QPointer<Dialog> dialog = open(nullptr, &action);
  dialog->addPage(new RecordingPage("only", &_calls));
  // The action is already disabled before show(), so it cannot open a second dialog in between.
  EXPECT_FALSE(action.isEnabled());
  dialog->show();
  dialog->resize(520, 380);
  dialog->splitter()->setSizes({290, 210});
  // Read back instead of assuming 290, because QSplitter fits the requested sizes to the real
  // width and to the minimum sizes of its children.
  const int left = dialog->splitter()->sizes()[0];
  QTest::mouseClick(dialog->buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  EXPECT_TRUE(_calls.isEmpty());
  EXPECT_TRUE(action.isEnabled());
  EXPECT_EQ(QSettings().value(QStringLiteral("gui_option/size")).toSize(), QSize(520, 380));
  const QVariantList split = QSettings().value(QStringLiteral("gui_option/splitter")).toList();
  ASSERT_EQ(split.size(), 2);
  EXPECT_EQ(split[0].toInt(), left);
  deliverDeletes();

  // The next dialog opens as the last one was left.
  QPointer<Dialog> next = open();
  next->show();
  EXPECT_EQ(next->size(), QSize(520, 380));
  EXPECT_EQ(next->splitter()->sizes()[0], left);
  next->reject();
  deliverDeletes();
}

TEST_F(DialogTest, DefaultsAndCorruptSettings) {
  struct Case {
    QVariant size, pos, splitter;
  };
  // The first row stores nothing. The last three hold a usable size and position, so only the
  // splitter entry is at stake; -400 and 900 add up to a plausible 500, which a check of the sum
  // alone would let through.
  const Case cases[] = {
      {QVariant(), QVariant(), QVariant()},
      {QSize(-5, 10), QStringLiteral("abc"), QVariantList()},
      {QStringLiteral("400x300"), 12, QStringLiteral("abc")},
      {QSize(0, 0), QStringLiteral("1,2"), QVariantList({-1, 250})},
      {QSize(400, 300), QPoint(200, 200), QVariantList({QStringLiteral("x"), 3})},
      {QSize(400, 300), QPoint(200, 200), QVariantList({0, 0})},
      {QSize(400, 300), QPoint(200, 200), QVariantList({-400, 900})},
  };
  // The split a dialog shows for the stored default 150, 250, which the tree's minimum width bends.
  QList<int> reference;
  {
    QSettings().setValue(QStringLiteral("gui_option/splitter"), QVariantList({150, 250}));
    QPointer<Dialog> dialog = open();
    dialog->show();
    reference = dialog->splitter()->sizes();
    dialog->reject();
    deliverDeletes();
  }
  for (const Case& c : cases) {
    QSettings settings;
    // Removing the group drops every key below it, including what the previous dialog stored when
    // it was rejected.
    settings.remove(QStringLiteral("gui_option"));
    // An invalid size marks the row that tests a start without any stored keys.
    if (c.size.isValid()) {
      settings.setValue(QStringLiteral("gui_option/size"), c.size);
      settings.setValue(QStringLiteral("gui_option/pos"), c.pos);
      settings.setValue(QStringLiteral("gui_option/splitter"), c.splitter);
    }
    settings.sync();
    QPointer<Dialog> dialog = open();
    dialog->show();
    EXPECT_EQ(dialog->size(), QSize(400, 300));
    EXPECT_EQ(dialog->pos(), QPoint(200, 200));
    EXPECT_EQ(dialog->splitter()->sizes(), reference);
    dialog->reject();
    deliverDeletes();
  }
}

TEST_F(DialogTest, ClosingTheParentCancelsAndReenablesTheAction) {
  QMainWindow parent;
  QAction action(QStringLiteral("Options"), nullptr);
  parent.show();
  QPointer<Dialog> dialog = open(&parent, &action);
  dialog->addPage(new RecordingPage("only", &_calls));
  dialog->show();
  EXPECT_FALSE(action.isEnabled());
  EXPECT_TRUE(parent.close());
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(action.isEnabled());
  EXPECT_TRUE(_calls.isEmpty());
  // Delivered while the parent is still alive, so a null guard shows that the dialog deleted
  // itself and did not merely go down with its parent.
  deliverDeletes();
  EXPECT_TRUE(dialog.isNull());
}

TEST_F(DialogTest, ClicksShowPagesAndFoldersChangeNothing) {
  QPointer<Dialog> dialog = open();
  auto* first = new RecordingPage("first", &_calls);
  auto* second = new RecordingPage("second", &_calls);
  TreeItem* folder = dialog->addDir("Folder", "Robot");
  dialog->addPage(first, folder);
  dialog->addPage(second);
  dialog->show();
  QTreeView* view = dialog->treeView();
  // Fixes the visible lines as folder, first, second: the second page is top-level row 1 but the
  // third line on screen.
  view->expandAll();
  // Row 0 is a folder, so the initial selection has to descend to the first real page.
  EXPECT_EQ(view->currentIndex(), dialog->tree()->firstPage());
  EXPECT_EQ(dialog->pages()->currentWidget(), first);

  const QModelIndex secondIndex = dialog->tree()->index(1, 0);
  // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the view
  // itself.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(secondIndex).center());
  EXPECT_EQ(dialog->pages()->currentWidget(), second);
  const QModelIndex folderIndex = dialog->tree()->index(0, 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(folderIndex).center());
  EXPECT_EQ(dialog->pages()->currentWidget(), second);

  // Saving a pixmap does not create directories, so the target has to exist first.
  QDir().mkpath(QStringLiteral(TYK_QT_TEST_ARTEFACTS));
  EXPECT_TRUE(dialog->grab().save(QStringLiteral(TYK_QT_TEST_ARTEFACTS "/option_dialog.png")));
  dialog->reject();
  deliverDeletes();
}

TEST_F(DialogTest, WithoutPagesOkStoresAndCloses) {
  QPointer<Dialog> dialog = open();
  dialog->show();
  EXPECT_FALSE(dialog->tree()->firstPage().isValid());
  EXPECT_EQ(dialog->tree()->rowCount(), 0);
  // With no page to refuse, accepting goes straight on to storing the geometry and closing.
  dialog->accept();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(QSettings().contains(QStringLiteral("gui_option/pos")));
  deliverDeletes();
  EXPECT_TRUE(dialog.isNull());
}

} // namespace
