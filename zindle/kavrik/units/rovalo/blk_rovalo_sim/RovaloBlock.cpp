/*
 * Gives the robot blocks their shared run cycle: start clears what is kept between steps, and each
 * step fetches the device and hands it to the block's own run. Derived constructors use channel
 * and channelName to turn a state variable into a device variable name.
 */
#include "RovaloBlock.h"

#include "plugin/simulation/PluginException.h"
#include "tessil/Log.h"

namespace kavrik {
namespace units {
namespace rovalo {

std::string channelName(const char* prefix, long long n, const char* suffix) {
  return prefix + std::to_string(n) + suffix;
}

RovaloBlock::RovaloBlock(plugin::simulation::UnitDelegate& delegate,
                         plugin::simulation::UnitBehavior_t behavior, const char* typeId)
    : Unit(delegate, behavior), _typeId(typeId) {}

// Clearing the flag allows one new Warning in each run.
void RovaloBlock::start() {
  _warned = false;
  reset();
}

void RovaloBlock::step() {
  Device* device = getDeviceCallback();
  if (!device) {
    if (!_warned) {
      _warned = true;
      tessil::Log::singleton() << tessil::Log::Warning
                               << TYK_MESSAGE(
                                      "kavrik::units::rovalo::RovaloBlock",
                                      "The unit of type \"%1\" belongs to no robot device; it skips its "
                                      "steps in this run.")
                                      .arg(_typeId)
                               << '\n';
    }
    return;
  }
  run(*device);
}

int RovaloBlock::channel(const char* stateVariable) const {
  const Variant value = readStateVariable(stateVariable);
  const double number = value.toDouble();
  // Written as a negated range test so that NaN, which fails both comparisons, is refused too. A
  // fraction passes and is cut off below: 9.5 becomes channel 9.
  if (!(number >= 0.0 && number < 10.0)) {
    const tyk::core::Message message =
        TYK_MESSAGE(
            "kavrik::units::rovalo::RovaloBlock",
            "The unit of type \"%1\" cannot use the channel number %2 of \"%3\": the robot's channels "
            "are numbered 0 to 9.")
            .arg(_typeId)
            .arg(value.toString())
            .arg(stateVariable);
    tessil::Log::singleton() << tessil::Log::Warning << message << '\n';
    throw plugin::simulation::PluginException(message);
  }
  return static_cast<int>(number);
}

void RovaloBlock::bump(Device& device, const char* counter) {
  // The count lives in the device, so blocks using the same counter name add to one total.
  const unsigned int count = device.readStateVariable(counter).toUInt();
  device.writeStateVariable(counter, Variant(count + 1u));
}

} // namespace rovalo
} // namespace units
} // namespace kavrik
