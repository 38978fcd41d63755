#ifndef VANTEL_MENU_WINDOW_H
#define VANTEL_MENU_WINDOW_H

#include <QMap>
#include <QMenu>
#include <QPointer>

class QAction;
class QActionGroup;

namespace vantel {
namespace menu {

/// The Window menu: "Close All Dialogs" and, while block dialogs are open, one entry per dialog
/// that brings it to the front. Rebuilt every time it opens.
class Window : public QMenu {
  Q_OBJECT
public:
  explicit Window(QWidget* parent = nullptr);

  /// The "Dialogs" sub-menu of the last opening; null when no dialog was open then.
  QMenu* dialogsMenu() const { return _dialogsMenu; }

public slots:
  void translate();
  void on_aboutToShow();
  void on_windowActionTriggered(QAction* action);

private:
  QActionGroup* _windowActions = nullptr;
  QPointer<QMenu> _dialogsMenu;
  /// Guarded: a dialog may close while its entry is still listed.
  QMap<QAction*, QPointer<QWidget>> _dialogs;
};

} // namespace menu
} // namespace vantel

#endif
