#ifndef KAVRIK_DEVICES_ROVALO_GUI_MANIPULATORDIALOG_H
#define KAVRIK_DEVICES_ROVALO_GUI_MANIPULATORDIALOG_H

#include <vector>

#include "LogPane.h"
#include "plugin/gui/DeviceWidget.h"

class QCheckBox;
class QPushButton;

namespace rovalogui {

class PositionModel;
class PositionView;

/// The robot dialog's "Manipulator" tab, for the servo arm: the switches of its three power lines,
/// "Toggle torque", the table of stored arm positions and the log of the texts the robot sends.
class ManipulatorDialog : public plugin::gui::DeviceWidget {
  Q_OBJECT
public:
  /// Direct-exec roles of the arm's commands; power line i is LineRole + i.
  enum Role { ToggleTorqueRole = 1006, StorePositionRole = 1007, LineRole = 1008, LogRole = 1001 };

  ManipulatorDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent);
  ~ManipulatorDialog() override;

  void translate() override;
  /// "manipulator": the tab's own section of the robot's page, for every Help asked for from it.
  QString helpContext() const override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceWidget::update;
  void connected() override;
  void disconnected() override;
  void on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) override;

  tyk::qt::log::Log* logDocument() const { return _log.document(); }
  tyk::qt::log::View* logView() const { return _log.view(); }
  PositionModel* model() const { return _model; }
  PositionView* view() const { return _view; }
  QPushButton* toggleTorque() const { return _toggleTorque; }
  const std::vector<QCheckBox*>& lines() const { return _lines; }

public slots:
  void on_line_stateChanged(int state);
  void on_toggleTorque_clicked();
  void on_addPos();

private:
  void exec(int role, const Variant& argument);

  kavrik::devices::LogPane _log;
  PositionModel* _model;
  PositionView* _view;
  QPushButton* _toggleTorque;
  std::vector<QCheckBox*> _lines;
};

} // namespace rovalogui

#endif
