#include "tyk/zumio/Zumio.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace tyk {
namespace zumio {

namespace {

const unsigned int Baud = 115200;
const unsigned int HandshakeTimeoutMs = 200;
/// More unanswered commands than this end the loop.
const int MaxUnanswered = 5;

} // namespace

Zumio::Zumio() : _searchList({"/dev/ttyUSB0", "/dev/ttyUSB1"}) {
  _commands.push_back(new GetAI(0));
  _commands.push_back(new GetAI(1));
  _commands.push_back(new GetAI(2));
  _commands.push_back(new GetAI(3));
  _analogOutputs[0] = new SetAO(0);
  _analogOutputs[1] = new SetAO(1);
  _commands.push_back(_analogOutputs[0]);
  _commands.push_back(_analogOutputs[1]);
  _commands.push_back(new GetDI);
  _digitalOutput = new SetDO;
  _commands.push_back(_digitalOutput);
  reset();
}

Zumio::~Zumio() {
  close();
  for (Command* command : _commands) {
    delete command;
  }
}

void Zumio::reset() {
  for (float& value : _analogInput) {
    value = 0.0f;
  }
  _analogOutputs[0]->setVoltage(0.0f);
  _analogOutputs[1]->setVoltage(0.0f);
  _digitalInput = 0;
  _digitalOutput->setByte(0, 0);
  _digitalOutput->setByte(1, 0);
}

void Zumio::setSearchList(const std::vector<std::string>& files) {
  std::lock_guard<std::mutex> lock(_nameLock);
  _searchList = files;
}

std::vector<std::string> Zumio::searchList() const {
  std::lock_guard<std::mutex> lock(_nameLock);
  return _searchList;
}

std::string Zumio::lastError() const {
  std::lock_guard<std::mutex> lock(_nameLock);
  return _lastError;
}

std::string Zumio::currentPortName() const {
  std::lock_guard<std::mutex> lock(_nameLock);
  return _portName;
}

bool Zumio::isOpen() const { return _polling && _serialPort.isOpen() && isRunning(); }

bool Zumio::open(const std::string& portName, unsigned int readTimeout) {
  const std::vector<std::string> files = portName.empty() ? searchList() : std::vector<std::string>{portName};
  // A loop that has ended but is still reporting it clears the port name when it returns: it
  // must be over before the name of this connection is set.
  if (isRunning()) {
    close();
  }
  for (const std::string& file : files) {
    {
      std::lock_guard<std::mutex> lock(_nameLock);
      _portName = file;
    }
    try {
      openPort(file);
      _serialPort.setReadTimeout(readTimeout);
      _readTimeout = readTimeout;
      _polling = true;
      start();
      break;
    } catch (const tyk::serialport::SerialPortException& e) {
      std::lock_guard<std::mutex> lock(_nameLock);
      _lastError = std::string("Serial port error. ") + e.what();
    } catch (const tyk::core::Exception& e) {
      std::lock_guard<std::mutex> lock(_nameLock);
      _lastError = e.what();
    }
  }
  const bool open = isOpen();
  if (!open) {
    std::lock_guard<std::mutex> lock(_nameLock);
    _portName.clear();
  }
  return open;
}

void Zumio::openPort(const std::string& file) {
  if (_serialPort.isOpen()) {
    _serialPort.close();
  }
  _serialPort.open(file, Baud, HandshakeTimeoutMs);
  if (!_serialPort.isOpen()) {
    throw tyk::core::Exception("Could not open serial port!");
  }
  // Bytes left from before are no answer to this request.
  _serialPort.flush();
  const std::size_t requestLength = std::strlen(SetupRequest);
  char request[16];
  std::memcpy(request, SetupRequest, requestLength);
  request[requestLength] = '\r';
  request[requestLength + 1] = '\n';
  request[requestLength + 2] = '\0';
  const int requestSize = static_cast<int>(requestLength + 3);
  if (_serialPort.write(request, static_cast<unsigned int>(requestSize)) != requestSize) {
    _serialPort.close();
    throw tyk::core::Exception("Zumio did not answer correctly.");
  }
  // The six bytes may come in pieces, but all within the hand-shake time.
  const std::size_t answerLength = std::strlen(SetupAnswer);
  char answer[16] = {};
  std::size_t received = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(HandshakeTimeoutMs);
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (received >= answerLength || left.count() <= 0) {
      break;
    }
    // No read waits beyond the hand-shake time, so that an answer completed after it is not
    // taken: the port waits in whole tenths of a second, and the last tenth is polled.
    const bool polling = left < std::chrono::milliseconds(100);
    _serialPort.setReadTimeout(polling ? 0u : static_cast<unsigned int>(left.count()));
    const int count = _serialPort.read(answer + received, static_cast<unsigned int>(answerLength - received));
    if (count < 0) {
      break;
    }
    if (count == 0 && polling) {
      std::this_thread::sleep_for(std::min(left, std::chrono::milliseconds(5)));
    }
    received += static_cast<std::size_t>(count);
  }
  _serialPort.setReadTimeout(HandshakeTimeoutMs);
  if (received != answerLength || std::memcmp(answer, SetupAnswer, answerLength) != 0) {
    _serialPort.close();
    throw tyk::core::Exception("Zumio did not answer correctly.");
  }
}

void Zumio::close() {
  _serialPort.interrupt();
  stop();
  _serialPort.close();
}

float Zumio::analogInput(unsigned int channel) const {
  std::lock_guard<std::mutex> lock(_inputLock);
  return channel < 4 ? _analogInput[channel] : 0.0f;
}

unsigned int Zumio::digitalInput(Port_t port) const {
  std::lock_guard<std::mutex> lock(_inputLock);
  if (port == 0) {
    return static_cast<unsigned int>(_digitalInput) & 0xFFu;
  }
  if (port == 1) {
    return static_cast<unsigned int>(_digitalInput) >> 8;
  }
  return 0;
}

bool Zumio::digitalInput(Port_t port, unsigned int bit) const {
  return bit < 32 && ((digitalInput(port) >> bit) & 1u) != 0;
}

void Zumio::setAnalogOutput(unsigned int channel, float volts) {
  if (channel > 1) {
    return;
  }
  std::lock_guard<std::mutex> lock(_commandLock);
  _analogOutputs[channel]->setVoltage(volts);
}

void Zumio::setDigitalOutput(Port_t port, std::uint8_t value) {
  std::lock_guard<std::mutex> lock(_commandLock);
  _digitalOutput->setByte(port, value);
}

void Zumio::setDigitalOutput(Port_t port, unsigned int bit, bool on) {
  std::lock_guard<std::mutex> lock(_commandLock);
  _digitalOutput->setBit(port, bit, on);
}

std::string Zumio::commandText(int index) const {
  std::lock_guard<std::mutex> lock(_commandLock);
  return index >= 0 && index < static_cast<int>(_commands.size())
             ? _commands[static_cast<std::size_t>(index)]->text()
             : std::string();
}

bool Zumio::dispatchRxData(const char* line, int length) {
  int field = 0;
  unsigned int value = 0;
  unsigned int module = 0;
  if (!parseReply(line, length, &field, &value, &module)) {
    return true;
  }
  if (module != CommandModule) {
    return false;
  }
  std::lock_guard<std::mutex> lock(_inputLock);
  if (field == 0) {
    _digitalInput = static_cast<std::int32_t>(value);
  } else if (field % 2 == 0 && field <= 8) {
    _analogInput[field / 2 - 1] = static_cast<float>(value) / VoltsScale;
  }
  return true;
}

void Zumio::run() {
  LineBuffer buffer;
  std::string line;
  std::size_t index = 0;
  int unanswered = 0;
  typedef std::chrono::steady_clock Clock;
  const auto period = std::chrono::milliseconds(_readTimeout);
  // Bytes that never end a line must not hold the commands back: one is due a read time-out
  // after the last at the latest.
  auto due = Clock::now() + period;
  while (_runFlag) {
    char byte = 0;
    bool send = false;
    if (_serialPort.read(&byte, 1) != 1) {
      send = true; // a time-out, or an error taken as one
    } else if (buffer.add(byte) && (buffer.overflowed() || dispatchRxData(buffer.line(), buffer.length()))) {
      unanswered = 0;
      send = true;
    }
    send = send || Clock::now() >= due;
    if (send) {
      due = Clock::now() + period;
      std::lock_guard<std::mutex> lock(_commandLock);
      // The command and its carriage return go out in one write: the box never sees a command
      // without its end, which a flush before the next hand-shake would leave in its buffer.
      line.assign(_commands[index]->text());
      line.push_back('\r');
      const int size = static_cast<int>(line.size());
      if (_serialPort.write(line.data(), static_cast<unsigned int>(size)) != size) {
        break;
      }
      index = (index + 1) % _commands.size();
      ++unanswered;
    }
    if (unanswered > MaxUnanswered) {
      break;
    }
  }
  // No longer open before the report: whoever hears of the end finds isOpen false, reads no
  // stale inputs and may open again at once.
  _polling = false;
  closeEvent();
  std::lock_guard<std::mutex> lock(_nameLock);
  _portName.clear();
}

} // namespace zumio
} // namespace tyk
