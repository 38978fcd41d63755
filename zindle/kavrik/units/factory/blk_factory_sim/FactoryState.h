#ifndef KAVRIK_UNITS_FACTORY_FACTORYSTATE_H
#define KAVRIK_UNITS_FACTORY_FACTORYSTATE_H

#include <QByteArray>
#include <QString>

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace factory {

/// The state of robot "RovaloID" in the device input "robotstate": the first element of
/// "robotstates" whose "robot" is a JSON string holding that number in decimal; its "state" in
/// any letter case gives "idle", "busy" or "error". No match, or a body that is no JSON, gives all
/// three false. Written every step.
class FactoryState : public plugin::simulation::Unit {
public:
  explicit FactoryState(plugin::simulation::UnitDelegate& delegate);
  void step() override;

  /// The state of the robot in the body, lower case; empty when none.
  static QString stateOf(const QByteArray& body, int robot);

private:
  plugin::simulation::BoundVariable _robot{plugin::simulation::INPUT_VARIABLE, "RovaloID"};
  plugin::simulation::BoundVariable _idle{plugin::simulation::OUTPUT_VARIABLE, "idle"};
  plugin::simulation::BoundVariable _busy{plugin::simulation::OUTPUT_VARIABLE, "busy"};
  plugin::simulation::BoundVariable _error{plugin::simulation::OUTPUT_VARIABLE, "error"};
};

} // namespace factory
} // namespace units
} // namespace kavrik

#endif
