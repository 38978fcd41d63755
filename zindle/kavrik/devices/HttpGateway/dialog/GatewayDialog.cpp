#include "GatewayDialog.h"

#include <exception>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "tyk/qt/log/View.h"

namespace httpgateway {

using tyk::core::variant::Variant;

QString variantText(const Variant& value) {
  bool isText = false;
  const QString text = value.get<QString>(&isText);
  if (isText) {
    return text;
  }
  bool converted = false;
  const std::string other = value.toString(&converted);
  return converted ? QString::fromStdString(other) : QString();
}

GatewayDialog::GatewayDialog(plugin::gui::DeviceDelegate& delegate, const QString& helpContext,
                             SimulationDirectExecRole logLinesRole)
    : DeviceDialog(delegate), _caption(new QLabel(this)), _address(new QLineEdit(this)),
      _buttons(new QVBoxLayout), _log(this, [this, helpContext] { return helpAction(helpContext); }) {
  _caption->setObjectName(QStringLiteral("caption"));
  _address->setObjectName(QStringLiteral("address"));
  _log.view()->setObjectName(QStringLiteral("log"));
  // The gateway devices' log lines (the clients of the robot-arm gateway and of the fleet server,
  // GatewayAddress.cpp, GatewayReply.cpp, GatewayRequest.cpp), German in the translations of each
  // device's description.
  _log.setTranslation({QStringLiteral("Using address: %1"), QStringLiteral("No requests to \"%1\": %2"),
                       QStringLiteral("no host given"), QStringLiteral("the host may not hold \"%1\""),
                       QStringLiteral("the port must be a number from 1 to 65535"),
                       QStringLiteral("the host is no valid host name"), QStringLiteral("%1 JSON error: %2 %3\n%4"),
                       QStringLiteral("%1 Failed with reason: %2"),
                       QStringLiteral("%1 missed the deadline of %2 requests in a row: the gateway is lost"),
                       QStringLiteral("reply body larger than 1 MiB, transfer aborted"),
                       QStringLiteral("no complete reply within %1 ms, request aborted"),
                       QStringLiteral("Status data: %1"), QStringLiteral("Program list:\n%1"),
                       QStringLiteral("Response from %1\n%2"), QStringLiteral("Robotstate data: %1"),
                       QStringLiteral("%1 : no \"robotstates\" array in the reply\n%2")},
                      [this](const QString& text) { return trans(text); });

  auto* const layout = new QVBoxLayout(this);
  auto* const row = new QHBoxLayout;
  row->addWidget(_caption);
  row->addWidget(_address);
  layout->addLayout(row);
  layout->addLayout(_buttons);
  layout->addWidget(_log.view());

  // The dialog continues the run-time side's own log.
  QString kept;
  try {
    kept = variantText(simulationDirectExec(Variant(logLinesRole), Variant()));
  } catch (const std::exception& error) {
    log(QString::fromLocal8Bit(error.what()));
  }
  if (!kept.isEmpty()) {
    log(kept);
  }
  _address->setText(QString::fromStdString(readConfigVariable("ipAddress").toString()));
  connect(_address, &QLineEdit::editingFinished, this, &GatewayDialog::on_address_editingFinished);
}

GatewayDialog::~GatewayDialog() = default;

QPushButton* GatewayDialog::addButton(const char* objectName) {
  auto* const button = new QPushButton(this);
  button->setObjectName(QString::fromLatin1(objectName));
  _buttons->addWidget(button);
  return button;
}

void GatewayDialog::setCaption(const QString& text) { _caption->setText(trans(text) + QLatin1Char(':')); }

void GatewayDialog::log(const QString& line) { _log.post(line); }

void GatewayDialog::request(SimulationDirectExecRole role) {
  try {
    simulationDirectExec(Variant(role), Variant());
  } catch (const std::exception& error) {
    log(QString::fromLocal8Bit(error.what()));
  }
}

void GatewayDialog::on_address_editingFinished() {
  const QString address = _address->text();
  // Editing also finishes when the field loses the focus, as when the dialog closes: the same
  // address again is no edit of the project.
  if (address.toStdString() != readConfigVariable("ipAddress").toString()) {
    writeConfigVariable("ipAddress", Variant(address.toStdString()));
  }
  log(QStringLiteral("Using address: %1").arg(address));
}

void GatewayDialog::update(const plugin::gui::DeviceHistoryBundle&) {}

void GatewayDialog::connected() {}

void GatewayDialog::disconnected() {}

void GatewayDialog::on_messageReceived(plugin::plugin::DataRole role, const Variant& value) {
  if (role == plugin::plugin::LOG_MESSAGE) {
    log(variantText(value));
  }
}

} // namespace httpgateway
