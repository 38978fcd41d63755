#ifndef KAVRIK_UNITS_CUSTOM_LUASCRIPT_LUA_H
#define KAVRIK_UNITS_CUSTOM_LUASCRIPT_LUA_H

#include <QString>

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
namespace luascript {

class Config;
class ScriptEditor;

/// The dialog of the Lua script block: port counts and the two flags, the script's global and step
/// parts, and the block's output log. A script saved while the block runs is handed to it through
/// "scriptChanged".
class Lua : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Lua(plugin::gui::UnitDelegate& delegate);
  ~Lua() override;

  void translate() override;
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;

  QTabWidget* tabs() const { return _tabs; }
  Config* config() const { return _config; }
  ScriptEditor* scriptEditor() const { return _scriptEditor; }
  QPushButton* clearButton() const { return _clearLogPb; }
  tyk::qt::log::Log* log() const { return _log; }

private slots:
  void on_config_deterministicToggled(bool flag);
  void on_config_enableJitToggled(bool flag);
  void on_scriptEditor_scriptEdited(const QString& text);
  void on_clearLogPb_clicked();

private:
  QTabWidget* _tabs;
  Config* _config;
  ScriptEditor* _scriptEditor;
  QPushButton* _clearLogPb;
  tyk::qt::log::Log* _log;
  tyk::qt::log::View* _logView;
  QString _script;
};

} // namespace luascript
} // namespace custom
} // namespace units
} // namespace kavrik

#endif
