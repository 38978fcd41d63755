/*
 * Builds the menu for a row of the curve, or for no point when the row is -1, and triggers its
 * entries against a real Model. init() fills the menu from the state at that moment, so clipboard,
 * help action and curve are set up first. Results are read back as the model's text.
 */
#include "tyk/qt/discreteapproximator/ContextMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

#include "../QtPrinters.h"
#include "CurveTestHelpers.h"
#include "tyk/qt/discreteapproximator/Model.h"

namespace tyk {
namespace qt {
namespace discreteapproximator {
namespace {

using tests::menuTexts;

// Returns null when no entry has exactly this text; callers use the result unchecked, so a renamed
// entry stops the test.
QAction* entry(QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions()) {
    if (action->text() == text) {
      return action;
    }
  }
  return nullptr;
}

TEST(ContextMenuTest, EntriesForAPointAndForNone) {
  Model model;
  QApplication::clipboard()->clear();
  {
    ContextMenu menu(0, &model);
    menu.init();
    // The brackets mark import as disabled, because the clipboard is empty.
    EXPECT_EQ(menuTexts(&menu), QStringList({"Insert point before", "Insert point after", "Remove point", "-",
                                             "[Import from clipboard]", "Export to clipboard"}));
  }
  QApplication::clipboard()->setText(QStringLiteral("1 2"));
  QAction help(QStringLiteral("Help"), nullptr);
  model.setHelpAction(&help);
  model.setData(tests::points({{3, 4}}));
  ContextMenu menu(-1, &model);
  menu.init();
  EXPECT_EQ(menuTexts(&menu), QStringList({"Import from clipboard", "Export to clipboard", "-", "Help"}));
  ContextMenu one(0, &model);
  one.init();
  // With a single point left, removal is offered but disabled.
  EXPECT_FALSE(entry(one, QStringLiteral("Remove point"))->isEnabled());
}

TEST(ContextMenuTest, EntriesActOnTheModel) {
  Model model;
  model.setData(tests::points({{0, 1}}));
  model.insertPointAfter(0);
  ASSERT_EQ(model.rowCount(), 2);

  ContextMenu before(0, &model);
  before.init();
  entry(before, QStringLiteral("Insert point before"))->trigger();
  // The new point continues the first gap to the left: 0 - 25 = -25, with the y of its neighbour.
  EXPECT_EQ(model.toString(), QStringLiteral("-25\t1\n0\t1\n25\t1"));

  ContextMenu after(1, &model);
  after.init();
  entry(after, QStringLiteral("Insert point after"))->trigger();
  // Row 1 is now the point at 0, so the new one lies midway to 25.
  EXPECT_EQ(model.toString(), QStringLiteral("-25\t1\n0\t1\n12.5\t1\n25\t1"));

  ContextMenu remove(0, &model);
  remove.init();
  entry(remove, QStringLiteral("Remove point"))->trigger();
  EXPECT_EQ(model.toString(), QStringLiteral("0\t1\n12.5\t1\n25\t1"));

  ContextMenu exporting(-1, &model);
  exporting.init();
  entry(exporting, QStringLiteral("Export to clipboard"))->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), model.toString());

  QApplication::clipboard()->setText(QStringLiteral("1\t2\r\n3 4\n\n5"));
  ContextMenu importing(-1, &model);
  importing.init();
  entry(importing, QStringLiteral("Import from clipboard"))->trigger();
  // Import replaces the curve, skips the empty line and reads the missing y as 0.
  EXPECT_EQ(model.toString(), QStringLiteral("1\t2\n3\t4\n5\t0"));
}

} // namespace
} // namespace discreteapproximator
} // namespace qt
} // namespace tyk
