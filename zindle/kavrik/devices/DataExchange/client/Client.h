#ifndef KAVRIK_DEVICES_DATAEXCHANGE_CLIENT_CLIENT_H
#define KAVRIK_DEVICES_DATAEXCHANGE_CLIENT_CLIENT_H

#include <atomic>

#include <QTimer>

#include "ChannelDevice.h"
#include "LinkNotices.h"
#include "tyk/dataexchange/client/Client.h"

namespace dxdevice {

/// The device "TYK GmbH Data Exchange Client": a data exchange client that registers the
/// channels of the device's reader variants. Before each step every input N gets channel N's
/// latest value; after it the outputs Nw of used writer variants go to channel N.
///
/// `connected` and table changes are handled on the client thread; `error` and `disconnected`
/// on the thread that created the device, which runs an event loop. After a failure, while a
/// connection is wanted and "autoReconnect" is set, the next attempt follows a pause that starts
/// at 0.5 s and doubles up to 10 s, back to 0.5 s once connected.
class Client : public ChannelDevice {
  Q_OBJECT
public:
  static constexpr int firstRetryMs = 500;
  static constexpr int longestRetryMs = 10000;

  explicit Client(plugin::simulation::DeviceDelegate& delegate);
  ~Client() override;

  void init() override;
  void open() override;
  void close() override;
  void start() override;
  void stop() override;
  void read() override;
  void write() override;
  void on_actorVariantAdded(const char* name, const char* unitTypeId) override;
  void on_actorVariantRemoved(const char* name) override;
  bool isConnected() const override;

private:
  void on_client_error(const QString& text);
  void on_client_disconnected();
  void on_retryTimer_timeout();
  void scheduleRetry();

  tyk::dataexchange::client::Client _client;
  std::atomic<bool> _connectionWanted{false};
  std::atomic<int> _retryMs{firstRetryMs};
  QTimer _retryTimer;
  LinkNotices _notices;
};

} // namespace dxdevice

#endif
