#ifndef KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKDIALOG_H
#define KAVRIK_DEVICES_ROVALO_GUI_ROVALOZKDIALOG_H

#include "LogPane.h"
#include "plugin/gui/DeviceWidget.h"

namespace rovalogui {

/// The log of the robot's arm edition: the device's answer to a query at construction and the
/// texts it reports later.
class RovaloZKDialog : public plugin::gui::DeviceWidget {
  Q_OBJECT
public:
  RovaloZKDialog(plugin::gui::DeviceDelegate& delegate, QWidget* parent);
  ~RovaloZKDialog() override;

  void translate() override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceWidget::update;
  void connected() override;
  void disconnected() override;
  void on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) override;

  tyk::qt::log::Log* logDocument() const { return _log.document(); }

private:
  kavrik::devices::LogPane _log;
};

} // namespace rovalogui

#endif
