#ifndef KAVRIK_DEVICES_ZUMIO_ZUMIO_H
#define KAVRIK_DEVICES_ZUMIO_ZUMIO_H

#include <atomic>
#include <string>

#include "tyk/core/Message.h"
#include "MyZumio.h"
#include "plugin/simulation/Device.h"

namespace zumiodevice {

/// The device "TYK GmbH Norvik Zumio": the serial I/O box on the device file in "portName" ("auto"
/// searches). Connects when opened, publishes the box's inputs before every step and hands the
/// blocks' outputs to the box after it; reports its state in "infoMessage" and "isConnected".
class Zumio : public plugin::simulation::Device {
public:
  static const unsigned int ReadTimeoutMs = 200;

  Zumio(plugin::simulation::DeviceDelegate& delegate, plugin::simulation::Device* parent);
  ~Zumio() override;

  void open() override;
  void close() override;
  void start() override {}
  void stop() override {}
  void read() override;
  void write() override;
  /// While the driver's polling loop runs on an open line.
  bool isConnected() const override { return _driver.isOpen(); }

  /// Called by the driver's closeEvent, on the driver thread.
  void connectionClosed(const std::string& portName);

  tyk::zumio::Zumio& driver() { return _driver; }

private:
  /// Writes the message's English to "infoMessage", the dialog's history of the box's state, and
  /// unless it is a failed connect's reason (which connectFailed hands over) posts it whole
  /// beside it (LOG_MESSAGE), so that the dialog shows that line in the language chosen there.
  void info(const tyk::core::Message& message, bool post = true);

  std::atomic<bool> _quiet{false};
  MyZumio _driver;
};

} // namespace zumiodevice

#endif
