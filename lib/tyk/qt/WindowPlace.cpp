#include "tyk/qt/WindowPlace.h"

#include <algorithm>

#include <QGraphicsView>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace tyk {
namespace qt {

namespace {

// Between the main window's frame and a tool window beside it.
const int Gap = 8;
// The smallest tool window placed over the drawing area where the drawing area has room for it:
// room for the World window's line of position, heading and world name.
const QSize MinimumCorner(420, 320);

} // namespace

QRect workArea(const QWidget* inside) {
  const auto* const main = inside ? qobject_cast<const QMainWindow*>(inside->window()) : nullptr;
  const QWidget* const central = main ? main->centralWidget() : nullptr;
  if (!central) {
    return QRect();
  }
  return QRect(central->mapToGlobal(QPoint(0, 0)), central->size());
}

QRect drawingArea(const QWidget* inside) {
  const QRect work = workArea(inside);
  if (work.isEmpty()) {
    return work;
  }
  const auto* const central = static_cast<const QMainWindow*>(inside->window())->centralWidget();
  QRect largest;
  for (const QGraphicsView* view : central->findChildren<QGraphicsView*>()) {
    const QRect shown = QRect(view->mapToGlobal(QPoint(0, 0)), view->size()).intersected(work);
    if (view->isVisible() && shown.width() * shown.height() > largest.width() * largest.height()) {
      largest = shown;
    }
  }
  return largest.isEmpty() ? work : largest;
}

QRect toolWindowPlace(const QRect& work, const QRect& drawing, const QRect& mainFrame, const QSize& frame,
                      const QRect& screen) {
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
    // Over the drawing area's corner away from the library and the tool bars, inside it, so that
    // the tables and buttons beside it stay free.
    QRect inside = (drawing.isEmpty() ? work : drawing).intersected(screen);
    inside.setTop(std::max(inside.top(), top));
    inside.adjust(Gap, Gap, -Gap, -Gap);
    // A corner of it: at most half of it each way (but not smaller than a usable window), so that
    // most of the drawing stays in sight.
    const QSize corner = (inside.size() / 2).expandedTo(MinimumCorner).boundedTo(inside.size());
    place.setSize(frame.boundedTo(corner.expandedTo(QSize(1, 1))));
    place.moveBottomRight(inside.bottomRight());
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
  const QRect place = toolWindowPlace(work, drawingArea(owner), owner->window()->frameGeometry(), frame,
                                      screen->availableGeometry());
  window->move(place.topLeft());
  if (place.size() != frame) {
    // The place is for the frame: the window inside it loses what the place lacks.
    window->resize(std::max(window->minimumWidth(), window->width() - (frame.width() - place.width())),
                   std::max(window->minimumHeight(), window->height() - (frame.height() - place.height())));
  }
}

} // namespace qt
} // namespace tyk
