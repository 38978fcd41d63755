// Drives the three data exchange device plug-ins with what a project and its dialogs hand them:
// unit variant names and type ids, listener and address texts, direct requests and steps. The
// devices never open, so nothing reaches the network. The input is a sequence of records:
//
//   0 device length name type     a unit variant added (type: index into the table below)
//   1 device length name          a unit variant removed
//   2 device                      init with the variants added so far
//   3 device count length name…   the inputs and outputs the host lists (names "<name>", "<name>w")
//   4 device length name use      the use count of a variant (int8)
//   5 device                      read and write, as a step
//   6 device role (int16) kind length text   a direct request; kind 0 typed role, 1 plain int
//   7 length name value (float32)  an output value the blocks wrote
//
// device: 0 server, 1 client, 2 UDP.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>

#include "DevicePlugin.h"
#include "FuzzQuiet.h"
#include "HostStub.h"
#include "plugin/simulation/SimulationDirectExecRole.h"

using devicetest::HostStub;
using tyk::core::variant::Variant;

namespace {

const char* const kTypes[] = {"TYK GmbH Data Exchange Reader U32",
                              "TYK GmbH Data Exchange Reader I32",
                              "TYK GmbH Data Exchange Reader Float32",
                              "TYK GmbH Data Exchange Reader String",
                              "TYK GmbH Data Exchange Reader Float Array",
                              "TYK GmbH Data Exchange Writer U32",
                              "TYK GmbH Data Exchange Writer Float32",
                              "TYK GmbH Data Exchange Reader",
                              "Reader",
                              "TYK GmbH Basic Addition",
                              ""};
const int kNumTypes = sizeof(kTypes) / sizeof(kTypes[0]);

class Reader {
public:
  Reader(const std::uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  bool done() const { return _at >= _size; }
  std::uint8_t byte() { return _at < _size ? _data[_at++] : 0; }
  template <class T> T value() {
    T v{};
    unsigned char bytes[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      bytes[i] = byte();
    }
    std::memcpy(&v, bytes, sizeof(T));
    return v;
  }
  std::string text() {
    std::size_t length = byte();
    std::string out;
    while (length-- > 0 && !done()) {
      out += char(byte());
    }
    return out;
  }

private:
  const std::uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

void setUp() {
  static bool done = false;
  if (done) {
    return;
  }
  done = true;
  static int argc = 1;
  static char name[] = "dataexchange_devices_fuzz";
  static char* argv[] = {name, nullptr};
  new QCoreApplication(argc, argv);
}

struct Target {
  HostStub host;
  plugin::simulation::DeviceDelegate delegate{&host};
  devicetest::DevicePlugin::DevicePtr device;
  std::vector<std::pair<std::string, std::string>> variants;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  setUp();
  static devicetest::DevicePlugin libraries[] = {devicetest::DevicePlugin("dev_dataexchange_server_sim"),
                                                 devicetest::DevicePlugin("dev_dataexchange_client_sim"),
                                                 devicetest::DevicePlugin("dev_dataexchange_udp_sim")};
  static const char* const typeIds[] = {"TYK GmbH Data Exchange Server", "TYK GmbH Data Exchange Client",
                                        "TYK GmbH Data Exchange UDP"};
  {
    Target targets[3];
    for (int i = 0; i < 3; ++i) {
      targets[i].host.set(HostStub::Config, "queuedSendingInterval", Variant(50u));
      targets[i].host.set(HostStub::Config, "sendingInterval", Variant(0));
      targets[i].device = libraries[i].load(typeIds[i], targets[i].delegate);
    }
    Reader in(data, size);
    for (int records = 0; !in.done() && records < 200; ++records) {
      const int kind = in.byte() % 8;
      Target& t = targets[in.byte() % 3];
      switch (kind) {
      case 0: {
        const std::string name = in.text();
        const char* type = kTypes[in.byte() % kNumTypes];
        t.variants.emplace_back(name, type);
        t.device->on_actorVariantAdded(name.c_str(), type);
        break;
      }
      case 1:
        t.device->on_actorVariantRemoved(in.text().c_str());
        break;
      case 2:
        t.host.setActorVariants(t.variants);
        t.device->init();
        break;
      case 3: {
        std::vector<std::string> inputs;
        std::vector<std::string> outputs;
        for (int n = in.byte() % 8; n > 0 && !in.done(); --n) {
          const std::string name = in.text();
          inputs.push_back(name);
          outputs.push_back(name + "w");
        }
        t.host.declare(HostStub::Input, inputs);
        t.host.declare(HostStub::Output, outputs);
        break;
      }
      case 4: {
        const std::string name = in.text();
        t.host.setUseCount(name, static_cast<std::int8_t>(in.byte()));
        break;
      }
      case 5:
        t.device->read();
        t.device->write();
        break;
      case 6: {
        const int role = in.value<std::int16_t>();
        const bool typed = in.byte() % 2 == 0;
        const Variant argument(in.text());
        t.device->simulationDirectExec(
            typed ? Variant(static_cast<SimulationDirectExecRole>(role)) : Variant(role), argument);
        break;
      }
      default: {
        const std::string name = in.text();
        const Variant value(in.value<float>());
        for (Target& each : targets) {
          each.host.set(HostStub::Output, name, value);
        }
        break;
      }
      }
    }
    QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  return 0;
}
