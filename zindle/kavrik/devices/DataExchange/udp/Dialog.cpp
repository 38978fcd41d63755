/*
 * Shows the UDP device's settings and writes each change back to the configuration variables. The
 * constructor loads the controls from those variables and only then connects the change signals.
 * The connect button requests a start or stop and stays locked until connected() or disconnected()
 * reports the result. Edits in the listener table take two paths: the stored list is rewritten,
 * and the device is told directly through simulationDirectExec. Messages from the device and state
 * changes end up in the log pane.
 */
#include "Dialog.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QHostInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Listeners.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "tyk/qt/log/View.h"

namespace dxudp {

using tyk::core::variant::Variant;

namespace {

// The device's requests: add or remove one listener.
const SimulationDirectExecRole AddListener = static_cast<SimulationDirectExecRole>(0);
const SimulationDirectExecRole RemoveListener = static_cast<SimulationDirectExecRole>(1);

// A failed look-up is not reported separately: the address list is then empty and `answer` is
// still called.
void systemLookup(const QString& hostName, QObject* context, std::function<void(const QStringList&)> answer) {
  QHostInfo::lookupHost(hostName, context, [answer](const QHostInfo& info) {
    QStringList addresses;
    for (const QHostAddress& address : info.addresses()) {
      addresses << address.toString();
    }
    answer(addresses);
  });
}

// The function-local static is created on first use and shared by all dialogs of the process, so a
// replacement applies to every one of them.
Dialog::HostLookup& hostLookup() {
  static Dialog::HostLookup lookup = systemLookup;
  return lookup;
}

tyk::core::StringList listenersOf(const Variant& value) { return value.toStringList(); }

} // namespace

// A dialog picks the function up at its next connected(); a look-up already running keeps its own
// `answer`.
void Dialog::setHostLookup(HostLookup lookup) { hostLookup() = lookup ? std::move(lookup) : HostLookup(systemLookup); }

// Members are initialized in the order of their declaration, so _group must stay declared before
// _listeners, which takes it as parent.
Dialog::Dialog(plugin::gui::DeviceDelegate& delegate)
    : DeviceDialog(delegate), _localPort(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _connectButton(new QPushButton(this)), _intervalLabel(new QLabel(this)), _sendingInterval(new QSpinBox(this)),
      _message0Label(new QLabel(this)), _message0SendingEnabled(new QCheckBox(this)), _message1Label(new QLabel(this)),
      _message1SendingEnabled(new QCheckBox(this)), _group(new QGroupBox(this)), _listeners(new Listeners(_group)),
      _log(this, [this] { return helpAction(QString()); }) {
  _localPort->setObjectName(QStringLiteral("localPort"));
  _connectButton->setObjectName(QStringLiteral("connectButton"));
  _sendingInterval->setObjectName(QStringLiteral("sendingInterval"));
  _message0SendingEnabled->setObjectName(QStringLiteral("message0SendingEnabled"));
  _message1SendingEnabled->setObjectName(QStringLiteral("message1SendingEnabled"));
  _group->setObjectName(QStringLiteral("listenerGroup"));
  _listeners->setObjectName(QStringLiteral("listeners"));
  _log.view()->setObjectName(QStringLiteral("log"));
  // The device's own log lines (Com.cpp), German in the translations of Com.xml.
  _log.setTranslation({QStringLiteral("Bind address %1 is no numeric address")},
                      [this](const QString& text) { return trans(text); });
  _connect.setObjectName(QStringLiteral("connectAction"));

  auto* const layout = new QVBoxLayout(this);
  auto* const row = new QHBoxLayout;
  row->addWidget(_localPort);
  row->addWidget(_connectButton);
  layout->addLayout(row);
  auto* const form = new QFormLayout;
  form->addRow(_intervalLabel, _sendingInterval);
  form->addRow(_message0Label, _message0SendingEnabled);
  form->addRow(_message1Label, _message1SendingEnabled);
  layout->addLayout(form);
  auto* const groupLayout = new QVBoxLayout(_group);
  groupLayout->setContentsMargins(0, 0, 0, 0);
  groupLayout->addWidget(_listeners);
  layout->addWidget(_group);
  layout->addWidget(_log.view());

  // Every control is set before its change signal is connected, so that nothing is written back.
  _localPort->setRange(0, 65535);
  _localPort->setValue(readConfigVariable("local_port").toInt());
  // The range has to come before the value: a QSpinBox clamps to its current range, 0 to 99 by
  // default, so a stored 500 would otherwise turn into 99.
  _sendingInterval->setRange(0, 1000);
  _sendingInterval->setSingleStep(50);
  _sendingInterval->setSuffix(QStringLiteral("ms"));
  _sendingInterval->setValue(readConfigVariable("sendingInterval").toInt());
  _message0SendingEnabled->setChecked(readConfigVariable("message0SendingEnabled").toBool());
  _message1SendingEnabled->setChecked(readConfigVariable("message1SendingEnabled").toBool());
  _listeners->set(listenersOf(readConfigVariable("listeners")));

  // The port has no change connection here; its value is stored only when a start is requested.
  connect(_connectButton, &QPushButton::clicked, this, &Dialog::on_connectButton_clicked);
  connect(&_connect, &QAction::triggered, this, &Dialog::on_connectButton_clicked);
  connect(_sendingInterval, QOverload<int>::of(&QSpinBox::valueChanged), this, &Dialog::on_sendingInterval_valueChanged);
  connect(_message0SendingEnabled, &QCheckBox::stateChanged, this, &Dialog::on_message0SendingEnabled_stateChanged);
  connect(_message1SendingEnabled, &QCheckBox::stateChanged, this, &Dialog::on_message1SendingEnabled_stateChanged);
  connect(_listeners, &Listeners::added, this, &Dialog::on_listeners_added);
  connect(_listeners, &Listeners::removed, this, &Dialog::on_listeners_removed);
}

Dialog::~Dialog() = default;

void Dialog::log(const QString& line) { _log.post(line); }

// Besides language changes, connected() and disconnected() call this too, because the button and
// the action take their text from isConnected().
void Dialog::translate() {
  const QString connectText = isConnected() ? trans("Stop server") : trans("Start server");
  _connectButton->setText(connectText);
  _connect.setText(connectText);
  _localPort->setLabelText(trans("Server port"));
  _intervalLabel->setText(trans("Interval"));
  // QSpinBox shows the special text at its minimum, so the interval 0 reads "auto" instead of
  // "0ms".
  _sendingInterval->setSpecialValueText(trans("auto"));
  _message0Label->setText(trans("Enable sending message %1 output").arg(0));
  _message1Label->setText(trans("Enable sending message %1 output").arg(1));
  _group->setTitle(trans("Listeners"));
  _listeners->setColumnHeaderText(0, trans("IP Address"));
  _listeners->setColumnHeaderText(1, trans("Port"));
}

// Serves both the button and the library action. Button and port are locked before the request, so
// a second click cannot send another one while the first is pending. After a start only the button
// is released, since the port stays fixed while the server runs; disconnected() releases both.
void Dialog::on_connectButton_clicked() {
  _connectButton->setEnabled(false);
  _localPort->setEnabled(false);
  if (isConnected()) {
    disconnectDevice();
    return;
  }
  // The port must be stored before connectDevice(), as nothing has written an edited value until
  // now.
  writeConfigVariable("local_port", Variant(_localPort->value()));
  connectDevice();
}

void Dialog::connected() {
  translate();
  _connectButton->setEnabled(true);
  // The look-up may take long (a resolver that does not answer); the dialog stays responsive and
  // logs the addresses when they come.
  const QString heading = trans("Server listening at:");
  // A replaced look-up function may not observe the context object, so the answer checks for
  // itself that the dialog still exists. QPointer becomes null when the dialog is destroyed.
  QPointer<Dialog> self(this);
  hostLookup()(QHostInfo::localHostName(), this, [self, heading](const QStringList& addresses) {
    if (!self) {
      return;
    }
    // Builds one log entry with each address on its own line; with no addresses the heading is
    // logged alone.
    QString entry = heading;
    for (const QString& address : addresses) {
      entry += QLatin1Char('\n') + address;
    }
    entry += QLatin1Char('\n');
    self->log(entry);
  });
}

void Dialog::disconnected() {
  translate();
  _connectButton->setEnabled(true);
  _localPort->setEnabled(true);
  log(trans("Server stopped") + QLatin1Char('\n'));
}

// The value 0 means sending on data change rather than a period of 0 ms, hence the separate log
// text.
void Dialog::on_sendingInterval_valueChanged(int value) {
  log(value != 0 ? trans("Transmit interval changed to %1 ms").arg(value) : trans("Transmission on data change"));
  writeConfigVariable("sendingInterval", Variant(value));
}

void Dialog::on_message0SendingEnabled_stateChanged(int state) {
  // The signal delivers a Qt::CheckState, where Checked is 2, so the state is compared and stored
  // as a plain bool.
  writeConfigVariable("message0SendingEnabled", Variant(state == Qt::Checked));
}

void Dialog::on_message1SendingEnabled_stateChanged(int state) {
  writeConfigVariable("message1SendingEnabled", Variant(state == Qt::Checked));
}

// Role 0 adds the listener; any other value removes it.
void Dialog::sendListener(int role, const QString& listener) {
  simulationDirectExec(Variant(role == 0 ? AddListener : RemoveListener), Variant(listener.toStdString()));
}

// The list is read afresh and extended without a check for duplicates, so the same listener can be
// stored twice. on_listeners_removed() counts on that when it decides whether the device must be
// told.
void Dialog::on_listeners_added(const QString& listener) {
  tyk::core::StringList entries = listenersOf(readConfigVariable("listeners"));
  entries.append(listener.toStdString());
  writeConfigVariable("listeners", Variant(entries));
  log(trans("Listener added ") + listener);
  sendListener(0, listener);
}

void Dialog::on_listeners_removed(const QString& listener) {
  // Equal rows are equal entries: one row goes, so one entry goes, and the device keeps sending to
  // the listener as long as a row still shows it.
  tyk::core::StringList entries = listenersOf(readConfigVariable("listeners"));
  const std::string removed = listener.toStdString();
  bool stillListed = false;
  tyk::core::StringList kept;
  bool taken = false;
  // Drops the first equal entry only. With A, B, A and A removed, the first A is skipped, B is
  // kept, and the second A sets stillListed; B, A is stored and the device gets no removal. With
  // A, B the result is B, and the removal is sent. If no entry matches, the list is written back
  // unchanged and the removal is still sent.
  for (const std::string& entry : entries) {
    if (!taken && entry == removed) {
      taken = true;
      continue;
    }
    stillListed = stillListed || entry == removed;
    kept.append(entry);
  }
  writeConfigVariable("listeners", Variant(kept));
  log(trans("Listener removed ") + listener);
  if (!stillListed) {
    sendListener(1, listener);
  }
}

void Dialog::on_messageReceived(plugin::plugin::DataRole role, const Variant& value) {
  if (static_cast<int>(role) != 1000) {
    return;
  }
  bool isText = false;
  // A value that does not convert to QString is logged in its toString() form. The two-argument
  // arg() below fills both places in one pass, so a "%1" inside the device's text is not replaced.
  const QString text = value.get<QString>(&isText);
  // The device's own text is read against its translations before the prefix joins it.
  log(QStringLiteral("%1: %2").arg(trans("Error"),
                                   _log.translated(isText ? text : QString::fromStdString(value.toString()))));
}

// The action is a member of the dialog, so the pointer is valid only as long as the dialog and
// must not be deleted by the caller.
QList<QAction*> Dialog::libraryActions(const QString&, const QString&, bool) { return {&_connect}; }

void Dialog::update(const plugin::gui::DeviceHistoryBundle&) {}

} // namespace dxudp
