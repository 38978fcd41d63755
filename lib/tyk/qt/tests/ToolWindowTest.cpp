// A tool window of the main window, on the offscreen platform: it becomes the main window's child
// window, transient for it; while it has the focus the main window's shortcuts work in it (those of
// its menus and of its shown tool bars), but not its editing keys, nor those of a hidden tool bar.
#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include "tyk/qt/ToolWindow.h"

namespace {

struct Key {
  const char* name;
  QKeySequence key;
  const char* action; ///< the main window's action of that key
  bool works;         ///< in the tool window
};

void PrintTo(const Key& key, std::ostream* out) { *out << key.name; }

class ToolWindowTest : public ::testing::TestWithParam<Key> {
protected:
  void SetUp() override {
    main.setObjectName(QStringLiteral("MainWindow"));
    QMenu* const file = main.menuBar()->addMenu(QStringLiteral("File"));
    QMenu* const edit = main.menuBar()->addMenu(QStringLiteral("Edit"));
    add(file, "save", QKeySequence::Save);
    add(edit, "copy", QKeySequence::Copy);
    add(edit, "undo", QKeySequence::Undo);
    QToolBar* const shown = main.addToolBar(QStringLiteral("run"));
    add(shown, "start", QKeySequence(Qt::Key_F5));
    QToolBar* const hidden = main.addToolBar(QStringLiteral("other project"));
    add(hidden, "other start", QKeySequence(Qt::Key_F6));
    hidden->hide();
    main.setCentralWidget(new QWidget);
    main.resize(600, 400);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    tool = new QWidget;
    auto* const layout = new QVBoxLayout(tool);
    field = new QLineEdit(QStringLiteral("text"));
    layout->addWidget(field);
    tyk::qt::ownToolWindow(tool, main.centralWidget());
    tool->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tool));
  }

  void add(QWidget* to, const char* name, const QKeySequence& key) {
    auto* const action = new QAction(QString::fromLatin1(name), &main);
    action->setShortcut(key);
    to->addAction(action);
    actions[name] = action;
  }

  QMainWindow main;
  QWidget* tool = nullptr;
  QLineEdit* field = nullptr;
  std::map<std::string, QAction*> actions;
};

TEST_P(ToolWindowTest, TheMainWindowsShortcutsWorkInItsToolWindowButNotItsEditingKeys) {
  EXPECT_EQ(tool->parentWidget(), &main);
  EXPECT_TRUE(tool->isWindow());
  ASSERT_TRUE(tool->windowHandle());
  EXPECT_EQ(tool->windowHandle()->transientParent(), main.windowHandle());

  tool->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(tool));
  // The focus on the window itself, not in its text field, which takes the editing keys anyway.
  tool->setFocus();
  QSignalSpy triggered(actions.at(GetParam().action), &QAction::triggered);
  QTest::keySequence(tool, GetParam().key);
  EXPECT_EQ(triggered.count(), GetParam().works ? 1 : 0);
  EXPECT_TRUE(tool->isActiveWindow()) << "the keys leave the tool window active";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ToolWindowTest,
    ::testing::Values(Key{"SaveOfTheMenu", QKeySequence::Save, "save", true},
                      Key{"StartOfAShownToolBar", QKeySequence(Qt::Key_F5), "start", true},
                      Key{"StartOfAHiddenToolBar", QKeySequence(Qt::Key_F6), "other start", false},
                      Key{"Copy", QKeySequence::Copy, "copy", false},
                      Key{"Undo", QKeySequence::Undo, "undo", false}),
    [](const ::testing::TestParamInfo<Key>& info) { return std::string(info.param.name); });

} // namespace
