#ifndef VANTEL_ACTIONS_H
#define VANTEL_ACTIONS_H

#include <QObject>

class QAction;
class QActionGroup;

namespace vantel {

/// The main program's own two actions, shared process-wide: the tool bar switch and the checkable
/// "Upload project" that shows the robot task panel.
class Actions : public QObject {
  Q_OBJECT
public:
  /// The object, made on first use; it lives until the process ends.
  static Actions* singleton();

  /// Shows or hides the robot tool bar; owned by this object.
  QAction* toolbarAction = nullptr;
  /// The only member of an exclusive group: triggering it while checked keeps it checked, so only
  /// program code unchecks it. Owned by the group.
  QAction* uploadProjectAction = nullptr;

public slots:
  void translate();

private:
  Actions();
  ~Actions() override;

  QActionGroup* _group = nullptr;
};

} // namespace vantel

#endif
