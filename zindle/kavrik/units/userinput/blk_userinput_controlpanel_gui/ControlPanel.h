#ifndef KAVRIK_UNITS_USERINPUT_DIALOG_CONTROLPANEL_H
#define KAVRIK_UNITS_USERINPUT_DIALOG_CONTROLPANEL_H

#include "plugin/gui/UnitDialog.h"

class QPushButton;
class QSlider;

namespace kavrik {
namespace units {
namespace userinput {
namespace dialog {

/// Drives the robot by hand: each direction button counts the block's "vx_raw", "vy_raw" or
/// "omega_raw" one up or down (the diagonals two of them), "stop" zeroes all three, and the slider
/// sets "speed" (1 to 100).
class ControlPanel : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit ControlPanel(plugin::gui::UnitDelegate& delegate);

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  /// The button of a name of the panel ("n", "ccl", "stop", ...); null for another name.
  QPushButton* button(const QString& name) const;
  QSlider* speed() const { return _speed; }

public slots:
  void on_ccl_clicked();
  void on_cl_clicked();
  void on_n_clicked();
  void on_s_clicked();
  void on_w_clicked();
  void on_o_clicked();
  void on_nw_clicked();
  void on_no_clicked();
  void on_sw_clicked();
  void on_so_clicked();
  void on_stop_clicked();
  void on_speed_valueChanged(int value);

private:
  /// Reads the count, adds `delta` and writes it back (held to the int range).
  void count(const char* stateVariable, int delta);

  QSlider* _speed;
};

} // namespace dialog
} // namespace userinput
} // namespace units
} // namespace kavrik

#endif
