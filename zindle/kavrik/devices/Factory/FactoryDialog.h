#ifndef KAVRIK_DEVICES_FACTORY_FACTORYDIALOG_H
#define KAVRIK_DEVICES_FACTORY_FACTORYDIALOG_H

#include "GatewayDialog.h"

class QPushButton;

namespace factorygui {

/// The dialog of the device "TYK GmbH Factory": the fleet server's address, a robot-state query
/// and the device's log (help context "Factory").
class FactoryDialog : public httpgateway::GatewayDialog {
  Q_OBJECT
public:
  explicit FactoryDialog(plugin::gui::DeviceDelegate& delegate);
  ~FactoryDialog() override;

  void translate() override;

public slots:
  void on_getRobotStateButton_clicked();

private:
  QPushButton* _getRobotStateButton;
};

} // namespace factorygui

#endif
