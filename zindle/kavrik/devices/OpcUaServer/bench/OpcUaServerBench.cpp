// The OPC UA server device's costs:
//
//   DeviceStep / NoOpDeviceStep   read + write through the lean device host (goal: 5 µs), beside a
//                                 device that makes the 16 host calls and nothing else;
//   ClientReadThroughDevice /     the median of 1000 reads of one node by node-opcua-client, through
//   ClientReadBareLibrary         the device's callbacks (message line included) and through the
//                                 library's server with a bare callback (goal: at most 1.2 × bare);
//   MessagesAfterManyReads        100,000 client reads with nobody fetching the messages: the list
//                                 length and the growth of the resident memory (goal: bounded by
//                                 the list's cap).
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "DeviceBenchHost.h"
#include "DevicePlugin.h"
#include "NodeDriver.h"
#include "plugin/simulation/Device.h"
#include "tyk/opcua/Server.h"

namespace {

using devicetest::DeviceBenchHost;
using tyk::core::variant::Variant;

void application() {
  static int argc = 1;
  static char name[] = "dev_opcuaserver_bench";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    new QCoreApplication(argc, argv);
  }
}

devicetest::DevicePlugin& library() {
  static devicetest::DevicePlugin plugin("dev_opcuaserver_sim");
  return plugin;
}

const char* const kInputs[8] = {"in1", "in2", "in3", "in4", "in5", "in6", "in7", "in8"};
const char* const kOutputs[8] = {"out1", "out2", "out3", "out4", "out5", "out6", "out7", "out8"};

/// A device that only makes the calls of a step: eight inputs written, eight outputs read.
class NoOpDevice : public plugin::simulation::Device {
public:
  explicit NoOpDevice(plugin::simulation::DeviceDelegate& delegate) : Device(delegate, nullptr) {}
  void open() override {}
  void close() override {}
  void start() override {}
  void stop() override {}
  void read() override {
    for (const char* name : kInputs) {
      writeInput(name, Variant(std::int32_t(0)));
    }
  }
  void write() override {
    for (const char* name : kOutputs) {
      benchmark::DoNotOptimize(readOutput(name).toInt32());
    }
  }
};

void DeviceStep(benchmark::State& state) {
  application();
  DeviceBenchHost host;
  host.value = Variant(std::int32_t(7));
  plugin::simulation::DeviceDelegate delegate(&host);
  auto device = library().load("TYK GmbH OPC UA Server", delegate);
  for (auto _ : state) {
    device->read();
    device->write();
  }
}
BENCHMARK(DeviceStep);

void NoOpDeviceStep(benchmark::State& state) {
  DeviceBenchHost host;
  host.value = Variant(std::int32_t(7));
  plugin::simulation::DeviceDelegate delegate(&host);
  NoOpDevice device(delegate);
  for (auto _ : state) {
    device.read();
    device.write();
  }
}
BENCHMARK(NoOpDeviceStep);

/// Runs a driver command while the main thread processes the device's queued messages.
std::string command(tyk::opcua::test::NodeDriver& driver, const std::string& line, int timeoutMs) {
  std::string reply;
  std::thread asker([&] { reply = driver.command(line, nullptr, timeoutMs); });
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    asker.join();
    done = true;
  });
  while (!done) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  watcher.join();
  QCoreApplication::processEvents();
  return reply;
}

/// The number after "key": in a reply line.
double number(const std::string& reply, const std::string& key) {
  return std::atof(tyk::opcua::test::jsonField(reply, key).c_str());
}

/// The device open on 127.0.0.1 at a port the system chose, and its port.
struct OpenDevice {
  OpenDevice() {
    application();
    host.config["portName"] = Variant(0);
    host.config["discoveryUrl"] = Variant(std::string("auto"));
    host.config["bindAddress"] = Variant(std::string("127.0.0.1"));
    host.config["allowedClients"] = Variant();
    device = library().load("TYK GmbH OPC UA Server", delegate);
    device->open();
    // The port is in the start-up line among the messages.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (port == 0 && std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      for (const std::string& line : device->simulationDirectExec(Variant(), Variant()).toStringList()) {
        if (line.rfind("Listening on port ", 0) == 0) {
          port = std::atoi(line.c_str() + 18);
        }
      }
    }
  }
  ~OpenDevice() {
    device->close();
    device.reset();
  }
  DeviceBenchHost host;
  plugin::simulation::DeviceDelegate delegate{&host};
  devicetest::DevicePlugin::DevicePtr device;
  int port = 0;
};

std::unique_ptr<tyk::opcua::test::NodeDriver> connectedDriver(benchmark::State& state, int port) {
  auto driver = std::make_unique<tyk::opcua::test::NodeDriver>("bench");
  if (!driver->problem().empty()) {
    state.SkipWithError(driver->problem().c_str());
    return nullptr;
  }
  const std::string reply = command(*driver, "connect opc.tcp://127.0.0.1:" + std::to_string(port), 60000);
  if (tyk::opcua::test::jsonField(reply, "ok") != "true") {
    state.SkipWithError(("connect: " + reply).c_str());
    return nullptr;
  }
  return driver;
}

void ClientReadThroughDevice(benchmark::State& state) {
  OpenDevice open;
  auto driver = connectedDriver(state, open.port);
  if (!driver) {
    return;
  }
  for (auto _ : state) {
    const std::string reply = command(*driver, "bench read ns=1;s=in1 1000", 120000);
    state.counters["median_us"] = number(reply, "median_us");
    state.counters["p99_us"] = number(reply, "p99_us");
  }
  command(*driver, "close", 10000);
}
BENCHMARK(ClientReadThroughDevice)->Iterations(1)->Unit(benchmark::kMillisecond);

void ClientReadBareLibrary(benchmark::State& state) {
  tyk::opcua::ServerConfig config;
  config.port = 0;
  config.bindAddress = "127.0.0.1";
  tyk::opcua::Server server(config);
  tyk::opcua::DataSourceVariable v;
  v.nodeId = tyk::opcua::NodeId::string(1, "in1");
  v.browseName = tyk::opcua::QualifiedName{1, "in1"};
  v.displayName = tyk::opcua::LocalizedText{"en-US", "in1"};
  v.accessLevel = tyk::opcua::access::Read | tyk::opcua::access::Write;
  v.read = [](void*, const tyk::opcua::NodeId&) {
    return tyk::opcua::DataValue(tyk::opcua::Variant::int32(0));
  };
  server.addDataSourceVariable(v);
  server.startup();
  std::atomic<bool> stop{false};
  std::thread serving([&] {
    while (!stop) {
      server.iterate(true);
    }
  });
  application();
  auto driver = connectedDriver(state, server.port());
  if (driver) {
    for (auto _ : state) {
      const std::string reply = command(*driver, "bench read ns=1;s=in1 1000", 120000);
      state.counters["median_us"] = number(reply, "median_us");
      state.counters["p99_us"] = number(reply, "p99_us");
    }
    command(*driver, "close", 10000);
  }
  stop = true;
  serving.join();
  server.shutdown();
}
BENCHMARK(ClientReadBareLibrary)->Iterations(1)->Unit(benchmark::kMillisecond);

/// Resident memory in KiB.
double residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::atof(line.c_str() + 6);
    }
  }
  return 0;
}

void MessagesAfterManyReads(benchmark::State& state) {
  OpenDevice open;
  auto driver = connectedDriver(state, open.port);
  if (!driver) {
    return;
  }
  command(*driver, "bench read ns=1;s=in1 1000", 120000);
  const double before = residentKiB();
  for (auto _ : state) {
    command(*driver, "bench read ns=1;s=in1 100000", 600000);
  }
  state.counters["rss_growth_KiB"] = residentKiB() - before;
  state.counters["numMessages"] = open.host.value.toInt();
  state.counters["listed"] =
      double(open.device->simulationDirectExec(Variant(), Variant()).toStringList().size());
  command(*driver, "close", 10000);
}
BENCHMARK(MessagesAfterManyReads)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
