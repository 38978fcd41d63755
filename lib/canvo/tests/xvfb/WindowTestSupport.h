#ifndef CANVO_TESTS_XVFB_WINDOWTESTSUPPORT_H
#define CANVO_TESTS_XVFB_WINDOWTESTSUPPORT_H

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "../sdf/unitdialog/Pixels.h"
#include "canvo/project/Device.h"
#include "canvo/project/DialogWrapper.h"

namespace xvfbtest {

/// The colours of a picture, sampled at every second pixel: a window that drew its controls
/// shows many, an empty one few.
inline int colourCount(const QImage& image) {
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); y += 2) {
    for (int x = 0; x < image.width(); x += 2) {
      colours.insert(image.pixel(x, y));
    }
  }
  return colours.size();
}

/// The window as the X server shows it, saved as the PNG file and checked for drawn controls and
/// text.
inline void saveWindowPicture(QWidget* window, const QString& file) {
  window->repaint();
  QApplication::processEvents();
  const QImage picture = window->screen()->grabWindow(window->winId()).toImage();
  ASSERT_FALSE(picture.isNull()) << file.toStdString();
  EXPECT_GT(colourCount(picture), 8) << file.toStdString() << ": the controls are drawn";
  EXPECT_GT(unitdialogtest::darkPixels(picture), 50) << file.toStdString() << ": texts are drawn";
  EXPECT_TRUE(picture.save(file)) << file.toStdString();
}

/// Shows the window at the place on the X server and waits until it is exposed, raised and, as far
/// as the X server lets it without a window manager, active (keys go to the widgets themselves).
inline void showWindow(QWidget* window, const QPoint& place) {
  window->move(place);
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window, 5000));
  window->raise();
  window->activateWindow();
  // Generous: on a busy machine the activation comes long after the exposure.
  static_cast<void>(QTest::qWaitForWindowActive(window, 20000));
}

/// The device's dialog as the editor makes it, its window shown on the X server; null, with a test
/// failure, when the editor makes none.
inline QWidget* showDeviceDialog(const canvo::project::DevicePtr& device) {
  auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(device->widget("dialog", true));
  EXPECT_TRUE(wrapper);
  if (!wrapper) {
    return nullptr;
  }
  showWindow(wrapper->window(), QPoint(20, 40));
  return wrapper->deviceDialog();
}

/// Clicks the middle of the named push button of the window, which must be there and enabled.
inline void clickButton(QWidget* window, const char* name) {
  auto* const button = window->findChild<QPushButton*>(name);
  ASSERT_TRUE(button && button->isEnabled()) << name;
  QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

/// Types the text into the line as a person does: a click into it, all it held selected, the
/// keys, and Return when `confirm`.
inline void typeInto(QLineEdit* line, const QString& text, bool confirm) {
  ASSERT_TRUE(line);
  QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, line->rect().center());
  line->setFocus();
  QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(line, text);
  if (confirm) {
    QTest::keyClick(line, Qt::Key_Return);
  }
  QApplication::processEvents();
}

} // namespace xvfbtest

#endif
