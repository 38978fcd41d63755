#ifndef KAVRIK_UNITS_ROVALO_KYRADOUT_H
#define KAVRIK_UNITS_ROVALO_KYRADOUT_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Writes "value" as it is to the device output named by "devoutputname".
class KYRADOUT : public RovaloBlock {
public:
  explicit KYRADOUT(plugin::simulation::UnitDelegate& delegate);

protected:
  void run(Device& device) override;

private:
  std::string _name;
  plugin::simulation::BoundVariable _valueInput{plugin::simulation::INPUT_VARIABLE, "value"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
