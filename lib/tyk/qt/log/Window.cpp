#include "tyk/qt/log/Window.h"

#include <QAction>

#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace log {

Window::Window(QAction* toggleAction, QWidget* parent)
    : QDockWidget(parent), _action(toggleAction), _view(new View(this)) {
  setObjectName(QStringLiteral("LogMessageWindow"));
  if (Log* log = Log::singleton()) {
    _view->setDocument(log);
  }
  setWidget(_view);
  if (_action) {
    connect(_action, &QAction::triggered, this, &Window::on_logmessage_triggered);
  }
  connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
          &Window::translate);
  translate();
}

void Window::translate() { setWindowTitle(tr("Log")); }

void Window::on_logmessage_triggered() {
  if (_action) {
    setVisible(_action->isChecked());
  }
}

void Window::updateAction() {
  if (_action) {
    _action->setChecked(isVisible());
  }
}

void Window::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  if (_action) {
    _action->setChecked(true);
  }
}

void Window::hideEvent(QHideEvent* event) {
  QDockWidget::hideEvent(event);
  if (_action) {
    _action->setChecked(false);
  }
}

} // namespace log
} // namespace qt
} // namespace tyk
