/*
 * Loads the OPC UA server device onto a host stub and gives tests blocking calls around its
 * asynchronous behaviour. Opening and closing note a notice count, start the operation and process
 * the main thread's Qt events until the count rises. Device messages are drained into `seen`,
 * which the port lookup and the line searches read.
 */
#include "OpcUaServerFixture.h"

#include <unistd.h>

#include <chrono>
#include <map>
#include <memory>
#include <thread>

#include <QCoreApplication>

#include "tyk/core/StringList.h"

namespace opcuatest {

void ensureApplication() {
  // QCoreApplication keeps references to argc and argv, so they are static and outlive this call.
  static int argc = 1;
  static char name[] = "dev_opcuaserver_tests";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    new QCoreApplication(argc, argv);
  }
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  // The condition is tested before the clock, so one that already holds returns true even with a
  // time of 0.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

void onExecutionThread(const std::function<void()>& task) {
  std::thread thread(task);
  thread.join();
}

void Client::send(const std::string& line) {
  const std::string text = line + "\n";
  std::size_t done = 0;
  while (done < text.size()) {
    // One call may take only part of the text, so the loop goes on after the bytes already
    // written.
    const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
    if (n <= 0) {
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

namespace {

devicetest::DevicePlugin& library() {
  // Never destroyed: the library's interface object is a static that ends before this would.
  static auto* const plugin = new devicetest::DevicePlugin("dev_opcuaserver_sim");
  return *plugin;
}

} // namespace

ServerDevice::ServerDevice() {
  ensureApplication();
  setConfig("portName", Variant(0));
  setConfig("discoveryUrl", Variant(std::string("auto")));
  setConfig("bindAddress", Variant(std::string("127.0.0.1")));
  device = library().load("TYK GmbH OPC UA Server", delegate);
}

ServerDevice::~ServerDevice() {
  if (device) {
    device->close();
    // The device is freed only after the state reports that it stopped, or after 2 s; the result
    // of the wait is not used.
    waitFor([this] { return host.get(HostStub::State, "running").toBool() == false; }, 2000);
    device.reset();
    QCoreApplication::processEvents();
  }
}

bool ServerDevice::open() {
  // Taken before the call, so that a notice arriving during open itself also counts.
  const int before = host.connectedCount();
  device->open();
  return waitFor([&] { return host.connectedCount() > before; });
}

bool ServerDevice::close() {
  const int before = host.disconnectedCount();
  device->close();
  return waitFor([&] { return host.disconnectedCount() > before; });
}

int ServerDevice::port() {
  const QString prefix = QStringLiteral("Listening on port ");
  const QStringList& all = lines();
  // Searched from the end because each reopening can add a newer line; "Listening on port 4840"
  // gives 4840.
  for (int i = all.size() - 1; i >= 0; --i) {
    if (all[i].startsWith(prefix)) {
      return all[i].mid(prefix.size()).toInt();
    }
  }
  return 0;
}

QStringList ServerDevice::fetch() {
  QCoreApplication::processEvents();
  QStringList out;
  const Variant list = device->simulationDirectExec(Variant(), Variant());
  for (const std::string& line : list.toStringList()) {
    out.append(QString::fromStdString(line));
  }
  seen += out;
  return out;
}

const QStringList& ServerDevice::lines() {
  fetch();
  return seen;
}

void ServerDevice::read() {
  onExecutionThread([this] { device->read(); });
}

void ServerDevice::write() {
  onExecutionThread([this] { device->write(); });
}

} // namespace opcuatest
