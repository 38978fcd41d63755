#ifndef KAVRIK_DEVICES_DATAEXCHANGE_SERVER_DIALOG_H
#define KAVRIK_DEVICES_DATAEXCHANGE_SERVER_DIALOG_H

#include <QAction>

#include "LogPane.h"
#include "plugin/gui/DeviceDialog.h"

class QPushButton;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class LabeledSpinBox;
}
} // namespace gui
} // namespace qt
} // namespace tyk

namespace dxserver {

/// The dialog of the device "TYK GmbH Data Exchange Server": the listening port and sending
/// interval, starting and stopping, clients coming and going, and the component library's actions
/// that add a channel (through AddItemDialog) or remove one.
class Dialog : public plugin::gui::DeviceDialog {
  Q_OBJECT
public:
  explicit Dialog(plugin::gui::DeviceDelegate& delegate);
  ~Dialog() override;

  void translate() override;
  QList<QAction*> libraryActions(const QString& variantName, const QString& itemId, bool deviceItem) override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceDialog::update;
  void connected() override;
  void disconnected() override;
  void on_messageReceived(plugin::plugin::DataRole role, const Variant& value) override;

  tyk::qt::log::Log* logDocument() const { return _log.document(); }

public slots:
  void on_connectButton_clicked();
  void on_addItemAction_triggered();
  void on_removeItemAction_triggered();
  void on_sendingInterval_valueChanged(int value);

private:
  void log(const QString& line);

  tyk::qt::gui::widgets::LabeledSpinBox* _port;
  QPushButton* _connectButton;
  tyk::qt::gui::widgets::LabeledSpinBox* _sendingInterval;
  kavrik::devices::LogPane _log;
  QAction _addItem;
  QAction _removeItem;
  QAction _connect;
};

} // namespace dxserver

#endif
