/*
 * Opens the context menu of a line edit and compares its entries with and without a help action.
 * The menu is read by a timer callback while it is open, then closed so that the test can go on.
 */
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include "tyk/qt/gui/widgets/LineEditWithHelp.h"

using tyk::qt::gui::widgets::LineEditWithHelp;

namespace {

// Opens the context menu and returns the texts of its actions ("-" for a separator).
QStringList contextMenuOf(LineEditWithHelp& edit) {
  QStringList entries;
  // Queued before the event is sent, because the helper relies on the menu running its own event
  // loop inside sendEvent. The callback fires there, while the captured locals are still alive.
  QTimer::singleShot(0, [&]() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) {
      return;
    }
    for (QAction* action : menu->actions()) {
      entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&edit, &event);
  return entries;
}

TEST(LineEditWithHelpTest, HelpActionEndsTheContextMenu) {
  QAction help(QStringLiteral("Help on this field"), nullptr);
  LineEditWithHelp edit(&help);
  edit.show();
  const QStringList withHelp = contextMenuOf(edit);
  ASSERT_GE(withHelp.size(), 3);
  EXPECT_EQ(withHelp.last().toStdString(), "Help on this field");
  EXPECT_EQ(withHelp.at(withHelp.size() - 2).toStdString(), "-");
  edit.setHelpAction(nullptr);
  const QStringList without = contextMenuOf(edit);
  ASSERT_FALSE(without.isEmpty());
  EXPECT_FALSE(without.contains(QStringLiteral("Help on this field")));
  // The help action accounts for two entries, itself and the separator before it, and both must
  // go.
  EXPECT_EQ(without.size(), withHelp.size() - 2);
}

} // namespace
