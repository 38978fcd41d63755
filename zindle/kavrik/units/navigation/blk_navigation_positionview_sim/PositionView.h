#ifndef KAVRIK_UNITS_NAVIGATION_POSITIONVIEW_H
#define KAVRIK_UNITS_NAVIGATION_POSITIONVIEW_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace navigation {

/// A block without ports: its run-time side does nothing.
class PositionView : public plugin::simulation::Unit {
public:
  explicit PositionView(plugin::simulation::UnitDelegate& delegate);

  void start() override;
  void step() override;
};

} // namespace navigation
} // namespace units
} // namespace kavrik

#endif
