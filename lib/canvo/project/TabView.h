#ifndef CANVO_PROJECT_TABVIEW_H
#define CANVO_PROJECT_TABVIEW_H

#include <QMainWindow>

class QGraphicsView;

namespace canvo {
namespace project {

class View;

/// The common base of the project view's tabs, through which the view forwards zoom, fit and the
/// magnifier and asks whether a tab is the one the user works in.
class TabView : public QMainWindow {
  Q_OBJECT
public:
  explicit TabView(View* view);

  View* view() const { return _view; }

public slots:
  /// Whether this tab is the current tab of its view and its project the active project.
  virtual bool isActive() const = 0;
  virtual void setMagnifierEnabled(bool enabled) = 0;
  virtual void zoomIn() = 0;
  virtual void zoomOut() = 0;
  virtual void fit() {}

protected:
  /// Gives the graphics view's viewport the magnifier cursor, or takes it away.
  static void applyMagnifier(QGraphicsView* graphicsView, bool enabled);
  /// Enables or disables the shared commands that change or select the program: both pastes, cut,
  /// copy, delete, delete whole branch, select all and clear selection.
  static void setEditActionsEnabled(bool enabled);

private:
  View* _view;
};

} // namespace project
} // namespace canvo

#endif
