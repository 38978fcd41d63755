#ifndef CANVO_VARIABLEMANAGER_WINDOW_H
#define CANVO_VARIABLEMANAGER_WINDOW_H

#include <QDockWidget>

namespace canvo {
namespace project {
class Project;
}
namespace variablemanager {

class MainView;

/// The variable manager as a dock window.
class Window : public QDockWidget {
  Q_OBJECT
public:
  Window(project::Project* project, QWidget* parent);

  MainView* mainView() const { return _view; }

public slots:
  void translate();

private:
  MainView* _view;
};

} // namespace variablemanager
} // namespace canvo

#endif
