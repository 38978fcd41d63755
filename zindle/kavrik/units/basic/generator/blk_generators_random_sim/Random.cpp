#include "Random.h"

#include <cstdint>
#include <mutex>

#include <QtGlobal>

namespace kavrik {
namespace units {
namespace basic {
namespace generator {

using tyk::core::variant::Variant;

tyk::core::Timer Random::_timer;

namespace {

/// Seeds above this many milliseconds (about 4 h 40 min) restart the library timer, before a
/// float reading of it loses whole milliseconds.
const std::uint32_t SEED_LIMIT = 16777215u;

/// Guards the library timer: runs on several execution threads may start random blocks at once.
std::mutex timerMutex;

// Qt's per-thread generator: each run's execution thread draws its own sequence. Qt 5.15 marks
// these deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
void seedThread(std::uint32_t seed) { qsrand(seed); }
int drawThread() { return qrand(); }
#pragma GCC diagnostic pop

} // namespace

Random::Random(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_EVERY_CYCLE) {}

void Random::start() {
  std::uint32_t seed = 0;
  {
    std::lock_guard<std::mutex> lock(timerMutex);
    if (_timer.isNull()) {
      _timer.start();
    }
    // Taken through 64 bits so that a reading beyond 2^32 ms wraps instead of overflowing.
    const double elapsed = _timer.msecsElapsed();
    seed =
        elapsed >= 0.0 ? static_cast<std::uint32_t>(static_cast<std::uint64_t>(elapsed) & 0xffffffffu) : 0u;
    if (seed > SEED_LIMIT) {
      _timer.start();
    }
  }
  seedThread(seed);
}

void Random::step() {
  const float min = read(_min).toFloat();
  float max = read(_max).toFloat();
  if (min > max) {
    max = min;
  }
  const float r = static_cast<float>(drawThread());
  const float value = min + (r * (max - min)) / 2147483648.0f;
  write(_value, Variant(value));
}

} // namespace generator
} // namespace basic
} // namespace units
} // namespace kavrik
