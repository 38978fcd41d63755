/*
 * Runs the serial I/O box as a simulation device: open() connects the driver to the port in
 * "portName", read() publishes the box's inputs and write() passes the blocks' outputs on, the
 * last two depending on whether the driver is open. A successful open() reports the connection
 * itself, while its end is reported through connectionClosed(), which the driver calls from its
 * own thread. A failed open() leaves "isConnected" alone and hands the reason to the host.
 */
#include "Zumio.h"

#include <cstdint>

namespace zumiodevice {

namespace {
// The index is the driver's analogue channel, so read() depends on this order.
const char* const AnalogInputs[4] = {"port3_input0", "port3_input1", "port3_input2", "port3_input3"};
}

Zumio::Zumio(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent)
    : Device(delegate, parent), _driver(*this) {}

Zumio::~Zumio() {
  // No report from a device that is going away.
  _quiet = true;
  // Ends the polling loop while the device's members still exist; with _quiet set,
  // connectionClosed() returns at once.
  _driver.close();
}

void Zumio::info(const tyk::core::Message& message, bool post) {
  writeStateVariable("infoMessage", Variant(message.english()));
  if (post && !message.empty()) {
    postMessage(plugin::plugin::LOG_MESSAGE, Variant(message));
  }
}

void Zumio::open() {
  if (_driver.isOpen()) {
    return;
  }
  // Empties "infoMessage" before the new attempt; an empty message is not posted.
  info(tyk::core::Message());
  const std::string name = readConfigVariable("portName").toString();
  const bool search = name == "auto";
  if (search) {
    info(TYK_MESSAGE("zumiodevice::Zumio", "Trying to find Zumio ..."));
  } else {
    info(TYK_MESSAGE("zumiodevice::Zumio", "Trying to connect to %1").arg(name));
  }
  // An empty name would make the driver search; only "auto" asks for that.
  const bool opened = (search || !name.empty()) && _driver.open(search ? std::string() : name, ReadTimeoutMs);
  if (opened) {
    writeStateVariable("isConnected", Variant(true));
    connected();
    info(TYK_MESSAGE("zumiodevice::Zumio", "Successfully connected to Zumio at %1")
             .arg(_driver.currentPortName()));
  } else {
    const tyk::core::Message reason =
        search ? TYK_MESSAGE("zumiodevice::Zumio", "No Zumio found")
               : TYK_MESSAGE("zumiodevice::Zumio", "Did not find a Zumio at %1").arg(name);
    info(reason, false);
    // The host hears of the failure and why at once, instead of waiting for an answer.
    connectFailed(reason);
  }
}

// Writes no state itself: the end of the driver's loop leads to connectionClosed(), which does.
void Zumio::close() { _driver.close(); }

void Zumio::connectionClosed(const std::string& portName) {
  if (_quiet) {
    return;
  }
  info(TYK_MESSAGE("zumiodevice::Zumio", "Connection to Zumio at %1 closed").arg(portName));
  writeStateVariable("isConnected", Variant(false));
  disconnected();
}

void Zumio::read() {
  if (_driver.isOpen()) {
    writeInput("port1_input", Variant(static_cast<std::uint32_t>(_driver.digitalInput(0))));
    writeInput("port2_input", Variant(static_cast<std::uint32_t>(_driver.digitalInput(1))));
    for (unsigned int channel = 0; channel < 4; ++channel) {
      writeInput(AnalogInputs[channel], Variant(_driver.analogInput(channel)));
    }
  } else {
    // A closed box reads as zero on every input instead of keeping its last values.
    writeInput("port1_input", Variant(0));
    writeInput("port2_input", Variant(0));
    for (const char* input : AnalogInputs) {
      writeInput(input, Variant(0));
    }
  }
}

void Zumio::write() {
  if (!_driver.isOpen()) {
    return;
  }
  const std::uint8_t port1 = readOutput("port1_output").toUInt8();
  const std::uint8_t port2 = readOutput("port2_output").toUInt8();
  const float analog0 = readOutput("port3_output0").toFloat();
  const float analog1 = readOutput("port3_output1").toFloat();
  _driver.setDigitalOutput(0, port1);
  _driver.setDigitalOutput(1, port2);
  _driver.setAnalogOutput(0, analog0);
  _driver.setAnalogOutput(1, analog1);
}

} // namespace zumiodevice
