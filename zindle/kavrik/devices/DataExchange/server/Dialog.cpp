/*
 * Shows and controls the server device: port, start and stop, sending interval, log, and the
 * library actions that add or remove channel pairs. User input goes out as configuration variables
 * and connect or disconnect requests. The host answers through connected(), disconnected(),
 * on_messageReceived() and update(), which bring the widgets and the log in line with the device.
 * The two channel actions are members that libraryActions() prepares anew for each selected item
 * before they are offered.
 */
#include "Dialog.h"

#include <utility>

#include <QHBoxLayout>
#include <QHostAddress>
#include <QPushButton>
#include <QVBoxLayout>

#include "AddItemDialog.h"
#include "ChannelPairs.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "tyk/qt/log/View.h"

namespace dxserver {

using tyk::core::variant::Variant;

namespace {

// A dual-stack server sees IPv4 clients as ::ffff:a.b.c.d; they are shown in their own form.
QString addressText(const QHostAddress& address) {
  // toIPv4Address() also succeeds for an IPv4-mapped IPv6 address, so the mapped form is rebuilt
  // as plain IPv4; a true IPv6 address keeps its own text.
  bool isIPv4 = false;
  const quint32 ipv4 = address.toIPv4Address(&isIPv4);
  return isIPv4 ? QHostAddress(ipv4).toString() : address.toString();
}

} // namespace

// The stored settings are loaded into the fields here, and the port field starts locked if the
// device is already connected. Captions are left to translate().
Dialog::Dialog(plugin::gui::DeviceDelegate& delegate)
    : DeviceDialog(delegate), _port(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _connectButton(new QPushButton(this)), _sendingInterval(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _log(this, [this] { return helpAction(QString()); }) {
  _port->setObjectName(QStringLiteral("port"));
  _connectButton->setObjectName(QStringLiteral("connectButton"));
  _sendingInterval->setObjectName(QStringLiteral("sendingInterval"));
  _log.view()->setObjectName(QStringLiteral("log"));
  // The device's own log lines (Server.cpp), German in the translations of Server.xml.
  _log.setTranslation({QStringLiteral("Connection from %1 refused"), QStringLiteral("Bind address %1 is no numeric address"),
                       QStringLiteral("Allowed client %1 is no numeric address"),
                       QStringLiteral("Connection from %1 dropped: no complete message within %2 s"),
                       QStringLiteral("Connection from %1 dropped: a message left incomplete for %2 s")},
                      [this](const QString& text) { return trans(text); });
  _addItem.setObjectName(QStringLiteral("addItemAction"));
  _removeItem.setObjectName(QStringLiteral("removeItemAction"));
  _connect.setObjectName(QStringLiteral("connectAction"));

  auto* const layout = new QVBoxLayout(this);
  auto* const row = new QHBoxLayout;
  row->addWidget(_port);
  row->addWidget(_connectButton);
  layout->addLayout(row);
  layout->addWidget(_sendingInterval);
  layout->addWidget(_log.view());

  connect(_connectButton, &QPushButton::clicked, this, &Dialog::on_connectButton_clicked);
  connect(&_connect, &QAction::triggered, this, &Dialog::on_connectButton_clicked);
  connect(&_addItem, &QAction::triggered, this, &Dialog::on_addItemAction_triggered);
  connect(&_removeItem, &QAction::triggered, this, &Dialog::on_removeItemAction_triggered);

  // The range is set ahead of the value, since a spin box limits a value to the range in force
  // when it is set.
  _port->setRange(0, 65535);
  _port->setValue(static_cast<int>(readConfigVariable("port").toUInt()));
  _port->setEnabled(!isConnected());
  delegate.registerConfigVariable("port", 1);
  _sendingInterval->setRange(0, 10000);
  _sendingInterval->setSingleStep(20);
  _sendingInterval->setValue(static_cast<int>(readConfigVariable("queuedSendingInterval").toUInt()));
  // Connected only after the stored value is in place, so that loading it does not write it
  // straight back. The port has no such connection: it is written when the server is started.
  connect(_sendingInterval, QOverload<int>::of(&tyk::qt::gui::widgets::LabeledSpinBox::valueChanged), this,
          &Dialog::on_sendingInterval_valueChanged);
  delegate.registerConfigVariable("queuedSendingInterval", 1);
}

Dialog::~Dialog() = default;

void Dialog::log(const QString& line) { _log.post(line); }

void Dialog::translate() {
  // The caption follows isConnected(), which is why connected() and disconnected() call
  // translate() to switch it.
  const QString connectText = isConnected() ? trans("Stop server") : trans("Start server");
  _connectButton->setText(connectText);
  _connect.setText(connectText);
  _port->setLabelText(trans("Server port"));
  _addItem.setText(trans("Add channel"));
  _removeItem.setText(trans("Remove channel"));
  kavrik::devices::relabelChannelPairs(*this);
  _sendingInterval->setLabelText(trans("Sending interval"));
}

void Dialog::on_connectButton_clicked() {
  // Button and port stay locked until the host reports the outcome, so a second click cannot send
  // another request in between. connected() and disconnected() both release the button, but only
  // disconnected() releases the port, which therefore cannot be edited while the server runs.
  _connectButton->setEnabled(false);
  _port->setEnabled(false);
  if (isConnected()) {
    disconnectDevice();
    return;
  }
  // Stored before the connection is requested, so that the request finds the port shown in the
  // field.
  writeConfigVariable("port", Variant(_port->value()));
  connectDevice();
}

void Dialog::connected() {
  translate();
  _connectButton->setEnabled(true);
  log(trans("Server started"));
}

void Dialog::disconnected() {
  translate();
  _connectButton->setEnabled(true);
  _port->setEnabled(true);
  log(trans("Server stopped"));
}

// Code 1000 carries an error text, 1001 and 1002 carry the address and port of a client that came
// or went. Other codes are ignored.
void Dialog::on_messageReceived(plugin::plugin::DataRole role, const Variant& value) {
  const int code = static_cast<int>(role);
  if (code == 1000) {
    bool isText = false;
    const QString text = value.get<QString>(&isText);
    // The device's own text is read against its translations before the prefix joins it.
    log(QStringLiteral("%1: %2").arg(trans("Error"),
                                     _log.translated(isText ? text : QString::fromStdString(value.toString()))));
    return;
  }
  if (code != 1001 && code != 1002) {
    return;
  }
  bool isClient = false;
  const auto client = value.get<std::pair<QHostAddress, quint16>>(&isClient);
  // Without an address and port there is nothing to show, so a payload of another type is dropped.
  if (!isClient) {
    return;
  }
  log(QStringLiteral("%1:%2 %3")
          .arg(addressText(client.first))
          .arg(client.second)
          .arg(code == 1001 ? trans("connected") : trans("disconnected")));
}

// Takes over values changed in the configuration. A variable without a history in the bundle
// leaves its field untouched; otherwise the last entry counts.
void Dialog::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  if (const plugin::gui::VariableHistoryBuffer* history = bundle.getConfigVariableHistory("port")) {
    const QSignalBlocker blocker(_port);
    _port->setValue(static_cast<int>(history->last().toUInt()));
  }
  if (const plugin::gui::VariableHistoryBuffer* history = bundle.getConfigVariableHistory("queuedSendingInterval")) {
    // Without the blocker, setting the value would run on_sendingInterval_valueChanged() and write
    // the received value back to the configuration.
    const QSignalBlocker blocker(_sendingInterval);
    _sendingInterval->setValue(static_cast<int>(history->last().toUInt()));
  }
}

void Dialog::on_sendingInterval_valueChanged(int value) { writeConfigVariable("queuedSendingInterval", Variant(value)); }

// Adding and removing are disabled while a simulation runs, with the reason as tooltip. The device
// item offers adding, any other item offers removing, and both offer starting or stopping the
// server.
QList<QAction*> Dialog::libraryActions(const QString& variantName, const QString&, bool deviceItem) {
  const bool running = isExecutionRunning();
  _addItem.setEnabled(!running);
  _removeItem.setEnabled(!running);
  // The action carries the selected variant's name to on_removeItemAction_triggered(), which has
  // no other way to learn it. Each call overwrites it, so the latest selection counts.
  _removeItem.setData(variantName);
  if (running) {
    const QString refused = trans("Action is not permitted while simulation is running.");
    _addItem.setToolTip(refused);
    _removeItem.setToolTip(refused);
  } else {
    _addItem.setToolTip(trans("Adds a communication channel."));
    _removeItem.setToolTip(trans("Removes the selected communication channel."));
  }
  if (deviceItem) {
    return {&_addItem, &_connect};
  }
  return {&_removeItem, &_connect};
}

void Dialog::on_addItemAction_triggered() {
  QStringList used;
  // Reader and writer names are both collected, since the window checks a new name against the two
  // it would produce.
  for (const kavrik::devices::UnitVariant& variant : kavrik::devices::unitVariants(*this)) {
    used << QString::fromStdString(variant.name);
  }
  AddItemDialog window(this, used);
  // exec() blocks until the window closes. The window is a local object, so its name and type are
  // read below while it still exists; cancelling adds nothing.
  if (window.exec() != QDialog::Accepted) {
    return;
  }
  kavrik::devices::addChannelPair(*this, window.name(), window.type(), [this](const QString& line) { log(line); });
}

void Dialog::on_removeItemAction_triggered() {
  // Uses the name left by the last libraryActions() call.
  kavrik::devices::removeChannelPair(*this, _removeItem.data().toString());
}

} // namespace dxserver
