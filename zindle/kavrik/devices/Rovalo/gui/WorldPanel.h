#ifndef KAVRIK_DEVICES_ROVALO_GUI_WORLDPANEL_H
#define KAVRIK_DEVICES_ROVALO_GUI_WORLDPANEL_H

#include <QTimer>

#include "plugin/gui/DeviceWidget.h"

class QPushButton;

namespace rovalogui {

class WorldView;

/// The live view of the simulated robot's world with its buttons "Fit" and "Clear trail": the
/// World tab of the robot's dialog and the window the tool bar opens. While shown it follows the
/// simulator every 40 ms, reading its state directly (the run's steps never wait for it).
class WorldPanel : public plugin::gui::DeviceWidget {
  Q_OBJECT
public:
  /// The direct-exec role that answers the id of the connection to the simulated robot (-1 when
  /// the robot is not the simulator).
  static const int SimulatorRole = 1017;
  /// How often the view follows the simulator, milliseconds.
  static const int RefreshInterval = 40;

  WorldPanel(plugin::gui::DeviceDelegate& delegate, QWidget* parent);
  ~WorldPanel() override;

  WorldView* view() const { return _view; }
  QPushButton* fitButton() const { return _fit; }
  QPushButton* clearTrailButton() const { return _clearTrail; }

  void translate() override;
  /// "world": the tab's own section of the robot's page, for every Help asked for from it.
  QString helpContext() const override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceWidget::update;
  void connected() override;
  void disconnected() override;
  void on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) override;

public slots:
  /// Takes the simulator's newest state into the view.
  void refresh();

protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void askSimulator();
  void on_clearTrail_clicked();

  WorldView* _view;
  QPushButton* _fit;
  QPushButton* _clearTrail;
  QTimer _timer;
  int _comId = -1;
};

} // namespace rovalogui

#endif
