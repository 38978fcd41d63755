#ifndef VANTEL_MENU_EDIT_H
#define VANTEL_MENU_EDIT_H

#include <QMenu>

class QAction;

namespace canvo {
namespace project {
class Project;
}
} // namespace canvo

namespace vantel {
namespace menu {

/// The Edit menu: the active project's undo and redo, the clipboard commands and the selection.
/// While it is open it offers only the clipboard commands that the current tab can carry out; once
/// it closes, the editors themselves decide what the keys do.
class Edit : public QMenu {
  Q_OBJECT
public:
  explicit Edit(QWidget* parent = nullptr);

  /// Stand in for undo and redo while no project is active; always disabled.
  QAction* undoPlaceholder() const { return _undo; }
  QAction* redoPlaceholder() const { return _redo; }

public slots:
  void translate();
  void on_aboutToShow();
  void on_aboutToHide();
  void on_projMgr_activeProjectChanged(canvo::project::Project* project);

private:
  void setClipboardActionsEnabled(bool paste, bool cutCopy, bool remove);

  QAction* _undo = nullptr;
  QAction* _redo = nullptr;
};

} // namespace menu
} // namespace vantel

#endif
