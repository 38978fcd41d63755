#ifndef KAVRIK_UNITS_ROVALO_KYRAWRITER_H
#define KAVRIK_UNITS_ROVALO_KYRAWRITER_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Sets the pressure of bellows "address" to "value" as it is.
class KYRAWriter : public RovaloBlock {
public:
  explicit KYRAWriter(plugin::simulation::UnitDelegate& delegate);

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
