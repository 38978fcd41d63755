#ifndef KAVRIK_DEVICES_DATAEXCHANGE_UDP_DIALOG_H
#define KAVRIK_DEVICES_DATAEXCHANGE_UDP_DIALOG_H

#include <functional>

#include <QAction>
#include <QStringList>

#include "LogPane.h"
#include "plugin/gui/DeviceDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class LabeledSpinBox;
}
} // namespace gui
} // namespace qt
} // namespace tyk

namespace dxudp {

class Listeners;

/// The dialog of the device "TYK GmbH Data Exchange UDP": local port, sending interval, which of
/// the two messages are sent, starting and stopping, and the listener list, kept in the
/// configuration variable "listeners" and passed to a running device at once.
class Dialog : public plugin::gui::DeviceDialog {
  Q_OBJECT
public:
  /// Looks up the addresses of a host name and calls `answer` with them later, on the GUI thread,
  /// unless `context` is gone by then.
  typedef std::function<void(const QString& hostName, QObject* context,
                             std::function<void(const QStringList& addresses)> answer)>
      HostLookup;

  explicit Dialog(plugin::gui::DeviceDelegate& delegate);
  ~Dialog() override;

  /// Replaces the look-up of the local host's addresses (an empty function restores the system's).
  static void setHostLookup(HostLookup lookup);

  void translate() override;
  QList<QAction*> libraryActions(const QString& variantName, const QString& itemId, bool deviceItem) override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceDialog::update;
  void connected() override;
  void disconnected() override;
  void on_messageReceived(plugin::plugin::DataRole role, const Variant& value) override;

  tyk::qt::log::Log* logDocument() const { return _log.document(); }
  Listeners* listeners() const { return _listeners; }

public slots:
  void on_connectButton_clicked();
  void on_sendingInterval_valueChanged(int value);
  void on_message0SendingEnabled_stateChanged(int state);
  void on_message1SendingEnabled_stateChanged(int state);
  void on_listeners_added(const QString& listener);
  void on_listeners_removed(const QString& listener);

private:
  void log(const QString& line);
  void sendListener(int role, const QString& listener);

  tyk::qt::gui::widgets::LabeledSpinBox* _localPort;
  QPushButton* _connectButton;
  QLabel* _intervalLabel;
  QSpinBox* _sendingInterval;
  QLabel* _message0Label;
  QCheckBox* _message0SendingEnabled;
  QLabel* _message1Label;
  QCheckBox* _message1SendingEnabled;
  QGroupBox* _group;
  Listeners* _listeners;
  kavrik::devices::LogPane _log;
  QAction _connect;
};

} // namespace dxudp

#endif
