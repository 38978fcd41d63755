#ifndef TYK_QT_LOG_WINDOW_H
#define TYK_QT_LOG_WINDOW_H

#include <QDockWidget>
#include <QPointer>
#include <QStringList>

class QAction;
class QComboBox;
class QLabel;

namespace tyk {
namespace qt {
namespace log {

class View;

/// The dock window "Log" of the main program: the process-wide log document in
/// a view, shown and hidden with a checkable action of the main window.
///
/// A list above the view chooses the least verbosity shown (errors, warnings,
/// information, details, debug lines); the choice is stored in the settings under
/// "Log/level" as one of the words in `levelNames` and holds for the next start.
/// Without a stored choice the window shows information, warnings and errors.
class Window : public QDockWidget {
  Q_OBJECT
public:
  explicit Window(QAction* toggleAction = nullptr, QWidget* parent = nullptr);

  /// The stored words for the verbosities 0 to 5: "DEBUG", "VERBOSE", "NOTE",
  /// "WARNING", "ERROR", "SEVERE".
  static QStringList levelNames();
  /// The verbosity of a stored word (letter case aside); `fallback` for any other text.
  static int levelOf(const QString& name, int fallback);

  View* view() const { return _view; }
  QComboBox* levelList() const { return _levels; }
  /// Sets the action's check state to the window's visibility.
  void updateAction();

public slots:
  void translate();
  void on_logmessage_triggered();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void on_level_activated(int index);

  QPointer<QAction> _action;
  View* _view;
  QLabel* _levelLabel;
  QComboBox* _levels;
};

} // namespace log
} // namespace qt
} // namespace tyk

#endif
