#ifndef TYK_ZUMIO_ZUMIO_H
#define TYK_ZUMIO_ZUMIO_H

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "tyk/core/Thread.h"
#include "tyk/zumio/Command.h"
#include "tyk/zumio/SerialPort.h"

namespace tyk {
namespace zumio {

/// A digital port of the box: 0 the first, 1 the second.
typedef int Port_t;

/// The set-up request the driver sends after opening the line: these six characters, then CR, LF
/// and a zero byte. A box identifies itself by answering with exactly the six characters of
/// SetupAnswer within 200 ms; a box that implements this protocol must use these two texts.
const char SetupRequest[] = "ZUMIO?";
const char SetupAnswer[] = "ZUMIO!";

/// The driver of the serial I/O box (two 8-bit digital input and output ports, four analog inputs,
/// two analog outputs) on its ASCII line protocol at 115200 baud, 8N1. Once open, a thread of its
/// own sends the eight commands in turn, one after every reply line and after every read time-out,
/// and keeps the newest input values; other threads read inputs and change outputs at any time.
/// Six commands without an answer end the loop (about 1.2 s at a 200 ms read time-out). A
/// command also goes out one read time-out after the last one while bytes keep coming without a
/// line end, and a value line of another module is no answer.
class Zumio : public tyk::core::Thread {
public:
  Zumio();
  ~Zumio() override;

  /// Analog inputs 0, analog outputs 0 V, digital inputs and outputs 0.
  void reset();
  /// Opens the box on the device file, or, for an empty name, on the first file of the search
  /// list that answers the set-up request. The read time-out (milliseconds) applies after the
  /// hand-shake. False when no box answered; lastError() then tells why.
  bool open(const std::string& portName, unsigned int readTimeout);
  /// While the polling loop runs: false from the moment it ends, closeEvent included.
  bool isOpen() const;
  /// Ends the polling loop and closes the line; a read or write of the loop that waits for the
  /// box is woken first. Called on the driver thread (from closeEvent), it only asks the loop to
  /// end and closes the line, since waiting for its own end never returns.
  void close();
  std::string currentPortName() const;
  /// The device files tried by an open with an empty name, in order.
  void setSearchList(const std::vector<std::string>& files);
  std::vector<std::string> searchList() const;
  /// The reason the last open failed.
  std::string lastError() const;

  float analogInput(unsigned int channel) const;
  unsigned int digitalInput(Port_t port) const;
  bool digitalInput(Port_t port, unsigned int bit) const;
  void setAnalogOutput(unsigned int channel, float volts);
  void setDigitalOutput(Port_t port, std::uint8_t value);
  void setDigitalOutput(Port_t port, unsigned int bit, bool on);

  /// The text of command i (0 to 7) of the list, as it would be sent now.
  std::string commandText(int index) const;
  /// Takes one reply line (length bytes, its CR included) into the inputs when it is a value.
  /// False for a value of another module than the one asked, which is refused; true for every
  /// other line, which counts as the answer.
  bool dispatchRxData(const char* line, int length);

protected:
  void run() override;
  /// Called on the driver thread when the polling loop has ended.
  virtual void closeEvent() {}

private:
  void openPort(const std::string& file);

  tyk::serialport::SerialPort _serialPort;
  float _analogInput[4] = {0, 0, 0, 0};
  std::int32_t _digitalInput = 0;
  std::vector<Command*> _commands;
  SetAO* _analogOutputs[2] = {nullptr, nullptr};
  SetDO* _digitalOutput = nullptr;
  mutable std::mutex _inputLock;
  mutable std::mutex _commandLock;
  mutable std::mutex _nameLock;
  std::string _portName;
  std::vector<std::string> _searchList;
  std::string _lastError;
  /// The read time-out given to open, in milliseconds: also the longest time between commands.
  unsigned int _readTimeout = 0;
  /// Set when the loop is started, cleared by the loop when it ends, before closeEvent.
  std::atomic<bool> _polling{false};
};

} // namespace zumio
} // namespace tyk

#endif
