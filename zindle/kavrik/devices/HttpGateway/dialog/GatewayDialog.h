#ifndef KAVRIK_DEVICES_HTTPGATEWAY_DIALOG_GATEWAYDIALOG_H
#define KAVRIK_DEVICES_HTTPGATEWAY_DIALOG_GATEWAYDIALOG_H

#include <QString>

#include "LogPane.h"
#include "plugin/gui/DeviceDialog.h"
#include "plugin/simulation/SimulationDirectExecRole.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace httpgateway {

/// What the dialogs of the HTTP gateway devices (robot-arm gateway, fleet server) share: a row with
/// a caption and the address field (configuration variable "ipAddress"), a column of query
/// buttons, and a log that starts with the lines the run-time side has kept and goes on with every
/// role-1000 line it posts. Nothing is registered; the address field is only read at construction.
class GatewayDialog : public plugin::gui::DeviceDialog {
  Q_OBJECT
public:
  /// `helpContext` ends the log's context menu; `logLinesRole` answers the kept log lines (as
  /// httpgateway::DeviceLog::Entries, or as one text).
  GatewayDialog(plugin::gui::DeviceDelegate& delegate, const QString& helpContext,
                SimulationDirectExecRole logLinesRole);
  ~GatewayDialog() override;

  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceDialog::update;
  void connected() override;
  void disconnected() override;
  /// Role 1000: one log line, the device's stamped message in the chosen language, or a text
  /// unchanged (the run-time side stamps it); others nothing.
  void on_messageReceived(plugin::plugin::DataRole role, const Variant& value) override;

  tyk::qt::log::Log* logDocument() const { return _log.document(); }

public slots:
  /// Writes "ipAddress" when the text differs from it and logs "Using address: <text>" (also when
  /// unchanged).
  void on_address_editingFinished();

protected:
  /// A query button below the address row, in the order added.
  QPushButton* addButton(const char* objectName);
  /// The caption: the translated text followed by ":".
  void setCaption(const QString& text);
  /// Starts a query of the run-time side; the answer is dropped. An exception from the host is
  /// logged here rather than let through the Qt event handler.
  void request(SimulationDirectExecRole role);

private:
  void log(const QString& line);

  QLabel* _caption;
  QLineEdit* _address;
  QVBoxLayout* _buttons;
  kavrik::devices::LogPane _log;
};

/// A variant's text: a QString as it is, anything else as its text conversion (empty when none).
QString variantText(const tyk::core::variant::Variant& value);

} // namespace httpgateway

#endif
