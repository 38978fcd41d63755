#include "tyk/qt/WindowPlace.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace tyk {
namespace qt {

namespace {

// Between the main window's frame and a tool window beside it.
const int Gap = 8;

} // namespace

QRect workArea(const QWidget* inside) {
  const auto* const main = inside ? qobject_cast<const QMainWindow*>(inside->window()) : nullptr;
  const QWidget* const central = main ? main->centralWidget() : nullptr;
  if (!central) {
    return QRect();
  }
  return QRect(central->mapToGlobal(QPoint(0, 0)), central->size());
}

QRect toolWindowPlace(const QRect& work, const QRect& mainFrame, const QSize& frame, const QRect& screen) {
  if (work.isEmpty() || screen.isEmpty()) {
    return QRect(screen.isEmpty() ? QPoint(0, 0) : screen.topLeft(), frame);
  }
  const int top = std::max(work.top(), screen.top());
  QRect place(QPoint(0, top), QSize(frame.width(), std::min(frame.height(), screen.bottom() - top + 1)));
  if (mainFrame.right() + Gap + frame.width() <= screen.right()) {
    place.moveLeft(mainFrame.right() + Gap + 1);
  } else if (mainFrame.left() - Gap - frame.width() >= screen.left()) {
    place.moveRight(mainFrame.left() - Gap - 1);
  } else {
    place.moveRight(std::min(work.right(), screen.right()));
  }
  place.moveLeft(std::max(place.left(), screen.left()));
  return place;
}

void placeToolWindow(QWidget* window, const QWidget* owner) {
  const QRect work = workArea(owner);
  if (!window || work.isEmpty()) {
    return;
  }
  const QScreen* screen = QGuiApplication::screenAt(work.center());
  screen = screen ? screen : QGuiApplication::primaryScreen();
  if (!screen) {
    return;
  }
  // Before its first showing a window has no frame of its own: its size stands for it.
  const QSize frame = window->frameGeometry().size().expandedTo(window->size());
  const QRect place =
      toolWindowPlace(work, owner->window()->frameGeometry(), frame, screen->availableGeometry());
  window->move(place.topLeft());
  if (place.height() < frame.height()) {
    window->resize(window->width(),
                   std::max(window->minimumHeight(), window->height() - (frame.height() - place.height())));
  }
}

} // namespace qt
} // namespace tyk
