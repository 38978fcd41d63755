#ifndef KAVRIK_UNITS_ROVALO_BATTERY_H
#define KAVRIK_UNITS_ROVALO_BATTERY_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// External power, chargers, battery type (0 "Pb", 1 "NiMH", -1 other), low flag and shutdown
/// counter, each written on its own change.
class Battery : public RovaloBlock {
public:
  explicit Battery(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<bool> _extPower;
  LastValue<int> _numChargers;
  LastValue<std::string> _type;
  LastValue<bool> _low;
  LastValue<int> _shutdownCounter;
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
