#include "Dialog.h"

#include <exception>
#include <vector>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceHistoryBundle.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/Message.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/log/View.h"

namespace opcuaservergui {

using tyk::core::variant::Variant;

namespace {

const int MaxShownMessages = 100;
/// The role under which the device answers its messages whole (OpcUaServer::MessagesRole).
const SimulationDirectExecRole MessagesRole = static_cast<SimulationDirectExecRole>(1002);

} // namespace

Dialog::Dialog(plugin::gui::DeviceDelegate& delegate)
    : DeviceDialog(delegate), _portLabel(new QLabel(this)), _portSelector(new QSpinBox(this)),
      _urlLabel(new QLabel(this)), _discoveryUrl(new QLineEdit(this)), _connectButton(new QPushButton(this)),
      _log(this, [this] { return helpAction(QString()); }) {
  _portSelector->setObjectName(QStringLiteral("portSelector"));
  _discoveryUrl->setObjectName(QStringLiteral("discoveryUrl"));
  _connectButton->setObjectName(QStringLiteral("connectButton"));
  _log.view()->setObjectName(QStringLiteral("log"));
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
  connect(_portSelector, QOverload<int>::of(&QSpinBox::valueChanged), this,
          &Dialog::on_portSelector_valueChanged);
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
void Dialog::writeDiscoveryUrl(const QString& text) {
  writeConfigVariable("discoveryUrl", Variant(text.toStdString()));
}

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
    answer = simulationDirectExec(Variant(MessagesRole), Variant());
  } catch (const std::exception& error) {
    // Whatever the host throws stays in this handler; the dialog keeps its state.
    _log.post(QString::fromLocal8Bit(error.what()));
    return;
  }
  // The device's messages whole, each shown in the language chosen now; an older device's list
  // of texts as they are.
  std::vector<tyk::core::Message> messages;
  if (const auto* whole = answer.getIf<std::vector<tyk::core::Message>>()) {
    messages = *whole;
  } else if (const auto* texts = answer.getIf<tyk::core::StringList>()) {
    for (const std::string& text : *texts) {
      messages.push_back(tyk::core::Message::verbatim(text));
    }
  } else {
    return;
  }
  // The log shows its last 100 lines; of a larger batch only the newest ones could stay, and
  // taking the others in first (each pushing out the oldest line) would cost the GUI thread for
  // nothing.
  int skip = static_cast<int>(messages.size()) - MaxShownMessages;
  for (const tyk::core::Message& message : messages) {
    if (skip-- > 0) {
      continue;
    }
    _log.post(message);
  }
}

} // namespace opcuaservergui
