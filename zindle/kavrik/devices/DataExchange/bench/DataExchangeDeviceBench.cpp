// A step of each data exchange device through the lean device host, beside the same host and
// library calls made directly (goal: at most 1.5× the direct calls):
//
//   ServerStep / ServerStepDirect   read + write with 100 reader inputs and 100 used writer outputs
//                                   (goal: 100 µs); the outputs change every step;
//   ClientStep / ClientStepDirect   the same on a client connected to a server of the library;
//   UdpStep / UdpStepDirect         16 inputs and 16 outputs (goal: 20 µs);
//   UdpOnChangeLatency              write of a changed message 0 until the datagram is at the peer,
//                                   sending on change, with the creating thread's event loop run
//                                   every 20 ms as the interpreter runs it (manual time).
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "DeviceBenchHost.h"
#include "DevicePlugin.h"
#include "tyk/core/StringList.h"
#include "tyk/dataexchange/client/Client.h"
#include "tyk/dataexchange/configuration/ConfigurationLocker.h"
#include "tyk/dataexchange/server/Server.h"
#include "tyk/dataexchange/udp/Com.h"

namespace {

using devicetest::DeviceBenchHost;
using tyk::core::variant::Variant;
namespace dx = tyk::dataexchange;

// The one size behind the host's name lists, the servers' tables and the direct client's
// registrations, so that a change here keeps all of them matching.
const int kChannels = 100;

// Creates the application object on the first call and keeps it for the rest of the process.
// QCoreApplication holds on to argc and argv by reference, so they are static and outlive this
// call; later calls find the instance and do nothing.
void application() {
  static int argc = 1;
  static char name[] = "dev_dataexchange_bench";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    new QCoreApplication(argc, argv);
  }
}

// The first call constructs all three plugins, whichever name is asked for, and later calls reuse
// them. A name other than "server" or "client" gives the UDP plugin.
devicetest::DevicePlugin& library(const std::string& name) {
  static devicetest::DevicePlugin server("dev_dataexchange_server_sim");
  static devicetest::DevicePlugin client("dev_dataexchange_client_sim");
  static devicetest::DevicePlugin udp("dev_dataexchange_udp_sim");
  return name == "server" ? server : name == "client" ? client : udp;
}

/// A host listing channels c0 … c99: reader variants and inputs cN, writer variants and outputs cNw.
void channelNames(DeviceBenchHost& host) {
  std::vector<std::string> inputs, outputs;
  std::vector<std::pair<std::string, std::string>> variants;
  for (int i = 0; i < kChannels; ++i) {
    const std::string name = "c" + std::to_string(i);
    inputs.push_back(name);
    outputs.push_back(name + "w");
    variants.emplace_back(name, "TYK GmbH Data Exchange Reader Float32");
    variants.emplace_back(name + "w", "TYK GmbH Data Exchange Writer Float32");
  }
  host.setNames(inputs, outputs, variants);
  // Unsigned, as the direct step reads it back with toUInt().
  host.config["queuedSendingInterval"] = Variant(200u);
}

/// The step's host and library calls as the devices make them, without the device.
template <class Link> void directStep(DeviceBenchHost& host, Link& link, float value) {
  // Link is a server or a client of the library; both offer the configuration, sendData() and
  // setQueuedSendingInterval() used below.
  char** names = nullptr;
  int count = 0;
  host.getInputs(&names, &count);
  {
    // One lock spans all the inputs, so they come from a single state of the table. The inner
    // block ends it before anything is sent.
    dx::configuration::ConfigurationLocker lock(*link.configuration());
    for (int i = 0; i < count; ++i) {
      const QString channel = QString::fromUtf8(names[i]);
      // An input whose channel the table lacks is skipped and keeps what it had.
      if (link.configuration()->contains(channel)) {
        host.writeInput(names[i], link.configuration()->data(channel));
      }
    }
  }
  // Set after the input loop, because writing an input can replace host.value. The new number
  // gives every step changed outputs to send.
  host.value = Variant(value);
  host.getOutputs(&names, &count);
  for (int i = 0; i < count; ++i) {
    if (host.getActorVariantGlobalUseCount(names[i]) > 0) {
      const QString output = QString::fromUtf8(names[i]);
      // The trailing "w" is cut off to get from the output to its channel: "c7w" is sent as "c7".
      link.sendData(output.left(output.size() - 1), host.readOutput(names[i]));
    }
  }
  // Looked up and applied in every step, so this cost is part of the direct figure too.
  link.setQueuedSendingInterval(host.readConfigVariable("queuedSendingInterval").toUInt());
}

// Only init() runs before the loop and open() is not called, so the figure is that of a step
// without a connection.
void ServerStep(benchmark::State& state) {
  application();
  DeviceBenchHost host;
  channelNames(host);
  plugin::simulation::DeviceDelegate delegate(&host);
  auto device = library("server").load("TYK GmbH Data Exchange Server", delegate);
  device->init();
  float value = 0;
  for (auto _ : state) {
    device->read();
    // The new value goes in between the two calls: read() may overwrite host.value, and write()
    // should find changed outputs.
    host.value = Variant(value += 1);
    device->write();
  }
}
BENCHMARK(ServerStep);

// Fills the server's table by hand, since no device is there to do it from the host's variants.
// Like ServerStep it does not listen.
void ServerStepDirect(benchmark::State& state) {
  application();
  DeviceBenchHost host;
  channelNames(host);
  dx::server::Server server;
  for (int i = 0; i < kChannels; ++i) {
    server.configuration()->addItem(QString("c%1").arg(i), dx::FLOAT32);
  }
  float value = 0;
  for (auto _ : state) {
    directStep(host, server, value += 1);
  }
}
BENCHMARK(ServerStepDirect);

/// A library server with the 100 channels, each with a value, listening on a free port.
struct ChannelServer {
  ChannelServer() {
    for (int i = 0; i < kChannels; ++i) {
      server.configuration()->addItem(QString("c%1").arg(i), dx::FLOAT32);
      // The value is the channel's number, so c7 starts at 7.0 and a connected client has
      // something to read for each channel.
      server.configuration()->setData(QString("c%1").arg(i), Variant(float(i)));
    }
    // Port 0 lets the system choose a free port, so parallel runs do not collide; address() asks
    // the server which one it got.
    server.listen(0, true);
  }
  QString address() const { return QString("127.0.0.1:%1").arg(server.serverPort()); }
  dx::server::Server server;
};

/// Waits until a read writes a value, i.e. the client's table has the server's channels.
template <class Read> bool waitForTable(DeviceBenchHost& host, Read read) {
  for (int i = 0; i < 500; ++i) {
    // Emptied before each attempt, so that a value left by an earlier one is not taken for a new
    // one.
    host.value = Variant();
    read();
    if (!host.value.isEmpty()) {
      return true;
    }
    // Events queued for this thread are delivered only here, as no event loop runs during the
    // benchmark.
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

void ClientStep(benchmark::State& state) {
  application();
  ChannelServer server;
  DeviceBenchHost host;
  channelNames(host);
  // The address must be in the host's configuration before open(), which reads it to connect.
  host.config["address"] = Variant(server.address().toStdString());
  plugin::simulation::DeviceDelegate delegate(&host);
  auto device = library("client").load("TYK GmbH Data Exchange Client", delegate);
  device->init();
  device->open();
  // The timing starts only after a read has delivered a value; otherwise the first steps would run
  // against an empty table and look too fast.
  if (!waitForTable(host, [&] { device->read(); })) {
    state.SkipWithError("the client got no channel table");
    return;
  }
  float value = 0;
  for (auto _ : state) {
    device->read();
    host.value = Variant(value += 1);
    device->write();
  }
  device->close();
}
BENCHMARK(ClientStep);

// Does by hand what the client device does in init() and open(): it registers the channels first,
// then sets the address and connects.
void ClientStepDirect(benchmark::State& state) {
  application();
  ChannelServer server;
  DeviceBenchHost host;
  channelNames(host);
  dx::client::Client client;
  for (int i = 0; i < kChannels; ++i) {
    client.registerChannel(QString("c%1").arg(i));
  }
  client.setAddress(server.address());
  client.connectToServer();
  float value = 0;
  if (!waitForTable(host, [&] { directStep(host, client, value); })) {
    state.SkipWithError("the client got no channel table");
    return;
  }
  for (auto _ : state) {
    directStep(host, client, value += 1);
  }
  client.disconnectFromServer();
}
BENCHMARK(ClientStepDirect);

// The first index is the message and the second the position in it, so kInputs[1][3] is "in_1_3";
// kOutputs is laid out alike.
const char* const kInputs[2][8] = {
    {"in_0_0", "in_0_1", "in_0_2", "in_0_3", "in_0_4", "in_0_5", "in_0_6", "in_0_7"},
    {"in_1_0", "in_1_1", "in_1_2", "in_1_3", "in_1_4", "in_1_5", "in_1_6", "in_1_7"}};
const char* const kOutputs[2][8] = {
    {"out_0_0", "out_0_1", "out_0_2", "out_0_3", "out_0_4", "out_0_5", "out_0_6", "out_0_7"},
    {"out_1_0", "out_1_1", "out_1_2", "out_1_3", "out_1_4", "out_1_5", "out_1_6", "out_1_7"}};

// Message 1 stays disabled in all the UDP benchmarks; only interval and message 0 vary. The step
// benchmarks pass 100 and false, the latency benchmark 0 and true.
void udpConfig(DeviceBenchHost& host, int interval, bool enabled) {
  host.config["sendingInterval"] = Variant(interval);
  host.config["message0SendingEnabled"] = Variant(enabled);
  host.config["message1SendingEnabled"] = Variant(false);
}

// Calls neither init() nor open() and leaves sending disabled for both messages, so the figure is
// the work of the step and not of the network.
void UdpStep(benchmark::State& state) {
  application();
  DeviceBenchHost host;
  udpConfig(host, 100, false);
  plugin::simulation::DeviceDelegate delegate(&host);
  auto device = library("udp").load("TYK GmbH Data Exchange UDP", delegate);
  int value = 0;
  for (auto _ : state) {
    device->read();
    host.value = Variant(++value);
    device->write();
  }
}
BENCHMARK(UdpStep);

void UdpStepDirect(benchmark::State& state) {
  application();
  DeviceBenchHost host;
  udpConfig(host, 100, false);
  dx::udp::Com com;
  int value = 0;
  for (auto _ : state) {
    // The settings are read and applied in every step rather than once, to match the work of a
    // device that follows its configuration.
    com.setSendingInterval(host.readConfigVariable("sendingInterval").toInt());
    com.setSendingEnabled(dx::udp::Com::MESSAGE_0,
                          host.readConfigVariable("message0SendingEnabled").toBool());
    com.setSendingEnabled(dx::udp::Com::MESSAGE_1,
                          host.readConfigVariable("message1SendingEnabled").toBool());
    int received[2][8];
    com.message0ReceivedData(received[0]);
    com.message1ReceivedData(received[1]);
    for (int i = 0; i < 8; ++i) {
      host.writeInput(kInputs[0][i], Variant(received[0][i]));
      host.writeInput(kInputs[1][i], Variant(received[1][i]));
    }
    host.value = Variant(++value);
    // All 16 outputs are gathered before the first message is handed over.
    int values[2][8];
    for (int i = 0; i < 8; ++i) {
      values[0][i] = host.readOutput(kOutputs[0][i]).toInt();
      values[1][i] = host.readOutput(kOutputs[1][i]).toInt();
    }
    com.sendMessage0Data(values[0]);
    com.sendMessage1Data(values[1]);
  }
}
BENCHMARK(UdpStepDirect);

// Two threads take turns through phase. This one sets it to 1 and keeps turning the event loop;
// the execution thread then writes, waits for the datagram at the peer socket, stores the result
// and sets phase back to 0.
void UdpOnChangeLatency(benchmark::State& state) {
  application();
  const int peer = ::socket(AF_INET, SOCK_DGRAM, 0);
  // Zeroed, so the port is 0 and bind() takes a free one; getsockname() then writes the chosen
  // port back here for the listeners entry below.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ::bind(peer, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(peer, reinterpret_cast<sockaddr*>(&address), &length);
  // Bounds recv() to 1 s, so a lost datagram ends the benchmark with an error instead of blocking
  // it.
  timeval timeout{1, 0};
  ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

  DeviceBenchHost host;
  udpConfig(host, 0, true);
  host.config["local_port"] = Variant(0);
  host.config["bindAddress"] = Variant(std::string());
  host.config["allowedSenders"] = Variant(tyk::core::StringList());
  tyk::core::StringList listeners;
  // sin_port is in network byte order and needs ntohs() before it is printed as a number.
  listeners.append("127.0.0.1:" + std::to_string(ntohs(address.sin_port)));
  host.config["listeners"] = Variant(listeners);
  plugin::simulation::DeviceDelegate delegate(&host);
  auto device = library("udp").load("TYK GmbH Data Exchange UDP", delegate);
  device->init();
  device->open();
  // Waits at most about 1 s, 500 times 2 ms.
  for (int i = 0; i < 500 && !device->isConnected(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (!device->isConnected()) {
    state.SkipWithError("the endpoint did not bind");
    ::close(peer);
    return;
  }

  // The execution thread writes; this thread, which created the device, runs its event loop
  // every 20 ms.
  std::atomic<int> phase{0};
  std::atomic<double> seconds{0};
  std::atomic<bool> received{false};
  int value = 0;
  std::thread execution([&] {
    device->read();
    for (;;) {
      int p;
      while ((p = phase.load()) == 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      }
      if (p < 0) {
        return;
      }
      // Steps fall anywhere in the event loop's period.
      std::this_thread::sleep_for(std::chrono::microseconds(std::rand() % 20000));
      // Counts up from 1, so each write differs from the one before and counts as a change.
      host.value = Variant(++value);
      const auto start = std::chrono::steady_clock::now();
      device->write();
      char buffer[128];
      // Blocks until the datagram is there; a timeout returns -1 and leaves received false.
      received = ::recv(peer, buffer, sizeof buffer, 0) > 0;
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // Stored last: once the other thread sees 0, received and seconds belong to this write.
      phase = 0;
    }
  });
  for (auto _ : state) {
    phase = 1;
    while (phase.load() != 0) {
      // One turn of the event loop, then 20 ms without one. Work queued to this thread waits for
      // the next turn, and that wait is part of the latency.
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!received) {
      state.SkipWithError("no datagram arrived");
      break;
    }
    state.SetIterationTime(seconds);
  }
  // The loop above is left only with phase at 0, so the execution thread is idle and cannot
  // overwrite the -1. It is joined before the device and the socket it uses are closed.
  phase = -1;
  execution.join();
  device->close();
  ::close(peer);
}
// Manual time takes the figure from SetIterationTime(), which leaves out the random pause and the
// polling. The 50 iterations are fixed because each may last several turns of 20 ms.
BENCHMARK(UdpOnChangeLatency)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

} // namespace
