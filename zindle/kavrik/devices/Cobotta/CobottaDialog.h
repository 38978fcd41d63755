#ifndef KAVRIK_DEVICES_COBOTTA_COBOTTADIALOG_H
#define KAVRIK_DEVICES_COBOTTA_COBOTTADIALOG_H

#include "GatewayDialog.h"

class QPushButton;

namespace cobottagui {

/// The dialog of the device "TYK GmbH Cobotta": the gateway's address, a status and a program-list
/// query, and the device's log (help context "cobotta").
class CobottaDialog : public httpgateway::GatewayDialog {
  Q_OBJECT
public:
  explicit CobottaDialog(plugin::gui::DeviceDelegate& delegate);
  ~CobottaDialog() override;

  void translate() override;

public slots:
  void on_getStatusButton_clicked();
  void on_getProgramListButton_clicked();

private:
  QPushButton* _getStatusButton;
  QPushButton* _getProgramListButton;
};

} // namespace cobottagui

#endif
