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
  static Actions* singleton();

  QAction* toolbarAction = nullptr;
  QAction* uploadProjectAction = nullptr;

public slots:
  void translate();

private:
  Actions();
  QActionGroup* _group = nullptr;
};

} // namespace vantel

#endif
