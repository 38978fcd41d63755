/*
 * Builds a settings page whose spin boxes edit how many ports are visible and whose check boxes
 * carry two flags. The counts are not kept here: they are read from and written to the dialog
 * through PortCount, where true selects the inputs and false the outputs. The flags live in the
 * check boxes; their toggles leave the page as signals, and values from outside come in through
 * the setters.
 */
#include "Config.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Lua.h"
#include "PortCount.h"

namespace kavrik {
namespace units {
namespace custom {
namespace luascript {

using dialog::PortCount;

Config::Config(Lua* dialog)
    : QWidget(dialog), _dialog(dialog), _numInputsLabel(new QLabel(this)), _numOutputsLabel(new QLabel(this)),
      _numInputs(new QSpinBox(this)), _numOutputs(new QSpinBox(this)), _deterministic(new QCheckBox(this)),
      _enableJit(new QCheckBox(this)) {
  // A block may have no inputs but keeps at least one output. QSpinBox clamps setValue to its
  // range, so the ranges are set before the first counts are loaded.
  _numInputs->setRange(0, 20);
  _numOutputs->setRange(1, 20);
  _numInputsLabel->setBuddy(_numInputs);
  _numOutputsLabel->setBuddy(_numOutputs);
  QVBoxLayout* layout = new QVBoxLayout(this);
  for (const auto& row :
       {std::make_pair(_numInputsLabel, _numInputs), std::make_pair(_numOutputsLabel, _numOutputs)}) {
    QHBoxLayout* line = new QHBoxLayout;
    line->addWidget(row.first);
    line->addWidget(row.second);
    line->addStretch();
    layout->addLayout(line);
  }
  layout->addWidget(_deterministic);
  layout->addWidget(_enableJit);
  layout->addStretch();
  updateNumInputs();
  updateNumOutputs();
  connect(_numInputs, QOverload<int>::of(&QSpinBox::valueChanged), this, &Config::on_numInputs_valueChanged);
  connect(_numOutputs, QOverload<int>::of(&QSpinBox::valueChanged), this,
          &Config::on_numOutputs_valueChanged);
  connect(_deterministic, &QCheckBox::toggled, this, &Config::deterministicToggled);
  connect(_enableJit, &QCheckBox::toggled, this, &Config::enableJitToggled);
}

void Config::on_numInputs_valueChanged(int count) { PortCount::setVisible(*_dialog, true, count); }

void Config::on_numOutputs_valueChanged(int count) { PortCount::setVisible(*_dialog, false, count); }

void Config::updateNumInputs() {
  // Without the blocker, setValue would emit valueChanged and the slot would write the count just
  // read back to the dialog.
  const QSignalBlocker blocker(_numInputs);
  _numInputs->setValue(PortCount::visible(*_dialog, true));
}

void Config::updateNumOutputs() {
  const QSignalBlocker blocker(_numOutputs);
  _numOutputs->setValue(PortCount::visible(*_dialog, false));
}

bool Config::deterministic() const { return _deterministic->isChecked(); }

// A change of state is passed on as deterministicToggled, so a caller that must not trigger it has
// to block this page's signals.
void Config::setDeterministic(bool flag) { _deterministic->setChecked(flag); }

bool Config::isJitEnabled() const { return _enableJit->isChecked(); }

void Config::setJitEnabled(bool flag) { _enableJit->setChecked(flag); }

void Config::translate() {
  _numInputsLabel->setText(_dialog->trans("Number of inputs") + ":");
  _numOutputsLabel->setText(_dialog->trans("Number of outputs") + ":");
  _deterministic->setText(_dialog->trans("Execute only when input values change"));
  _enableJit->setText(_dialog->trans("Enable JIT compiler"));
}

} // namespace luascript
} // namespace custom
} // namespace units
} // namespace kavrik
