#ifndef KAVRIK_DEVICES_ROVALO_GUI_CHARGERDIALOG_H
#define KAVRIK_DEVICES_ROVALO_GUI_CHARGERDIALOG_H

#include "plugin/gui/DeviceWidget.h"

class QLabel;
class QPushButton;

namespace rovalogui {

/// The values of one of the robot's battery chargers (0, 1 or 2) and a button that clears its
/// error.
class ChargerDialog : public plugin::gui::DeviceWidget {
  Q_OBJECT
public:
  ChargerDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent, int chargerNumber);
  ~ChargerDialog() override;

  void translate() override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceWidget::update;
  void connected() override;
  void disconnected() override;
  void on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) override;

  void setTime(const Variant& value);
  void setBatteryVoltage(const Variant& value);
  void setChargingCurrent(const Variant& value);
  void setBat1temp(const Variant& value);
  void setBat2temp(const Variant& value);
  /// Shows the state and clears the error unless the state reads "Error".
  void setStateStr(const Variant& value);
  void setVersionStr(const Variant& value);
  void setErrorStr(const Variant& value);

  int chargerNumber() const { return _number; }

public slots:
  void on_clearErrorButton_clicked();

private:
  /// The state variable of the given field ("time", "state", …) of this charger.
  QByteArray variable(const char* field) const;
  void clearErrorUnlessInError();

  const int _number;
  QLabel* _time;
  QLabel* _batteryVoltage;
  QLabel* _chargingCurrent;
  QLabel* _bat1temp;
  QLabel* _bat2temp;
  QLabel* _state;
  QLabel* _version;
  QLabel* _error;
  QPushButton* _clearErrorButton;
  QLabel* _captions[8];
};

} // namespace rovalogui

#endif
