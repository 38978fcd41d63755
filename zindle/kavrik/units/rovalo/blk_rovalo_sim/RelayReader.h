#ifndef KAVRIK_UNITS_ROVALO_RELAYREADER_H
#define KAVRIK_UNITS_ROVALO_RELAYREADER_H

#include <string>

#include "RovaloBlock.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// The state of relay "address" as "status", written on change.
class RelayReader : public RovaloBlock {
public:
  explicit RelayReader(plugin::simulation::UnitDelegate& delegate);

protected:
  void reset() override;
  void run(Device& device) override;

private:
  std::string _name;
  LastValue<bool> _last;
  plugin::simulation::BoundVariable _statusOutput{plugin::simulation::OUTPUT_VARIABLE, "status"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
