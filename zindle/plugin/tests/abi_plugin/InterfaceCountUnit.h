#ifndef CONTRACT_TEST_INTERFACECOUNTUNIT_H
#define CONTRACT_TEST_INTERFACECOUNTUNIT_H

#include "plugin/simulation/Unit.h"

/// Writes how many interface objects its library has built to its output "count", so that a host
/// can see it through the contract alone.
class InterfaceCountUnit : public plugin::simulation::Unit {
public:
  explicit InterfaceCountUnit(plugin::simulation::UnitDelegate& delegate);
  void step() override;
};

#endif
