#ifndef TYK_QT_LOG_WINDOW_H
#define TYK_QT_LOG_WINDOW_H

#include <QDockWidget>
#include <QPointer>

class QAction;

namespace tyk {
namespace qt {
namespace log {

class View;

/// The dock window "Log" of the main program: the process-wide log document in
/// a view, shown and hidden with a checkable action of the main window.
class Window : public QDockWidget {
  Q_OBJECT
public:
  explicit Window(QAction* toggleAction = nullptr, QWidget* parent = nullptr);

  View* view() const { return _view; }
  /// Sets the action's check state to the window's visibility.
  void updateAction();

public slots:
  void translate();
  void on_logmessage_triggered();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  QPointer<QAction> _action;
  View* _view;
};

} // namespace log
} // namespace qt
} // namespace tyk

#endif
