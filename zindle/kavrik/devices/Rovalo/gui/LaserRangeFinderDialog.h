#ifndef KAVRIK_DEVICES_ROVALO_GUI_LASERRANGEFINDERDIALOG_H
#define KAVRIK_DEVICES_ROVALO_GUI_LASERRANGEFINDERDIALOG_H

#include "LogPane.h"
#include "plugin/gui/DeviceWidget.h"

class QLabel;

namespace tyk {
namespace core {
class LaserScanMessage;
} // namespace core
} // namespace tyk

namespace rovalogui {

/// The header and parameters of the newest scan of the robot's first laser range finder, and a
/// log of the scanner's messages.
class LaserRangeFinderDialog : public plugin::gui::DeviceWidget {
  Q_OBJECT
public:
  LaserRangeFinderDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent);
  ~LaserRangeFinderDialog() override;

  static const int Rows = 12;

  void translate() override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceWidget::update;
  void connected() override;
  void disconnected() override;
  void on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) override;

  tyk::qt::log::Log* logDocument() const { return _log.document(); }

private:
  void showScan(const tyk::core::LaserScanMessage& scan);

  kavrik::devices::LogPane _log;
  QLabel* _values[Rows];
  QLabel* _captions[Rows];
};

} // namespace rovalogui

#endif
