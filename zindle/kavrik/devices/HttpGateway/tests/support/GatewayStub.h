#ifndef KAVRIK_DEVICES_HTTPGATEWAY_TESTS_GATEWAYSTUB_H
#define KAVRIK_DEVICES_HTTPGATEWAY_TESTS_GATEWAYSTUB_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "plugin/simulation/DeviceDelegate.h"

namespace gatewaytest {

using devicetest::HostStub;
using tyk::core::variant::Variant;

/// A device plug-in library of the build tree, loaded once for the whole program.
devicetest::DevicePlugin& pluginLibrary(const std::string& name);
/// Makes the Qt application object the devices' network objects need, once.
void ensureApplication();
/// Processes the main thread's Qt events until the condition holds; false after the time.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 5000);
void processEventsFor(int milliseconds);

/// The Python gateway stub (gateway_stub.py) as a child process on 127.0.0.1.
class GatewayStub {
public:
  /// "serve" or "silent".
  explicit GatewayStub(const QString& mode = QStringLiteral("serve"));
  ~GatewayStub();
  int port() const { return _port; }
  QString address() const { return QStringLiteral("127.0.0.1:%1").arg(_port); }
  /// Changes the answer for a method and path ("json", "ng", "nonjson", "http500", "big", "redirect",
  /// "silent").
  void set(const QString& method, const QString& path, const QString& kind, const QString& data = QString());
  /// Every request reported so far (new ones are read first), oldest first.
  QList<QJsonObject> requests();
  /// The requests with this method and path.
  QList<QJsonObject> requests(const QString& method, const QString& path);

private:
  void readAvailable();

  QProcess _process;
  int _port = 0;
  QList<QJsonObject> _requests;
  QStringList _lines;
};

/// One device of a gateway plug-in on a host stub, read and written from the test's thread.
class GatewayDeviceFixture : public ::testing::Test {
protected:
  void load(const std::string& library, const std::string& typeId);
  void TearDown() override;

  /// The texts posted with this role since the last call; others are dropped.
  QStringList messages(int role = 1000);
  /// Waits until a posted role-1000 line contains the text; gives that line (null after the time).
  QString waitForLog(const QString& part, int milliseconds = 5000);
  Variant exec(int role, const Variant& argument = Variant());

  void setConfig(const std::string& name, const Variant& v) { host.set(HostStub::Config, name, v); }
  void setAddress(const QString& address) { setConfig("ipAddress", Variant(address.toStdString())); }
  void setOutput(const std::string& name, const Variant& v) { host.set(HostStub::Output, name, v); }
  Variant input(const std::string& name) const { return host.get(HostStub::Input, name); }
  Variant output(const std::string& name) const { return host.get(HostStub::Output, name); }

  HostStub host;
  plugin::simulation::DeviceDelegate delegate{&host};
  devicetest::DevicePlugin::DevicePtr device;
  QStringList logLines;
};

} // namespace gatewaytest

#endif
