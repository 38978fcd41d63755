/*
 * Builds the command lines for an I/O box and decodes its replies. Constructors form their line at
 * once and setters rewrite it, so a command is ready to send at any time. In the other direction,
 * LineBuffer gathers bytes up to a carriage return, and parseReply takes field and value out of
 * such a line.
 */
#include "tyk/zumio/Command.h"

#include <cmath>
#include <cstdio>

namespace tyk {
namespace zumio {

namespace {

const unsigned int Module = CommandModule;

std::string setting(unsigned int field, unsigned int value) {
  char text[32];
  // The mask limits the value to four digits: field 2 with 0x1F gives "MAW1.2=001F".
  std::snprintf(text, sizeof(text), "MAW%u.%1u=%04X", Module, field, value & 0xFFFFu);
  return text;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  return -1;
}

} // namespace

GetAI::GetAI(unsigned int channel) : Command(AnalogInput, Module), _channel(channel) {
  _text = "DEW" + std::to_string(Module) + "." + std::to_string(2 * (channel + 1));
}

SetAO::SetAO(unsigned int channel) : Command(AnalogOutput, Module), _field(2 * (channel + 1)) {
  setVoltage(0.0f);
}

void SetAO::setVoltage(float volts) { _text = setting(_field, voltageCode(volts)); }

GetDI::GetDI() : Command(DigitalInput, Module) { _text = "DEW" + std::to_string(Module) + ".0"; }

SetDO::SetDO() : Command(DigitalOutput, Module) { setByte(0, 0); }

void SetDO::setByte(int port, std::uint32_t value) {
  if (port == 0 || port == 1) {
    _bytes[port] = value;
  }
  // One command carries both ports, so the bytes are remembered between calls: 0x01 on port 0 and
  // 0x80 on port 1 give 8001.
  _text = setting(0, (_bytes[0] | (_bytes[1] << 8)) & 0xFFFFu);
}

void SetDO::setBit(int port, unsigned int bit, bool on) {
  if ((port != 0 && port != 1) || bit > 7) {
    return;
  }
  const std::uint32_t mask = 1u << bit;
  setByte(port, on ? (_bytes[port] | mask) : (_bytes[port] & ~mask));
}

std::uint16_t voltageCode(float volts) {
  const float code = VoltsScale * volts;
  if (!(code > 0.0f)) {
    return 0; // negative, zero or NaN
  }
  // Tested before the cast, which is undefined for values beyond 16 bits: 10 V gives 32788, while
  // 20 V would give 65576 and is clamped.
  if (code >= 65535.0f) {
    return 65535;
  }
  return static_cast<std::uint16_t>(code);
}

bool parseReply(const char* line, int length, int* field, unsigned int* value, unsigned int* module) {
  for (int i = 0; i < length; ++i) {
    if (line[i] == '\0') {
      return false;
    }
  }
  // "EW", one digit, ".", one digit, "=" and at least one hex digit.
  if (length < 7 || line[0] != 'E' || line[1] != 'W' || line[2] < '0' || line[2] > '9' || line[3] != '.' ||
      line[4] < '0' || line[4] > '9' || line[5] != '=') {
    return false;
  }
  unsigned int number = 0;
  int digits = 0;
  int at = 6;
  for (; at < length && hexDigit(line[at]) >= 0; ++at) {
    // A fifth digit rejects the line: "EW1.2=12345" fails, while "EW1.2=1F" and a carriage return
    // give field 2 and value 31.
    if (++digits > 4) {
      return false;
    }
    number = number * 16 + static_cast<unsigned int>(hexDigit(line[at]));
  }
  if (digits == 0) {
    return false;
  }
  *field = line[4] - '0';
  *value = number;
  if (module) {
    *module = static_cast<unsigned int>(line[2] - '0');
  }
  return true;
}

bool LineBuffer::add(char byte) {
  // Clearing waits for the next byte, so the finished line stays readable until then.
  if (_ended) {
    _length = 0;
    _overflowed = false;
    _ended = false;
  }
  if (_length < Capacity) {
    _line[_length++] = byte;
    _line[_length] = '\0';
  } else {
    _overflowed = true;
  }
  // The carriage return counts towards the length, so 99 characters and the return just fit. It
  // ends an overlong line too, even when it was not stored.
  if (byte == '\r') {
    _ended = true;
    return true;
  }
  return false;
}

} // namespace zumio
} // namespace tyk
