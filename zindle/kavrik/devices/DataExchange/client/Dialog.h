#ifndef KAVRIK_DEVICES_DATAEXCHANGE_CLIENT_DIALOG_H
#define KAVRIK_DEVICES_DATAEXCHANGE_CLIENT_DIALOG_H

#include <QAction>
#include <QMenu>

#include "LogPane.h"
#include "plugin/gui/DeviceDialog.h"
#include "tyk/dataexchange/configuration/Configuration.h"

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class LabeledLineEdit;
class LabeledSpinBox;
} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

namespace dxclient {

/// The dialog of the device "TYK GmbH Data Exchange Client": the server address, automatic
/// reconnection and sending interval, connecting, the channels the server offers, and the
/// component library's actions that turn offered channels into reader/writer pairs.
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

  /// The last channel table the server sent; empty until then.
  const tyk::dataexchange::configuration::Configuration& configuration() const { return _configuration; }
  tyk::qt::log::Log* logDocument() const { return _log.document(); }

public slots:
  void on_connectButton_clicked();
  void on_autoReconnect_stateChanged(int state);
  void on_sendingInterval_valueChanged(int value);
  void on_addItemMenu_triggered(QAction* action);
  void on_addAllItems_triggered();
  void on_removeItemAction_triggered();
  void on_configuration_changed();

private:
  /// Adds the pair of an offered channel; nothing for a name the server does not offer.
  void addChannel(const QString& name);
  void log(const QString& line);

  tyk::dataexchange::configuration::Configuration _configuration;
  tyk::qt::gui::widgets::LabeledLineEdit* _address;
  QPushButton* _connectButton;
  QCheckBox* _autoReconnect;
  tyk::qt::gui::widgets::LabeledSpinBox* _sendingInterval;
  QTableWidget* _table;
  kavrik::devices::LogPane _log;
  QMenu _addItemMenu;
  QAction _addAllItems;
  QAction _removeItem;
  QAction _connect;
};

} // namespace dxclient

#endif
