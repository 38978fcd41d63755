#ifndef TYK_ZUMIO_COMMAND_H
#define TYK_ZUMIO_COMMAND_H

#include <cstdint>
#include <string>

namespace tyk {
namespace zumio {

/// One command line of the I/O box protocol (without its carriage return).
class Command {
public:
  enum Id { AnalogInput = 0, AnalogOutput = 1, DigitalInput = 2, DigitalOutput = 3 };

  Command(Id id, unsigned int module) : _id(id), _module(module) {}
  virtual ~Command() {}

  const std::string& text() const { return _text; }
  Id id() const { return _id; }
  unsigned int module() const { return _module; }

protected:
  std::string _text;

private:
  Id _id;
  unsigned int _module;
};

/// "DEW1.2", "DEW1.4", "DEW1.6", "DEW1.8": asks for analog input 0 to 3.
class GetAI : public Command {
public:
  explicit GetAI(unsigned int channel);
  unsigned int channel() const { return _channel; }

private:
  unsigned int _channel;
};

/// "MAW1.2=hhhh" or "MAW1.4=hhhh": sets analog output 0 or 1.
class SetAO : public Command {
public:
  explicit SetAO(unsigned int channel);
  /// The voltage as its code (see voltageCode) in four upper-case hexadecimal digits.
  void setVoltage(float volts);

private:
  unsigned int _field;
};

/// "DEW1.0": asks for the digital input word.
class GetDI : public Command {
public:
  GetDI();
};

/// "MAW1.0=hhhh": both digital output ports, port 0 in the low byte.
class SetDO : public Command {
public:
  SetDO();
  void setByte(int port, std::uint32_t value);
  void setBit(int port, unsigned int bit, bool on);

private:
  std::uint32_t _bytes[2] = {0, 0};
};

/// Volts per code step of the box's 16-bit analog values: the single-precision float 0x454CECCD.
const float VoltsScale = 3278.8f;

/// The code of an output voltage: 3278.8 × volts in single precision, truncated, clamped to 0 to
/// 65535 (a NaN gives 0), so that a voltage out of range never wraps into another one.
std::uint16_t voltageCode(float volts);

/// A reply line "EW<module>.<field>=<1 to 4 hex digits>" with anything but a further hex digit
/// after the digits; false for every other line, and for a line holding a NUL byte. `module`, when
/// given, receives the module digit.
bool parseReply(const char* line, int length, int* field, unsigned int* value, unsigned int* module = nullptr);

/// The module number every command of the driver addresses.
const unsigned int CommandModule = 1;

/// Collects reply bytes into lines ended by a carriage return. A line is kept up to 100 bytes;
/// the bytes beyond are dropped and the whole line marked as too long.
class LineBuffer {
public:
  static constexpr int Capacity = 100;

  /// Adds a byte; true when it ended a line (line() and length() then hold it until the next add).
  bool add(char byte);
  const char* line() const { return _line; }
  int length() const { return _length; }
  /// The line that ended was longer than Capacity.
  bool overflowed() const { return _overflowed; }

private:
  char _line[Capacity + 1] = {};
  int _length = 0;
  bool _overflowed = false;
  bool _ended = false;
};

} // namespace zumio
} // namespace tyk

#endif
