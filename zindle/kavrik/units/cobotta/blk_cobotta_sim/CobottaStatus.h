#ifndef KAVRIK_UNITS_COBOTTA_COBOTTASTATUS_H
#define KAVRIK_UNITS_COBOTTA_COBOTTASTATUS_H

#include <QByteArray>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace cobotta {

/// The arm's status from the device input "cobotta_status" (the gateway's JSON body): "connected",
/// "busy", "emergency", "error", "referenced" (a member above 0) and "speed", written only when
/// the body changed. A body that is no JSON (an empty one too) writes false and 0 once.
class CobottaStatus : public plugin::simulation::Unit {
public:
  explicit CobottaStatus(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;

private:
  typedef plugin::simulation::BoundVariable Output;

  QByteArray _last;
  Output _connected{plugin::simulation::OUTPUT_VARIABLE, "connected"};
  Output _busy{plugin::simulation::OUTPUT_VARIABLE, "busy"};
  Output _emergency{plugin::simulation::OUTPUT_VARIABLE, "emergency"};
  Output _error{plugin::simulation::OUTPUT_VARIABLE, "error"};
  Output _referenced{plugin::simulation::OUTPUT_VARIABLE, "referenced"};
  Output _speed{plugin::simulation::OUTPUT_VARIABLE, "speed"};
};

} // namespace cobotta
} // namespace units
} // namespace kavrik

#endif
