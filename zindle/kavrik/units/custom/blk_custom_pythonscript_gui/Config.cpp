/*
 * Builds a settings page with two port counts, a choice between a script file and an internal
 * script, and a button for picking the file. The counts are held by the dialog and reached through
 * PortCount, while the path is kept in _script and the choice in two check boxes. Changes of path
 * and choice are announced by signals without arguments. setRunning is where the controls are
 * enabled or disabled, so a change of the choice goes through it too.
 */
#include "Config.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "Dialog.h"
#include "PortCount.h"
#include "tyk/qt/gui/widgets/FileDialog.h"

namespace kavrik {
namespace units {
namespace custom {
namespace pythonscript {

using dialog::PortCount;

Config::Config(Dialog* dialog)
    : QWidget(dialog), _dialog(dialog), _numInputsLabel(new QLabel(this)), _numOutputsLabel(new QLabel(this)),
      _numInputs(new QSpinBox(this)), _numOutputs(new QSpinBox(this)),
      _runScriptFromFile(new QCheckBox(this)), _runInternalScript(new QCheckBox(this)),
      _scriptButton(new QPushButton(this)) {
  _numInputs->setRange(0, 20);
  _numOutputs->setRange(1, 20);
  _numInputsLabel->setBuddy(_numInputs);
  _numOutputsLabel->setBuddy(_numOutputs);
  QButtonGroup* group = new QButtonGroup(this);
  // The exclusive group makes the check boxes act like radio buttons: checking one clears the
  // other, and a click cannot clear the checked one.
  group->setExclusive(true);
  group->addButton(_runScriptFromFile);
  group->addButton(_runInternalScript);
  // Set before the connects, so the default choice does not emit runScriptFromFileChanged.
  _runInternalScript->setChecked(true);
  QVBoxLayout* layout = new QVBoxLayout(this);
  for (const auto& row :
       {std::make_pair(_numInputsLabel, _numInputs), std::make_pair(_numOutputsLabel, _numOutputs)}) {
    QHBoxLayout* line = new QHBoxLayout;
    line->addWidget(row.first);
    line->addWidget(row.second);
    line->addStretch();
    layout->addLayout(line);
  }
  layout->addWidget(_runScriptFromFile);
  layout->addWidget(_runInternalScript);
  layout->addWidget(_scriptButton);
  layout->addStretch();
  updateNumInputs();
  updateNumOutputs();
  connect(_numInputs, QOverload<int>::of(&QSpinBox::valueChanged), this, &Config::on_numInputs_valueChanged);
  connect(_numOutputs, QOverload<int>::of(&QSpinBox::valueChanged), this,
          &Config::on_numOutputs_valueChanged);
  connect(_scriptButton, &QPushButton::clicked, this, &Config::on_scriptButton_clicked);
  // One connection is enough: in the exclusive group this box toggles whenever the choice changes,
  // in either direction.
  connect(_runScriptFromFile, &QCheckBox::toggled, this, &Config::on_runScriptFromFile_toggled);
}

// The flag picks the side: true for inputs, false for outputs.
void Config::on_numInputs_valueChanged(int count) { PortCount::setVisible(*_dialog, true, count); }

void Config::on_numOutputs_valueChanged(int count) { PortCount::setVisible(*_dialog, false, count); }

void Config::updateNumInputs() {
  // Keeps the count just read from being written back by on_numInputs_valueChanged.
  const QSignalBlocker blocker(_numInputs);
  _numInputs->setValue(PortCount::visible(*_dialog, true));
}

void Config::updateNumOutputs() {
  const QSignalBlocker blocker(_numOutputs);
  _numOutputs->setValue(PortCount::visible(*_dialog, false));
}

void Config::setScript(const QString& path) {
  // Setting the same path again emits nothing, so a listener that hands the path back does not
  // start another round.
  if (path == _script) {
    return;
  }
  _script = path;
  _scriptButton->setText(path);
  emit scriptChanged();
}

void Config::on_scriptButton_clicked() {
  // Browsing starts at the current script, or in the user's documents folder while no path is set.
  const QString start =
      _script.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : _script;
  const QString path = tyk::qt::gui::widgets::FileDialog::openFileName(this, _dialog->trans("Select script"),
                                                                       start, tr("Python (*.py)"));
  // An empty path means that no file was chosen, and the present script stays.
  if (!path.isEmpty()) {
    setScript(path);
  }
}

bool Config::runScriptFromFile() const { return _runScriptFromFile->isChecked(); }

// Checks the wanted box instead of clearing the other one, because Qt ignores setChecked(false) on
// the checked button of an exclusive group. Asking for the choice already made changes nothing and
// emits nothing.
void Config::setRunScriptFromFile(bool flag) {
  (flag ? _runScriptFromFile : _runInternalScript)->setChecked(true);
}

void Config::on_runScriptFromFile_toggled() {
  // Only a page that is not locked can be toggled by the user; a value arriving from a run keeps
  // the page locked.
  setRunning(_running);
  emit runScriptFromFileChanged();
}

void Config::setRunning(bool running) {
  // Remembered so that on_runScriptFromFile_toggled can apply the same lock again after the choice
  // has changed.
  _running = running;
  // The button depends on two conditions: with the internal script chosen it stays disabled even
  // when nothing runs, which is why a toggle has to come back here.
  _scriptButton->setEnabled(!running && runScriptFromFile());
  _numInputs->setEnabled(!running);
  _numOutputs->setEnabled(!running);
  _runScriptFromFile->setEnabled(!running);
  _runInternalScript->setEnabled(!running);
}

void Config::translate() {
  _numInputsLabel->setText(_dialog->trans("Number of inputs") + ":");
  _numOutputsLabel->setText(_dialog->trans("Number of outputs") + ":");
  _runScriptFromFile->setText(_dialog->trans("Run script from file"));
  _runInternalScript->setText(_dialog->trans("Run internal script"));
  // Once a path is set it serves as the button's text, and a change of language must not replace
  // it with the prompt.
  if (_script.isEmpty()) {
    _scriptButton->setText(_dialog->trans("Select script ..."));
  }
}

} // namespace pythonscript
} // namespace custom
} // namespace units
} // namespace kavrik
