/*
 * Rebuilds 8-byte joystick events from a byte stream cut at any point and writes them into axis
 * and button state. feed() first completes the event begun in _partial, then decodes whole events
 * straight from the caller's buffer, and finally stores the tail for the next call.
 */
#include "tyk/joystick/EventDecoder.h"

#include <algorithm>
#include <cstring>

namespace tyk {
namespace joystick {

// 16384 gives 500; values from -32 to 32 truncate to 0.
int scaleAxis(std::int16_t value) { return static_cast<int>(static_cast<float>(value) / 32768.0f * 1000.0f); }

void EventDecoder::apply(const Event& event, Joystick::State& state) {
  // The type is compared whole, so an initial-state axis event (0x82) matches neither branch.
  if (event.type == EventAxis && event.number < Joystick::MaxAxes) {
    state.axes[event.number] = scaleAxis(event.value);
  } else if (event.type == EventButton && event.number < Joystick::MaxButtons) {
    state.buttons[event.number] = event.value > 0;
  }
}

namespace {

Event decode(const unsigned char* bytes) {
  Event event;
  std::memcpy(&event.time, bytes, 4);
  std::memcpy(&event.value, bytes + 4, 2);
  event.type = bytes[6];
  event.number = bytes[7];
  return event;
}

} // namespace

void EventDecoder::feed(const void* data, std::size_t size, Joystick::State* state) {
  // An empty piece (possibly without a buffer at all) changes nothing.
  if (size == 0) {
    return;
  }
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  if (_pending > 0) {
    // With 5 bytes pending and 10 arriving, 3 complete the event and 7 remain.
    const std::size_t take = std::min(size, EventSize - _pending);
    std::memcpy(_partial + _pending, bytes, take);
    _pending += take;
    bytes += take;
    size -= take;
    if (_pending < EventSize) {
      return;
    }
    if (state) {
      apply(decode(_partial), *state);
    }
    _pending = 0;
  }
  for (; size >= EventSize; bytes += EventSize, size -= EventSize) {
    if (state) {
      apply(decode(bytes), *state);
    }
  }
  // Fewer than 8 bytes are left here, so they fit _partial.
  std::memcpy(_partial, bytes, size);
  _pending = size;
}

} // namespace joystick
} // namespace tyk
