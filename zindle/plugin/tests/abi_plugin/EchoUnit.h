#ifndef CONTRACT_TEST_ECHOUNIT_H
#define CONTRACT_TEST_ECHOUNIT_H

#include "plugin/simulation/Unit.h"

/// Copies its input "in" to its output "out" on every step.
class EchoUnit : public plugin::simulation::Unit {
public:
  explicit EchoUnit(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

#endif
