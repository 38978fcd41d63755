#ifndef KAVRIK_UNITS_COBOTTA_COBOTTADIN_H
#define KAVRIK_UNITS_COBOTTA_COBOTTADIN_H

#include <string>

#include <QByteArray>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace cobotta {

/// One digital input of the arm: the member "value" of the device input "cobotta_din" + the
/// state variable "address" (read when the block is made) as output "value", written when the
/// body changed; 0 for a body that is no JSON. The last body survives runs.
class CobottaDin : public plugin::simulation::Unit {
public:
  explicit CobottaDin(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  QByteArray _last;
  std::string _input;
  plugin::simulation::BoundVariable _value{plugin::simulation::OUTPUT_VARIABLE, "value"};
};

} // namespace cobotta
} // namespace units
} // namespace kavrik

#endif
