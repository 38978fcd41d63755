#ifndef KAVRIK_DEVICES_FACTORY_FACTORY_H
#define KAVRIK_DEVICES_FACTORY_FACTORY_H

#include <atomic>

#include <QObject>
#include <QString>

#include "DeviceLog.h"
#include "FactoryClient.h"
#include "plugin/simulation/Device.h"

namespace factory {

/// The device "TYK GmbH Factory": a fleet-management server reached over HTTP. The host's run-time
/// calls go to the client; the device keeps the newest 100 log lines, posts each new one with role
/// 1000 and answers the dialog's roles 1001 (the log) and 1002 (a robot-state query).
class Factory : public QObject, public plugin::simulation::Device {
  Q_OBJECT
public:
  Factory(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent);
  ~Factory() override;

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
  void postLog(const tyk::core::Message& message);

  FactoryClient& client() { return _client; }

private:
  FactoryClient _client;
  httpgateway::DeviceLog _log;
  std::atomic<bool> _open{false};
};

} // namespace factory

#endif
