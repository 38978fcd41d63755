#ifndef KAVRIK_DEVICES_COBOTTA_COBOTTA_H
#define KAVRIK_DEVICES_COBOTTA_COBOTTA_H

#include <atomic>

#include <QObject>
#include <QString>

#include "CobottaClient.h"
#include "DeviceLog.h"
#include "plugin/simulation/Device.h"

namespace cobotta {

/// The device "TYK GmbH Cobotta": a robot-arm gateway reached over HTTP. The host's run-time calls
/// go to the client; the device keeps the newest 100 log lines, posts each new one with role 1000
/// and answers the dialog's roles 1001 (the log), 1002 (status request) and 1003 (program list).
class Cobotta : public QObject, public plugin::simulation::Device {
  Q_OBJECT
public:
  Cobotta(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent);
  ~Cobotta() override;

  /// Reports the device connected; no network traffic.
  void open() override;
  void close() override;
  void start() override;
  void stop() override;
  void read() override;
  void write() override;
  Variant simulationDirectExec(const Variant& role, const Variant& argument) override;
  /// From open to close, whether the peer answers or not.
  bool isConnected() const override { return _open; }

  /// Stamps, keeps and posts one log line.
  void postCobottaLog(const tyk::core::Message& message);

  CobottaClient& client() { return _client; }

private:
  CobottaClient _client;
  httpgateway::DeviceLog _log;
  std::atomic<bool> _open{false};
};

} // namespace cobotta

#endif
