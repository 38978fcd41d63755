/*
 * Turns click counts into velocities: a step multiplies the three counts by one speed and writes
 * the products, held to the int range. A start zeroes the counts. The speed is read once per step,
 * so the three products share it.
 */
#include "ControlPanel.h"

#include <cstdint>
#include <limits>

namespace kavrik {
namespace units {
namespace userinput {

ControlPanel::ControlPanel(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void ControlPanel::start() {
  writeStateVariable("vx_raw", Variant(0));
  writeStateVariable("vy_raw", Variant(0));
  writeStateVariable("omega_raw", Variant(0));
}

int ControlPanel::saturatedProduct(int a, int b) {
  // Both factors are widened before the multiplication; INT_MAX times 100 is exact in 64 bits and
  // comes back as INT_MAX.
  const std::int64_t product = static_cast<std::int64_t>(a) * static_cast<std::int64_t>(b);
  if (product > std::numeric_limits<int>::max()) {
    return std::numeric_limits<int>::max();
  }
  if (product < std::numeric_limits<int>::min()) {
    return std::numeric_limits<int>::min();
  }
  return static_cast<int>(product);
}

void ControlPanel::step() {
  const int speed = read(_speed).toInt();
  write(_vx, Variant(saturatedProduct(read(_vxRaw).toInt(), speed)));
  write(_vy, Variant(saturatedProduct(read(_vyRaw).toInt(), speed)));
  write(_omega, Variant(saturatedProduct(read(_omegaRaw).toInt(), speed)));
}

} // namespace userinput
} // namespace units
} // namespace kavrik
