#include "Dialog.h"

#include <exception>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceHistoryBundle.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/log/View.h"

namespace opcuaservergui {

using tyk::core::variant::Variant;

namespace {

const int MaxShownMessages = 100;

} // namespace

Dialog::Dialog(plugin::gui::DeviceDelegate& delegate)
    : DeviceDialog(delegate), _portLabel(new QLabel(this)), _portSelector(new QSpinBox(this)),
      _urlLabel(new QLabel(this)), _discoveryUrl(new QLineEdit(this)), _connectButton(new QPushButton(this)),
      _log(this, [this] { return helpAction(QString()); }) {
  _portSelector->setObjectName(QStringLiteral("portSelector"));
  _discoveryUrl->setObjectName(QStringLiteral("discoveryUrl"));
  _connectButton->setObjectName(QStringLiteral("connectButton"));
  _log.view()->setObjectName(QStringLiteral("log"));
  // The server's messages (OPCUA_Server.cpp, OpcUaServer.cpp, ServerTexts.cpp), German in the
  // translations of OpcUaServer.xml.
  _log.setTranslation({QStringLiteral("Listening on port %1"), QStringLiteral("The OPC UA server on port %1 could not start"),
                       QStringLiteral("The previous server did not stop within 1 s; not started again"),
                       QStringLiteral("Discovery URL \"%1\" is no host name, address or network interface: the "
                                      "default host is announced"),
                       QStringLiteral("Node read %1 with value %2"), QStringLiteral("Node written %1 with value %2"),
                       QStringLiteral("Write"),
                       QStringLiteral("Session refused: %1 sessions on the connection of client %2 already (at most %3 per connection)"),
                       QStringLiteral("Session refused: %1 sessions of client %2 already (at most %3 per client)"),
                       QStringLiteral("Session refused: %1 sessions open already")},
                      [this](const QString& text) { return trans(text); });

  auto* const layout = new QVBoxLayout(this);
  auto* const form = new QFormLayout;
  form->addRow(_portLabel, _portSelector);
  form->addRow(_urlLabel, _discoveryUrl);
  form->addRow(_connectButton);
  layout->addLayout(form);
  layout->addWidget(_log.view());

  _portSelector->setRange(0, 65535);
  _portSelector->setValue(readConfigVariable("portName").toInt());
  _discoveryUrl->setText(QString::fromStdString(readConfigVariable("discoveryUrl").toString()));

  // Connected after the initial values, so that nothing is written back.
  connect(_portSelector, QOverload<int>::of(&QSpinBox::valueChanged), this, &Dialog::on_portSelector_valueChanged);
  connect(_discoveryUrl, &QLineEdit::textEdited, this, &Dialog::on_discoveryUrl_textEdited);
  connect(_connectButton, &QPushButton::clicked, this, &Dialog::on_connectButton_clicked);
  delegate.registerStateVariable("numMessages", 1);
  updateLog();
}

Dialog::~Dialog() = default;

bool Dialog::isRunning() const { return readStateVariable("running").toBool(); }

void Dialog::translate() {
  const bool running = isRunning();
  _connectButton->setText(running ? trans(QStringLiteral("Stop")) : trans(QStringLiteral("Start")));
  _portSelector->setEnabled(!running);
  _discoveryUrl->setEnabled(!running);
  _portLabel->setText(trans(QStringLiteral("Listening port:")));
  _urlLabel->setText(trans(QStringLiteral("Discovery URL:")));
  // Port 0 lets the system choose; only the shown text changes with the language.
  _portSelector->setSpecialValueText(trans(QStringLiteral("auto")));
}

void Dialog::connected() { translate(); }

void Dialog::disconnected() { translate(); }

void Dialog::on_portSelector_valueChanged(int value) { writeConfigVariable("portName", Variant(value)); }

// The URL is kept as UTF-8, so that any character the user types survives saving and reloading.
void Dialog::writeDiscoveryUrl(const QString& text) { writeConfigVariable("discoveryUrl", Variant(text.toStdString())); }

void Dialog::on_discoveryUrl_textEdited(const QString& text) { writeDiscoveryUrl(text); }

void Dialog::on_connectButton_clicked() {
  if (isRunning()) {
    disconnectDevice();
    return;
  }
  writeConfigVariable("portName", Variant(_portSelector->value()));
  writeDiscoveryUrl(_discoveryUrl->text());
  connectDevice();
}

void Dialog::update(const plugin::gui::DeviceHistoryBundle& bundle) {
  if (bundle.getStateVariableHistory("numMessages")) {
    updateLog();
  }
}

void Dialog::updateLog() {
  Variant answer;
  try {
    answer = simulationDirectExec(Variant(), Variant());
  } catch (const std::exception& error) {
    // Whatever the host throws stays in this handler; the dialog keeps its state.
    _log.post(QString::fromLocal8Bit(error.what()));
    return;
  }
  bool isList = false;
  const tyk::core::StringList messages = answer.get<tyk::core::StringList>(&isList);
  if (!isList) {
    return;
  }
  // The log shows its last 100 lines; of a larger batch only the newest ones could stay, and
  // taking the others in first (each pushing out the oldest line) would cost the GUI thread for
  // nothing.
  int skip = static_cast<int>(messages.size()) - MaxShownMessages;
  for (const std::string& message : messages) {
    if (skip-- > 0) {
      continue;
    }
    _log.post(QString::fromStdString(message));
  }
}

} // namespace opcuaservergui
