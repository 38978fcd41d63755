#ifndef KAVRIK_DEVICES_ROVALO_GUI_ROVALO_H
#define KAVRIK_DEVICES_ROVALO_GUI_ROVALO_H

#include <QPointer>
#include <QString>
#include <QStringList>

#include "plugin/gui/DeviceWidget.h"

namespace rovalogui {

class AddressInput;
class ConnectButton;

/// The robot's connection control: the address field, whose list is the address history, and
/// the button that shows the connection state and connects or disconnects. The state comes from
/// the run-time side (direct-exec role 1005 and the messages 0 and 1005); only "ipAddress" and
/// "ipAddressHistory" are written here.
class Rovalo : public plugin::gui::DeviceWidget {
  Q_OBJECT
public:
  /// The direct-exec role that answers the connection state, and the message carrying it.
  static const int ConnectionStateRole = 1005;
  /// The message of the connecting animation's step.
  static const int ConnectingStepRole = 0;
  static const int LogRole = 1000;
  /// The direct-exec role that answers the error texts kept so far, one a line, time-stamped.
  static const int ErrorLinesRole = 1016;
  /// The kept error lines as stamps and messages (httpgateway::DeviceLog::Entries).
  static const int ErrorEntriesRole = 1018;

  Rovalo(plugin::gui::DeviceDelegate& delegate, QWidget* parent, const QString& helpContext);
  ~Rovalo() override;

  void translate() override;
  QString helpContext() const override;
  void update(const plugin::gui::DeviceHistoryBundle& bundle) override;
  using plugin::gui::DeviceWidget::update;
  virtual void connectDevice();
  void connected() override;
  void disconnected() override;
  void on_messageReceived(::plugin::plugin::DataRole role, const Variant& value) override;

  QString ipAddress() const;
  void setIpAddress(const QString& address);
  QStringList ipAddressHistory() const;
  void toggleConnectionState();
  QAction* helpAction() const;
  using plugin::gui::DeviceWidget::helpAction;

  AddressInput* addressInput() const;
  ConnectButton* connectButton() const;

  /// The run-time side's connection state; -1 when it gives none (no run-time side, a failed or
  /// malformed answer).
  int askConnectionState();

public slots:
  void on_addressInput_editingFinished();

private:
  /// Shows the state on the button and enables the field exactly while not connected.
  void applyConnectionState(int state);

  const QString _helpContext;
  // Guarded: the Base tab takes both into its own layout, and so into its widget tree.
  QPointer<AddressInput> _addressInput;
  QPointer<ConnectButton> _connectButton;
};

} // namespace rovalogui

#endif
