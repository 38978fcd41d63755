#ifndef KAVRIK_DEVICES_OPCUASERVER_DIALOG_H
#define KAVRIK_DEVICES_OPCUASERVER_DIALOG_H

#include <QString>

#include "LogPane.h"
#include "plugin/gui/DeviceDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace opcuaservergui {

/// The dialog of the device "TYK GmbH OPC UA Server": listening port ("portName", 0 shown as
/// "auto") and discovery URL ("discoveryUrl"), a start/stop button that follows the state variable
/// "running", and a log of the server's messages, fetched whenever "numMessages" changes (each
/// fetch empties the device's queue, so every message is shown once).
class Dialog : public plugin::gui::DeviceDialog {
  Q_OBJECT
public:
  explicit Dialog(plugin::gui::DeviceDelegate& delegate);
  ~Dialog() override;

  void translate() override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceDialog::update;
  void connected() override;
  void disconnected() override;

  tyk::qt::log::Log* logDocument() const { return _log.document(); }

public slots:
  void on_portSelector_valueChanged(int value);
  void on_discoveryUrl_textEdited(const QString& text);
  void on_connectButton_clicked();

private:
  bool isRunning() const;
  void writeDiscoveryUrl(const QString& text);
  /// Fetches the queued messages and logs each, in order.
  void updateLog();

  QLabel* _portLabel;
  QSpinBox* _portSelector;
  QLabel* _urlLabel;
  QLineEdit* _discoveryUrl;
  QPushButton* _connectButton;
  kavrik::devices::LogPane _log;
};

} // namespace opcuaservergui

#endif
