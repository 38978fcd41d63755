/*
 * Ties three tabs to the block's variables: edits on the pages are written as inputs, and update
 * brings recorded values back into the pages with their signals blocked, so that a value just read
 * is not written again as an edit. _script remembers the last script taken from the inputs and
 * lets update tell a new text from a repeated one. Log output flows one way, from "luaOutput" into
 * the log document.
 */
#include "Lua.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Config.h"
#include "ScriptEditor.h"
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/log/View.h"

namespace kavrik {
namespace units {
namespace custom {
namespace luascript {

using tyk::core::variant::Variant;

Lua::Lua(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _tabs(new QTabWidget(this)), _config(nullptr), _scriptEditor(nullptr),
      _clearLogPb(nullptr), _log(new tyk::qt::log::Log(this)), _logView(nullptr) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_tabs);
  _config = new Config(this);
  // The order of the addTab calls matters, because translate sets the titles by the indices 0, 1
  // and 2; until it runs the titles are empty.
  _tabs->addTab(_config, QString());
  _scriptEditor = new ScriptEditor(this);
  _tabs->addTab(_scriptEditor, QString());
  QWidget* logPage = new QWidget(this);
  QVBoxLayout* logLayout = new QVBoxLayout(logPage);
  _logView = new tyk::qt::log::View(logPage);
  _logView->setDocument(_log);
  _clearLogPb = new QPushButton(logPage);
  logLayout->addWidget(_logView);
  logLayout->addWidget(_clearLogPb, 0, Qt::AlignLeft);
  _tabs->addTab(logPage, QString());

  delegate.registerStateVariable("luaOutput", 20);
  delegate.registerInput("script", 1);
  delegate.registerInput("usejit", 1);
  delegate.registerInput("deterministic", 1);
  // The stored values are loaded before the connects below, so showing them does not write them
  // back.
  _config->setDeterministic(readInput("deterministic").toBool());
  _config->setJitEnabled(readInput("usejit").toBool());
  _script = QString::fromStdString(readInput("script").toString());
  _scriptEditor->setScript(_script);

  connect(_config, &Config::deterministicToggled, this, &Lua::on_config_deterministicToggled);
  connect(_config, &Config::enableJitToggled, this, &Lua::on_config_enableJitToggled);
  connect(_scriptEditor, &ScriptEditor::scriptEdited, this, &Lua::on_scriptEditor_scriptEdited);
  connect(_clearLogPb, &QPushButton::clicked, this, &Lua::on_clearLogPb_clicked);
  translate();
}

Lua::~Lua() {}

void Lua::update(const plugin::gui::UnitHistoryBundle& bundle) {
  // The whole buffer is posted and not just its newest value, since several outputs may have
  // gathered since the last update.
  if (const plugin::gui::VariableHistoryBuffer* output = bundle.getStateVariableHistory("luaOutput")) {
    for (auto it = output->begin(); it != output->end(); ++it) {
      _log->postLog(QString::fromStdString(it->toString()), 255);
    }
  }
  Variant value;
  if (newestValue(bundle.getInputHistory("script"), &value)) {
    const QString script = QString::fromStdString(value.toString());
    {
      const QSignalBlocker blocker(_scriptEditor);
      _scriptEditor->setScript(script);
    }
    // A repeated text must not make the block reload its script, hence the comparison. While
    // "running" is false, just _script is updated.
    if (script != _script) {
      _script = script;
      if (readStateVariable("running").toBool()) {
        writeStateVariable("scriptChanged", Variant(true));
      }
    }
  }
  if (newestValue(bundle.getInputHistory("deterministic"), &value)) {
    // Config passes the toggles on as its own signals, so blocking the page is enough to keep the
    // setter from reaching the slot that writes the input.
    const QSignalBlocker blocker(_config);
    _config->setDeterministic(value.toBool());
  }
  if (newestValue(bundle.getInputHistory("usejit"), &value)) {
    const QSignalBlocker blocker(_config);
    _config->setJitEnabled(value.toBool());
  }
  _config->updateNumInputs();
  _config->updateNumOutputs();
}

void Lua::on_config_deterministicToggled(bool flag) { writeInput("deterministic", Variant(flag)); }

void Lua::on_config_enableJitToggled(bool flag) { writeInput("usejit", Variant(flag)); }

// _script is left as it is, so that the saved text still differs from it when it arrives in
// update, which can then set "scriptChanged".
void Lua::on_scriptEditor_scriptEdited(const QString& text) {
  writeInput("script", Variant(std::string(text.toUtf8().constData())));
}

void Lua::on_clearLogPb_clicked() {
  // The view is detached first so that it does not refer to a deleted document. Pointers taken
  // from log() before a clear are invalid afterwards.
  _logView->setDocument(nullptr);
  delete _log;
  _log = new tyk::qt::log::Log(this);
  _logView->setDocument(_log);
}

void Lua::translate() {
  _tabs->setTabText(0, trans("Configuration"));
  _tabs->setTabText(1, trans("Script editor"));
  _tabs->setTabText(2, trans("Log"));
  _clearLogPb->setText(trans("Clear"));
  _config->translate();
  _scriptEditor->translate();
}

} // namespace luascript
} // namespace custom
} // namespace units
} // namespace kavrik
