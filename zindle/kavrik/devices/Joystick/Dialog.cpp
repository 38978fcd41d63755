/*
 * Shows a combo box of joysticks, whose entry 0 is a fixed "none", above the axis and button
 * counts. A timer asks the device for its list, and a list that differs from the last one makes
 * updateList() rebuild the entries and select the stored name with the combo box's signals
 * blocked. The counts are read from state variables at construction and afterwards taken from the
 * history bundles.
 */
#include "Dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>

#include "plugin/gui/VariableHistoryBuffer.h"

namespace joystickdialog {

using tyk::core::variant::Variant;

namespace {

const int ListInterval = 1000;

} // namespace

Dialog::Dialog(plugin::gui::DeviceDelegate& delegate)
    : DeviceDialog(delegate), _deviceSelector(new QComboBox(this)), _axesCaption(new QLabel(this)),
      _axesValue(new QLabel(this)), _buttonsCaption(new QLabel(this)), _buttonsValue(new QLabel(this)),
      _devListTimer(new QTimer(this)) {
  _deviceSelector->setObjectName(QStringLiteral("deviceSelector"));
  _axesCaption->setObjectName(QStringLiteral("axesCaption"));
  _axesValue->setObjectName(QStringLiteral("axesValue"));
  _buttonsCaption->setObjectName(QStringLiteral("buttonsCaption"));
  _buttonsValue->setObjectName(QStringLiteral("buttonsValue"));
  _devListTimer->setObjectName(QStringLiteral("devListTimer"));

  auto* const layout = new QGridLayout(this);
  layout->addWidget(_deviceSelector, 0, 0, 1, 2);
  layout->addWidget(_axesCaption, 1, 0);
  layout->addWidget(_axesValue, 1, 1);
  layout->addWidget(_buttonsCaption, 2, 0, Qt::AlignTop);
  layout->addWidget(_buttonsValue, 2, 1, Qt::AlignTop);
  layout->setRowStretch(2, 1);
  layout->setColumnStretch(1, 1);

  // Added by hand because an empty first answer equals the initially empty _joysticks, so
  // updateList() would not run and the box would have no entry at all.
  _deviceSelector->addItem(trans("none"));
  on_devListTimer_timeout();
  _axesValue->setText(QString::number(readStateVariable("numAxes").toInt()));
  _buttonsValue->setText(QString::number(readStateVariable("numButtons").toInt()));

  connect(_deviceSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &Dialog::on_deviceSelector_currentIndexChanged);
  _devListTimer->setInterval(ListInterval);
  connect(_devListTimer, &QTimer::timeout, this, &Dialog::on_devListTimer_timeout);
  _devListTimer->start();
  _reconnect = true;
}

Dialog::~Dialog() = default;

void Dialog::on_devListTimer_timeout() {
  const tyk::core::StringList joysticks = simulationDirectExec(Variant(), Variant()).toStringList();
  // Besides sparing the rebuild, this keeps the connection steady: updateList() connects whenever
  // the stored joystick is listed, so running it on each tick would reconnect every second.
  if (joysticks == _joysticks) {
    return;
  }
  _joysticks = joysticks;
  updateList();
}

void Dialog::updateList() {
  int found = -1;
  {
    // A refresh never writes "name": the stored joystick stays stored while it is away.
    const QSignalBlocker blocker(_deviceSelector);
    _deviceSelector->clear();
    _deviceSelector->addItem(trans("none"));
    for (const std::string& name : _joysticks) {
      _deviceSelector->addItem(QString::fromStdString(name));
    }
    const QString stored = QString::fromStdString(readConfigVariable("name").toString());
    found =
        stored.isEmpty() ? -1 : _deviceSelector->findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Entry 0 is "none", so only an index above 0 is a joystick: with js0 and js1 listed and js1
    // stored, found is 2.
    _deviceSelector->setCurrentIndex(found > 0 ? found : 0);
  }
  // This holds for a change anywhere in the list, so another joystick coming or going also
  // reconnects the stored one.
  if (_reconnect && found > 0) {
    connectDevice();
  }
}

void Dialog::on_deviceSelector_currentIndexChanged(int index) {
  // For "none" the null string is stored as an empty name, and connectDevice() still runs.
  const QString name = index > 0 ? _deviceSelector->currentText() : QString();
  writeConfigVariable("name", Variant(name.toStdString()));
  connectDevice();
}

void Dialog::translate() {
  _axesCaption->setText(trans("Number of axes") + QStringLiteral(": "));
  _buttonsCaption->setText(trans("Number of buttons") + QStringLiteral(": "));
  if (_deviceSelector->count() > 0) {
    _deviceSelector->setItemText(0, trans("none"));
  }
}

void Dialog::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  const plugin::gui::VariableHistoryBuffer* axes = bundle.getStateVariableHistory("numAxes");
  // A bundle without this variable, or with an empty history, leaves the last shown number in
  // place.
  if (axes && !axes->empty()) {
    _axesValue->setText(QString::number(axes->last().toInt()));
  }
  const plugin::gui::VariableHistoryBuffer* buttons = bundle.getStateVariableHistory("numButtons");
  if (buttons && !buttons->empty()) {
    _buttonsValue->setText(QString::number(buttons->last().toInt()));
  }
}

} // namespace joystickdialog
