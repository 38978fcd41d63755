#ifndef KAVRIK_DEVICES_LOCALCAMERA_DIALOG_H
#define KAVRIK_DEVICES_LOCALCAMERA_DIALOG_H

#include "LogPane.h"
#include "plugin/gui/DeviceDialog.h"
#include "tyk/core/StringList.h"

class QComboBox;
class QPushButton;

namespace localcameradialog {

/// The dialog of the device "TYK GmbH Local Camera": picks one of the cameras the device finds,
/// connects and disconnects it, picks one of its formats, and shows the device's log lines.
/// Whether the camera runs is asked of the device (it may give the camera up by itself), not taken
/// from the host's connection state.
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
  /// A line the device posts whole beside its "log" (LOG_MESSAGE): kept until the history brings
  /// its English, then shown in the chosen language in its place.
  void on_messageReceived(plugin::plugin::DataRole role, const Variant& value) override;

  tyk::qt::log::Log* logDocument() const { return _log.document(); }

public slots:
  void on_scanButton_clicked();
  void on_connectButton_clicked();
  void on_deviceSelector_currentIndexChanged(int index);
  void on_resolutionSelector_currentIndexChanged(int index);

private:
  void updateDeviceList();
  void updateResolutions();
  void updateControls();
  /// Whether the device's camera captures, by its own answer.
  bool isConnected();
  /// The device's answer to a request; a request that throws is logged and answers empty, so that
  /// no failure leaves a Qt event handler.
  Variant request(int role);
  void fillResolutions();

  kavrik::devices::LogPane _log;
  tyk::core::StringList _cameras;
  QComboBox* _deviceSelector;
  QPushButton* _scanButton;
  QPushButton* _connectButton;
  QComboBox* _resolutionSelector;
};

} // namespace localcameradialog

#endif
