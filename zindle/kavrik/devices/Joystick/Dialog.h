#ifndef KAVRIK_DEVICES_JOYSTICK_DIALOG_H
#define KAVRIK_DEVICES_JOYSTICK_DIALOG_H

#include "plugin/gui/DeviceDialog.h"
#include "tyk/core/StringList.h"

class QComboBox;
class QLabel;
class QTimer;

namespace joystickdialog {

/// The dialog of the device "TYK GmbH Joystick": a choice of the joysticks present, asked of the
/// device once a second, and the numbers of axes and buttons of the one in use. Only a user's pick
/// stores a joystick ("name") and connects the device; a stored joystick that goes away stays
/// stored, and is selected and connected again when it comes back.
class Dialog : public plugin::gui::DeviceDialog {
  Q_OBJECT
public:
  explicit Dialog(plugin::gui::DeviceDelegate& delegate);
  ~Dialog() override;

  void translate() override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceDialog::update;

public slots:
  void on_deviceSelector_currentIndexChanged(int index);
  void on_devListTimer_timeout();

private:
  void updateList();

  QComboBox* _deviceSelector;
  QLabel* _axesCaption;
  QLabel* _axesValue;
  QLabel* _buttonsCaption;
  QLabel* _buttonsValue;
  QTimer* _devListTimer;
  tyk::core::StringList _joysticks;
  /// False while the constructor fills the list: that first fill connects nothing.
  bool _reconnect = false;
};

} // namespace joystickdialog

#endif
