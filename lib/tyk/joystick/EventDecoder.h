#ifndef TYK_JOYSTICK_EVENTDECODER_H
#define TYK_JOYSTICK_EVENTDECODER_H

#include <cstddef>
#include <cstdint>

#include "tyk/joystick/Joystick.h"

namespace tyk {
namespace joystick {

/// One event of the Linux joystick interface as the device file delivers it (host byte order).
struct Event {
  std::uint32_t time;
  std::int16_t value;
  std::uint8_t type;
  std::uint8_t number;
};

static const std::size_t EventSize = 8;
static const std::uint8_t EventButton = 0x01;
static const std::uint8_t EventAxis = 0x02;
static const std::uint8_t EventInitial = 0x80;

/// An axis value of -32768 ... 32767 scaled to -1000 ... 999 (single precision, truncated).
int scaleAxis(std::int16_t value);

/// Turns a byte stream, arriving in pieces of any size, into events applied to a state: the bytes
/// of an event that is not yet whole wait for the next piece.
class EventDecoder {
public:
  /// Applies every event completed by the bytes to `state` (or only consumes them when `state` is
  /// null).
  void feed(const void* bytes, std::size_t size, Joystick::State* state);
  /// Forgets the bytes of an unfinished event.
  void clear() { _pending = 0; }
  std::size_t pending() const { return _pending; }

  /// Applies one event: an axis or button numbered 0 ... 15 changes; everything else (higher
  /// numbers, initial-state events, other types) is skipped.
  static void apply(const Event& event, Joystick::State& state);

private:
  unsigned char _partial[EventSize] = {};
  std::size_t _pending = 0;
};

} // namespace joystick
} // namespace tyk

#endif
