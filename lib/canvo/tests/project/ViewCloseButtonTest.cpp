/*
 * Checks the close button of the tabs without a view around it: its look and shortcut, the icon
 * swapped by enter and leave events sent by hand, and the click its shortcut sets off in an active
 * window.
 */
#include <QApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "canvo/project/ViewCloseButton.h"

namespace {

QImage picture(const QPushButton& button) { return button.icon().pixmap(16, 16).toImage(); }

TEST(ViewCloseButtonTest, SwapsItsPictureUnderTheMouseAndAnswersCtrlShiftW) {
  QWidget window;
  auto* const button = new canvo::project::ViewCloseButton(&window);
  EXPECT_TRUE(button->isFlat());
  EXPECT_EQ("Close tab (Ctrl+Shift+W)", button->toolTip().toStdString());
  EXPECT_EQ(QKeySequence(QStringLiteral("Ctrl+Shift+W")), button->shortcut());
  const QImage normal = QPixmap(QStringLiteral(":/canvo_lib/icons/close.png")).toImage();
  const QImage hover = QPixmap(QStringLiteral(":/canvo_lib/icons/close_mouseover.png")).toImage();
  ASSERT_FALSE(normal.isNull());
  // With equal pictures the hover comparison below could not show a swap.
  ASSERT_NE(normal, hover);
  const QImage start = picture(*button);

  QEvent enter(QEvent::Enter);
  QApplication::sendEvent(button, &enter);
  const QImage over = picture(*button);
  EXPECT_NE(start, over) << "the hover picture while the mouse is over it";
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_EQ(start, picture(*button)) << "the normal picture again";

  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QSignalSpy clicked(button, &QPushButton::clicked);
  QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
  // The animated click emits its signal with a delay, so wait() runs the event loop unless the
  // signal has already come. The count afterwards rules out a second click.
  EXPECT_TRUE(clicked.count() == 1 || clicked.wait(5000)) << "the shortcut animates a click";
  EXPECT_EQ(1, clicked.count());
}

} // namespace
