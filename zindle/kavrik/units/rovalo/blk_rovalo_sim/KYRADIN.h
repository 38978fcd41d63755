#ifndef KAVRIK_UNITS_ROVALO_KYRADIN_H
#define KAVRIK_UNITS_ROVALO_KYRADIN_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The device input named by "devinputname" as "value", as it is.
class KYRADIN : public RovaloBlock {
public:
  explicit KYRADIN(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;

private:
  std::string _name;
  plugin::simulation::BoundVariable _valueOutput{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
