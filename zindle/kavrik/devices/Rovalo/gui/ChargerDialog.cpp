/*
 * Shows one battery charger's readings as a form of captions and values, with a button that asks
 * the simulation to clear that charger's error. The constructor builds the rows, fills them once
 * from the stored state variables and then registers the variables with the delegate. After that,
 * update() passes the newest value of each shown variable to the matching setter. State and error
 * are coupled: error text stays only while the state label reads "Error", so state has to be
 * handled before error. Captions and the button's text are set by translate(), not by the
 * constructor.
 */
#include "ChargerDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/variant/VariantText.h"

namespace rovalogui {

using tyk::core::variant::variantText;

namespace {

// Cast to SimulationDirectExecRole when the button is clicked, so the receiving side must handle
// the same number.
const int ClearErrorRole = 1014;

/// Row captions, in the order of the value labels.
const char* const Captions[8] = {QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Time"),
                                 QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Battery voltage"),
                                 QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Charging current"),
                                 QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Battery 1 Temp"),
                                 QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Battery 2 Temp"),
                                 QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "State"),
                                 QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Version"),
                                 QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Error")};

/// What a bundle may bring, in the order it is shown: a new state clears an old error before a
/// new error of the same bundle is shown.
const char* const UpdateOrder[8] = {"time",     "batteryVoltage", "chargingCurrent", "bat1temp",
                                    "bat2temp", "state",          "error",           "version"};

// Format 'g' gives six significant digits and drops trailing zeros: 24.50 is shown as "24.5" and
// 12.34567 as "12.3457".
QString floatText(const tyk::core::variant::Variant& value) {
  return QString::number(double(value.toFloat()), 'g');
}

// The degree sign is inserted by its code point, which keeps the source plain ASCII; 36.5 becomes
// "36.5", the sign and "C".
QString temperatureText(const tyk::core::variant::Variant& value) {
  return QStringLiteral("%1%2C").arg(floatText(value)).arg(QChar(0x00B0));
}

} // namespace

// Leaves the captions empty until translate() runs. The widgets are children of this one, so Qt
// deletes them and the destructor has nothing to do.
ChargerDialog::ChargerDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent, int chargerNumber)
    : DeviceWidget(delegate, parent), _number(chargerNumber), _time(new QLabel(this)),
      _batteryVoltage(new QLabel(this)), _chargingCurrent(new QLabel(this)), _bat1temp(new QLabel(this)),
      _bat2temp(new QLabel(this)), _state(new QLabel(this)), _version(new QLabel(this)),
      _error(new QLabel(this)), _clearErrorButton(new QPushButton(this)) {
  // This order must match both names below and Captions, because one index ties label, object name
  // and caption together. UpdateOrder is a different order, with "error" ahead of "version".
  QLabel* const values[8] = {_time,     _batteryVoltage, _chargingCurrent, _bat1temp,
                             _bat2temp, _state,          _version,         _error};
  const char* const names[8] = {"time",     "batteryVoltage", "chargingCurrent", "bat1temp",
                                "bat2temp", "state",          "version",         "error"};
  auto* const layout = new QFormLayout(this);
  for (int i = 0; i < 8; ++i) {
    values[i]->setObjectName(QString::fromLatin1(names[i]));
    _captions[i] = new QLabel(this);
    layout->addRow(_captions[i], values[i]);
  }
  _clearErrorButton->setObjectName(QStringLiteral("clearErrorButton"));
  layout->addRow(_clearErrorButton);
  connect(_clearErrorButton, &QPushButton::clicked, this, &ChargerDialog::on_clearErrorButton_clicked);

  setTime(readStateVariable(variable("time").constData()));
  setBatteryVoltage(readStateVariable(variable("batteryVoltage").constData()));
  setChargingCurrent(readStateVariable(variable("chargingCurrent").constData()));
  setBat1temp(readStateVariable(variable("bat1temp").constData()));
  setBat2temp(readStateVariable(variable("bat2temp").constData()));
  setStateStr(readStateVariable(variable("state").constData()));
  setVersionStr(readStateVariable(variable("version").constData()));
  setErrorStr(readStateVariable(variable("error").constData()));
  // The state was shown before the error was filled in, so the clearing inside setStateStr came
  // too early for it. This second check drops a stored error that belongs to a state other than
  // "Error".
  clearErrorUnlessInError();

  // The names are built by variable(), as in update(), so both sides agree on them.
  for (const char* field : {"time", "batteryVoltage", "chargingCurrent", "bat1temp", "bat2temp",
                            "state_number", "state", "error", "version"}) {
    delegate.registerStateVariable(variable(field).constData(), 1);
  }
}

ChargerDialog::~ChargerDialog() = default;

// Charger 1 and field "state" give "charger1_state". The array is returned by value, so a pointer
// taken with constData() is good only until the end of the full expression holding the call.
QByteArray ChargerDialog::variable(const char* field) const {
  return QByteArray("charger") + QByteArray::number(_number) + '_' + field;
}

// Time is shown as whole unsigned seconds, such as "90s".
void ChargerDialog::setTime(const Variant& value) {
  _time->setText(QStringLiteral("%1s").arg(value.toUInt()));
}

void ChargerDialog::setBatteryVoltage(const Variant& value) {
  _batteryVoltage->setText(floatText(value) + QLatin1Char('V'));
}

void ChargerDialog::setChargingCurrent(const Variant& value) {
  _chargingCurrent->setText(floatText(value) + QLatin1Char('A'));
}

void ChargerDialog::setBat1temp(const Variant& value) { _bat1temp->setText(temperatureText(value)); }

void ChargerDialog::setBat2temp(const Variant& value) { _bat2temp->setText(temperatureText(value)); }

void ChargerDialog::setStateStr(const Variant& value) {
  _state->setText(variantText(value));
  clearErrorUnlessInError();
}

void ChargerDialog::setVersionStr(const Variant& value) { _version->setText(variantText(value)); }

void ChargerDialog::setErrorStr(const Variant& value) { _error->setText(variantText(value)); }

// Decides by the text on the state label, not by a separate flag, so the state must be shown
// untranslated. The comparison is exact and case-sensitive: an empty state or "error" clears the
// text too.
void ChargerDialog::clearErrorUnlessInError() {
  if (_state->text() != QLatin1String("Error")) {
    _error->clear();
  }
}

// Entries of shows pair by index with UpdateOrder, not with Captions; reordering one without the
// other would send values to the wrong label.
void ChargerDialog::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  typedef void (ChargerDialog::*Show)(const Variant&);
  const Show shows[8] = {
      &ChargerDialog::setTime,     &ChargerDialog::setBatteryVoltage, &ChargerDialog::setChargingCurrent,
      &ChargerDialog::setBat1temp, &ChargerDialog::setBat2temp,       &ChargerDialog::setStateStr,
      &ChargerDialog::setErrorStr, &ChargerDialog::setVersionStr};
  for (int i = 0; i < 8; ++i) {
    const plugin::gui::VariableHistoryBuffer* history =
        bundle.getStateVariableHistory(variable(UpdateOrder[i]).constData());
    // A variable the bundle doesn't bring, or brings without values, leaves its label as it was.
    // Of several values only the newest is shown.
    if (history && !history->empty()) {
      (this->*shows[i])(history->last());
    }
  }
}

// Sends the charger's number so that the receiver knows which error to clear. The label isn't
// touched here; it empties when a state other than "Error" is shown.
void ChargerDialog::on_clearErrorButton_clicked() {
  simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(ClearErrorRole)), Variant(_number));
}

void ChargerDialog::translate() {
  for (int i = 0; i < 8; ++i) {
    _captions[i]->setText(trans(QString::fromLatin1(Captions[i])));
  }
  _clearErrorButton->setText(
      trans(QString::fromLatin1(QT_TRANSLATE_NOOP("canvo::sdf::ActorTypeRegistry", "Clear error"))));
}

void ChargerDialog::connected() {}

// The last values stay visible after a disconnect, as nothing here resets the labels.
void ChargerDialog::disconnected() {}

void ChargerDialog::on_messageReceived(::plugin::plugin::DataRole, const Variant&) {}

} // namespace rovalogui
