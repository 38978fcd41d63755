#ifndef KAVRIK_DEVICES_ROVALO_GUI_BASEDIALOG_H
#define KAVRIK_DEVICES_ROVALO_GUI_BASEDIALOG_H

#include "LogPane.h"
#include "plugin/gui/DeviceWidget.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace rovalogui {

class Rovalo;

/// The robot dialog's "Base" tab: the connection control, camera 0's resolution and frame rate,
/// the switch that keeps the drive system still, and the log of the robot's messages.
class BaseDialog : public plugin::gui::DeviceWidget {
  Q_OBJECT
public:
  BaseDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent);
  ~BaseDialog() override;

  void translate() override;
  /// "base": the tab's own section of the robot's page, for every Help asked for from it.
  QString helpContext() const override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceWidget::update;
  void connected() override;
  void disconnected() override;
  void on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) override;

  /// Rebuilds the resolution entries and the selection from the stored values; writes nothing.
  void updateResolutionSelector();

  tyk::qt::log::Log* logDocument() const { return _log.document(); }
  Rovalo* rovalo() const { return _rovalo; }

public slots:
  void on_resolutionSelector_currentIndexChanged(int index);
  void on_disableDriveSystem_stateChanged(int state);

private:
  /// Shows the errors the run-time side reported before the dialog opened.
  void showEarlierErrors();

  kavrik::devices::LogPane _log;
  QLabel* _frequencyCaption;
  QLabel* _frequencyValue;
  QGroupBox* _camera;
  QComboBox* _resolutionSelector;
  QLabel* _resolutionCaption;
  QCheckBox* _disableDriveSystem;
  Rovalo* _rovalo;
};

} // namespace rovalogui

#endif
