#include "GatewayDialog.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "tyk/core/Message.h"
#include "tyk/core/variant/VariantText.h"
#include "tyk/qt/log/View.h"
#include "tyk/qt/translation/MessageText.h"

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
  auto* const layout = new QVBoxLayout(this);
  auto* const row = new QHBoxLayout;
  row->addWidget(_caption);
  row->addWidget(_address);
  layout->addLayout(row);
  layout->addLayout(_buttons);
  layout->addWidget(_log.view());

  // The dialog continues the run-time side's own log: its kept lines as one entry, each its stamp
  // and its message in the language chosen now (a run-time side that answers text: that text).
  QString kept;
  try {
    const Variant answer = simulationDirectExec(Variant(logLinesRole), Variant());
    if (const auto* entries = answer.getIf<std::vector<std::pair<std::string, tyk::core::Message>>>()) {
      QStringList lines;
      for (const auto& entry : *entries) {
        lines << QString::fromStdString(entry.first) + tyk::qt::translation::MessageText::shown(entry.second);
      }
      kept = lines.join(QLatin1Char('\n'));
    } else {
      kept = httpgateway::variantText(answer);
    }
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
  log(trans("Using address: %1").arg(address));
}

void GatewayDialog::update(const plugin::gui::DeviceHistoryBundle&) {}

void GatewayDialog::connected() {}

void GatewayDialog::disconnected() {}

void GatewayDialog::on_messageReceived(plugin::plugin::DataRole role, const Variant& value) {
  if (role != plugin::plugin::LOG_MESSAGE) {
    return;
  }
  // The device's stamped line whole (DeviceLog), in the language chosen now; a text as it is.
  const tyk::core::Message message = tyk::core::variant::variantMessage(value);
  if (message.empty()) {
    log(httpgateway::variantText(value));
  } else {
    _log.post(message);
  }
}

} // namespace httpgateway
