#ifndef CANVO_TESTS_XVFB_XDOTOOL_H
#define CANVO_TESTS_XVFB_XDOTOOL_H

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QProcess>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace xvfbtest {

/// Runs xdotool with the arguments on the test's X server: real pointer moves, clicks and keys.
inline void xdotool(const QStringList& arguments) {
  QProcess process;
  process.start("xdotool", arguments);
  const bool finished = process.waitForFinished(5000);
  if (!finished) {
    process.kill();
    process.waitForFinished(1000);
  }
  ASSERT_TRUE(finished) << "xdotool " << arguments.join(' ').toStdString();
  ASSERT_EQ(0, process.exitCode()) << process.readAllStandardError().toStdString();
}

/// The entries of the menu that a real right click on the widget's point opens ("-" for a
/// separator; empty without a menu); the entry `choose` is clicked, as a person chooses it.
inline QStringList rightClickMenu(QWidget* widget, const QPoint& at, const QString& choose = QString()) {
  QStringList texts;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) {
      return;
    }
    poll.stop();
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
      texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
      if (!choose.isEmpty() && action->text() == choose) {
        chosen = action;
      }
    }
    if (chosen) {
      // The X server's pointer moved onto the entry and clicked, as a person chooses it: a menu
      // that opened under the pointer takes no synthetic click before the pointer has moved.
      const QPoint entry = menu->mapToGlobal(menu->actionGeometry(chosen).center());
      xdotool({"mousemove", QString::number(entry.x()), QString::number(entry.y()), "click", "1"});
    } else {
      menu->close();
    }
  });
  poll.start();
  // The X server's pointer, so that the window turns the click into a context menu event as it
  // does for a person.
  const QPoint point = widget->mapToGlobal(at);
  xdotool({"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "3"});
  static_cast<void>(QTest::qWaitFor([&] { return !poll.isActive(); }, 1000));
  poll.stop();
  return texts;
}

} // namespace xvfbtest

#endif
