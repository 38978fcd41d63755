#ifndef KAVRIK_DEVICES_ROVALO_GUI_DIALOG_H
#define KAVRIK_DEVICES_ROVALO_GUI_DIALOG_H

#include "plugin/gui/DeviceDialog.h"

class QTabWidget;

namespace rovalogui {

class BaseDialog;
class ManipulatorDialog;
class WorldPanel;

/// The device dialog of "TYK GmbH Rovalo": the tabs "Base", "Manipulator" and, while the robot's
/// address names the simulator, "World". Each tab is attached to the delegate by itself, so the
/// dialog passes nothing on.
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
  void on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) override;

  QTabWidget* tabs() const { return _tabs; }
  BaseDialog* baseDialog() const { return _base; }
  WorldPanel* worldPanel() const { return _world; }
  /// Whether an address names the simulated robot ("sim" or "sim:…").
  static bool namesSimulator(const QString& address);

private:
  QTabWidget* _tabs;
  BaseDialog* _base;
  ManipulatorDialog* _manipulator;
  WorldPanel* _world;
};

} // namespace rovalogui

#endif
