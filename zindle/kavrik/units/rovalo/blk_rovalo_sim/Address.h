#ifndef KAVRIK_UNITS_ROVALO_ADDRESS_H
#define KAVRIK_UNITS_ROVALO_ADDRESS_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The robot's configured address as "address", written on change.
class Address : public RovaloBlock {
public:
  explicit Address(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  LastValue<std::string> _last;
  plugin::simulation::BoundVariable _addressOutput{plugin::simulation::OUTPUT_VARIABLE, "address"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
