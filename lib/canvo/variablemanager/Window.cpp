/*
 * Wraps the variable manager's main view in a dock window and sets its title again whenever the
 * language changes.
 */
#include "canvo/variablemanager/Window.h"

#include "canvo/variablemanager/MainView.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace variablemanager {

Window::Window(project::Project* project, QWidget* parent)
    : QDockWidget(parent), _view(new MainView(project, this)) {
  // QMainWindow finds docks by object name when it saves and restores a layout, so this stays
  // untranslated.
  setObjectName(QStringLiteral("VariableManagerWindow"));
  setWidget(_view);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Window::translate);
  // The signal only reports later changes, so the first title is set here.
  translate();
}

void Window::translate() { setWindowTitle(tr("Variable manager")); }

} // namespace variablemanager
} // namespace canvo
