#ifndef KAVRIK_DEVICES_ZUMIO_DIALOG_H
#define KAVRIK_DEVICES_ZUMIO_DIALOG_H

#include "LogPane.h"
#include "tyk/core/Message.h"
#include "plugin/gui/DeviceDialog.h"

class QComboBox;
class QPushButton;

namespace zumiodialog {

/// The dialog of the device "TYK GmbH Norvik Zumio": the serial port ("auto" searches the box),
/// connecting and disconnecting, and the device's information messages. The connection state
/// shown is the device's state variable "isConnected".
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
  /// A line the device posts whole beside its "infoMessage" (LOG_MESSAGE): kept until the
  /// history brings its English, then shown in the chosen language in its place.
  void on_messageReceived(plugin::plugin::DataRole role, const Variant& value) override;

  tyk::qt::log::Log* logDocument() const { return _log.document(); }

public slots:
  void on_portSelector_currentIndexChanged(const QString& text);
  void on_connectButton_clicked();

private:
  bool boxConnected() const;

  QComboBox* _portSelector;
  QPushButton* _connectButton;
  kavrik::devices::LogPane _log;
};

} // namespace zumiodialog

#endif
