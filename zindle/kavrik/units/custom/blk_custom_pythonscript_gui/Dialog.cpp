/*
 * Builds the three-tab block dialog and keeps its widgets in step with the block's variables. A
 * user's change travels from a page's signal through a slot to writeInput. Changes from the block
 * arrive as history bundles in update, which sets the widgets with the page's signals blocked, so
 * that a received value is not written back. The constructor reads the current values once, and
 * later bundles carry the changes.
 */
#include "Dialog.h"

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
namespace pythonscript {

using tyk::core::variant::Variant;

Dialog::Dialog(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _tabs(new QTabWidget(this)), _config(nullptr), _scriptEditor(nullptr),
      _clearLogPb(nullptr), _log(new tyk::qt::log::Log(this)), _logView(nullptr) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_tabs);
  _config = new Config(this);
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

  delegate.registerStateVariable("pythonOutput", 20);
  delegate.registerInput("script_filename", 1);
  delegate.registerInput("script_data", 1);
  delegate.registerInput("run_script_from_file", 1);
  delegate.registerStateVariable("running", 1);
  _config->setScript(QString::fromStdString(readInput("script_filename").toString()));
  _config->setRunScriptFromFile(readInput("run_script_from_file").toBool());
  _config->setRunning(readStateVariable("running").toBool());
  _scriptEditor->setScript(QString::fromStdString(readInput("script_data").toString()));

  // Connected only after the initial values are set: setScript emits scriptChanged, which would
  // otherwise write the value just read straight back to the block.
  connect(_config, &Config::scriptChanged, this, &Dialog::on_scriptChanged);
  connect(_config, &Config::runScriptFromFileChanged, this, &Dialog::on_runScriptFromFileChanged);
  connect(_scriptEditor, &ScriptEditor::scriptEdited, this, &Dialog::on_scriptEdited);
  connect(_clearLogPb, &QPushButton::clicked, this, &Dialog::on_clearLogPb_clicked);
  // Comes last because translate touches the tabs, both pages and the clear button, which must all
  // exist by then.
  translate();
}

Dialog::~Dialog() {}

void Dialog::update(const plugin::gui::UnitHistoryBundle& bundle) {
  // Each entry of the output history is a line of its own and is posted in order; for the other
  // variables only the newest value counts.
  if (const plugin::gui::VariableHistoryBuffer* output = bundle.getStateVariableHistory("pythonOutput")) {
    for (auto it = output->begin(); it != output->end(); ++it) {
      _log->postLog(QString::fromStdString(it->toString()), 255);
    }
  }
  Variant value;
  if (newestValue(bundle.getStateVariableHistory("running"), &value)) {
    _config->setRunning(value.toBool());
  }
  if (newestValue(bundle.getInputHistory("script_filename"), &value)) {
    // Without the blocker, scriptChanged from setScript would reach on_scriptChanged and send the
    // received path back as a new input.
    const QSignalBlocker blocker(_config);
    _config->setScript(QString::fromStdString(value.toString()));
  }
  if (newestValue(bundle.getInputHistory("script_data"), &value)) {
    const QSignalBlocker blocker(_scriptEditor);
    // The arriving text replaces what the editor holds, unsaved typing included.
    _scriptEditor->setScript(QString::fromStdString(value.toString()));
  }
  if (newestValue(bundle.getInputHistory("run_script_from_file"), &value)) {
    const QSignalBlocker blocker(_config);
    _config->setRunScriptFromFile(value.toBool());
  }
  _config->updateNumInputs();
  _config->updateNumOutputs();
}

void Dialog::on_scriptChanged() { writeInput("script_filename", Variant(_config->script().toStdString())); }

void Dialog::on_runScriptFromFileChanged() {
  writeInput("run_script_from_file", Variant(_config->runScriptFromFile()));
}

void Dialog::on_scriptEdited() {
  writeInput("script_data", Variant(std::string(_scriptEditor->script().toUtf8().constData())));
}

// Clears by swapping in a fresh log. The view lets go of the old one before it is deleted, so that
// it never points to a dead document. A pointer fetched earlier through log() is invalid
// afterwards.
void Dialog::on_clearLogPb_clicked() {
  _logView->setDocument(nullptr);
  delete _log;
  _log = new tyk::qt::log::Log(this);
  _logView->setDocument(_log);
}

void Dialog::translate() {
  // The indices follow the order of the addTab calls in the constructor; a tab inserted there
  // shifts them.
  _tabs->setTabText(0, trans("Configuration"));
  _tabs->setTabText(1, trans("Editor"));
  _tabs->setTabText(2, trans("Log"));
  _clearLogPb->setText(trans("Clear"));
  _config->translate();
  _scriptEditor->translate();
}

} // namespace pythonscript
} // namespace custom
} // namespace units
} // namespace kavrik
