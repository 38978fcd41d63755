#ifndef KAVRIK_UNITS_CUSTOM_PYTHONSCRIPT_DIALOG_H
#define KAVRIK_UNITS_CUSTOM_PYTHONSCRIPT_DIALOG_H

#include "plugin/gui/UnitDialog.h"

class QPushButton;
class QTabWidget;

namespace tyk {
namespace qt {
namespace log {
class Log;
class View;
} // namespace log
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace custom {
namespace pythonscript {

class Config;
class ScriptEditor;

/// The dialog of the Python script block: port counts, the choice of script file or internal
/// script, the internal script's editor and the block's output log.
class Dialog : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Dialog(plugin::gui::UnitDelegate& delegate);
  ~Dialog() override;

  void translate() override;
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;

  QTabWidget* tabs() const { return _tabs; }
  Config* config() const { return _config; }
  ScriptEditor* scriptEditor() const { return _scriptEditor; }
  QPushButton* clearButton() const { return _clearLogPb; }
  tyk::qt::log::Log* log() const { return _log; }

private slots:
  void on_scriptChanged();
  void on_runScriptFromFileChanged();
  void on_scriptEdited();
  void on_clearLogPb_clicked();

private:
  QTabWidget* _tabs;
  Config* _config;
  ScriptEditor* _scriptEditor;
  QPushButton* _clearLogPb;
  tyk::qt::log::Log* _log;
  tyk::qt::log::View* _logView;
};

} // namespace pythonscript
} // namespace custom
} // namespace units
} // namespace kavrik

#endif
