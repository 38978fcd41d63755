// A diagram step (read + write) of the robot-arm gateway device and of the fleet server device
// through the lean device host, beside the serialisation of one indented command body (the
// reference, about 1.2 µs on the reference machine):
//
//   CobottaStep/0, /1          no command / all 15 commands (goals: 10 µs, 50 µs);
//   CobottaStepSilentPeer/0,/1 the same while nine polls hang on a peer that never answers;
//   FactoryStep/0, /1          no command / all six commands (goals: 5 µs, 20 µs);
//   IndentedBody               one command body as indented JSON.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

#include "DeviceBenchHost.h"
#include "DevicePlugin.h"
#include "tyk/core/Vector.h"

namespace {

using devicetest::DeviceBenchHost;
using tyk::core::variant::Variant;

void application() {
  static int argc = 1;
  static char name[] = "dev_httpgateway_bench";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    new QCoreApplication(argc, argv);
  }
}

devicetest::DevicePlugin& library(const std::string& name) {
  static devicetest::DevicePlugin cobotta("dev_cobotta_sim");
  static devicetest::DevicePlugin factory("dev_factory_sim");
  return name == "cobotta" ? cobotta : factory;
}

/// A host whose outputs answer from a table (the blocks' commands of a step); every other read
/// gives the stored value.
class CommandHost : public DeviceBenchHost {
public:
  Variant readOutput(const char* name) const override {
    const auto it = outputs.find(name);
    return it == outputs.end() ? value : it->second;
  }
  std::map<std::string, Variant> outputs;
};

/// A port on 127.0.0.1 that accepts connections in the kernel but never answers.
int silentPort(int* fd) {
  *fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(*fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  ::listen(*fd, 64);
  socklen_t length = sizeof(address);
  ::getsockname(*fd, reinterpret_cast<sockaddr*>(&address), &length);
  return ntohs(address.sin_port);
}

void processEventsFor(int milliseconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < until) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void cobottaStep(benchmark::State& state, bool silentPeer) {
  application();
  CommandHost host;
  plugin::simulation::DeviceDelegate delegate(&host);
  int listener = -1;
  host.config["ipAddress"] = Variant(std::string(
      silentPeer ? "127.0.0.1:" + std::to_string(silentPort(&listener)) : std::string("127.0.0.1:9")));
  auto device = library("cobotta").load("TYK GmbH Cobotta", delegate);
  if (silentPeer) {
    device->start();
    processEventsFor(600); // one tick: nine polls go out and hang
  }
  if (state.range(0)) {
    for (const char* name :
         {"cobotta_reference", "cobotta_start", "cobotta_stop", "cobotta_hold", "cobotta_resume",
          "cobotta_reset", "cobotta_setspeed", "cobotta_dout0", "cobotta_dout1", "cobotta_dout2",
          "cobotta_dout3", "cobotta_dout4", "cobotta_dout5", "cobotta_dout6", "cobotta_dout7"}) {
      host.outputs[name] = Variant(1);
    }
    host.outputs["cobotta_program_name"] = Variant(std::string("pick"));
  } else {
    for (const char* name :
         {"cobotta_setspeed", "cobotta_dout0", "cobotta_dout1", "cobotta_dout2", "cobotta_dout3",
          "cobotta_dout4", "cobotta_dout5", "cobotta_dout6", "cobotta_dout7"}) {
      host.outputs[name] = Variant(-1);
    }
  }
  for (auto _ : state) {
    device->read();
    device->write();
  }
  if (silentPeer) {
    device->stop();
  }
  device.reset();
  if (listener >= 0) {
    ::close(listener);
  }
}

void CobottaStep(benchmark::State& state) { cobottaStep(state, false); }
void CobottaStepSilentPeer(benchmark::State& state) { cobottaStep(state, true); }

Variant ints(std::initializer_list<int> values) {
  tyk::core::Vector<int> v;
  for (int value : values) {
    v.append(value);
  }
  return Variant(v);
}

void FactoryStep(benchmark::State& state) {
  application();
  CommandHost host;
  plugin::simulation::DeviceDelegate delegate(&host);
  host.config["ipAddress"] = Variant(std::string("127.0.0.1:9"));
  host.value = Variant(0);
  auto device = library("factory").load("TYK GmbH Factory", delegate);
  if (state.range(0)) {
    host.outputs["gotoposition"] = ints({1, 4});
    host.outputs["abortjob"] = Variant(1);
    host.outputs["clearerror"] = Variant(1);
    host.outputs["batterychargerdocking"] = ints({1, 1});
    host.outputs["qvsdocking"] = ints({1, 1, 5, 2});
    host.outputs["robotgripper"] = ints({1, 0});
  }
  for (auto _ : state) {
    device->read();
    device->write();
  }
}

void IndentedBody(benchmark::State& state) {
  for (auto _ : state) {
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("execute"), 1},
                                                      {QStringLiteral("progname"), QStringLiteral("pick")}})
                                .toJson(QJsonDocument::Indented);
    benchmark::DoNotOptimize(body.constData());
  }
}

BENCHMARK(CobottaStep)->Arg(0)->Arg(1);
BENCHMARK(CobottaStepSilentPeer)->Arg(0)->Arg(1);
BENCHMARK(FactoryStep)->Arg(0)->Arg(1);
BENCHMARK(IndentedBody);

} // namespace
