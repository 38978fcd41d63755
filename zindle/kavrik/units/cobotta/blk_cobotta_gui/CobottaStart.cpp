/*
 * Builds the dialog for choosing a robot program and keeps its input "name" in step with the
 * user's choice. The list comes from a device variable, read on opening and again on each press of
 * the button. A pick goes to the label and the input; in the other direction, update() brings the
 * newest recorded value into the combo box.
 */
#include "CobottaStart.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ProgramList.h"
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/simulation/DeviceCallback.h"
#include "plugin/simulation/UnitCallback.h"

namespace kavrik {
namespace units {
namespace cobotta {
namespace dialog {

using tyk::core::variant::Variant;

namespace {

// Takes a QString as it is and turns any other kind of value into text through its string form,
// read as UTF-8.
QString textOf(const Variant& value) {
  bool isText = false;
  const QString text = value.get<QString>(&isText);
  return isText ? text : QString::fromStdString(value.toString());
}

} // namespace

CobottaStart::CobottaStart(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _updateButton(new QPushButton(this)), _caption(new QLabel(this)),
      _name(new QLabel(this)), _programs(new QComboBox(this)) {
  _updateButton->setObjectName(QStringLiteral("updateButton"));
  _caption->setObjectName(QStringLiteral("caption"));
  _name->setObjectName(QStringLiteral("name"));
  _programs->setObjectName(QStringLiteral("programs"));

  auto* const layout = new QVBoxLayout(this);
  layout->addWidget(_updateButton);
  auto* const row = new QHBoxLayout;
  row->addWidget(_caption);
  row->addWidget(_name, 1);
  layout->addLayout(row);
  layout->addWidget(_programs);

  delegate.registerInput("name", 1);
  // activated: only a user's pick, the entry already shown included.
  connect(_programs, QOverload<int>::of(&QComboBox::activated), this, &CobottaStart::programChosen);
  connect(_updateButton, &QPushButton::clicked, this, &CobottaStart::updateList);
  updateList();
  _name->setText(textOf(readInput("name")));
}

CobottaStart::~CobottaStart() = default;

void CobottaStart::translate() {
  _updateButton->setText(trans(QStringLiteral("Update list")));
  _caption->setText(trans(QStringLiteral("Current program")) + QLatin1Char(':'));
}

// Runs on a user's pick only, so selecting an entry from code does not write the input.
void CobottaStart::programChosen(int index) {
  const QString program = _programs->itemText(index);
  _name->setText(program);
  writeInput("name", Variant(program.toStdString()));
}

void CobottaStart::updateList() {
  plugin::simulation::UnitCallback* const unit = getSimCallback();
  plugin::simulation::DeviceCallback* const device = unit ? unit->getDeviceCallback() : nullptr;
  // Without a simulation callback or a device the entries already listed stay, as the return comes
  // before the clearing.
  if (!device) {
    return;
  }
  const QStringList programs = splitProgramList(textOf(device->readConfigVariable("cobotta_programlist")));
  // Clearing and refilling move the current index, and the blocker keeps the signals for that from
  // going out until the method returns. Afterwards the first program is selected, whatever the
  // label shows.
  const QSignalBlocker blocker(_programs);
  _programs->clear();
  _programs->addItems(programs);
}

void CobottaStart::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant newest;
  // With no recorded value for "name" the selection stays as it is.
  if (!newestValue(bundle.getInputHistory("name"), &newest)) {
    return;
  }
  const QSignalBlocker blocker(_programs);
  // The combo box is not editable, so this selects the matching entry; a name missing from the
  // list changes nothing.
  _programs->setCurrentText(textOf(newest));
}

} // namespace dialog
} // namespace cobotta
} // namespace units
} // namespace kavrik
