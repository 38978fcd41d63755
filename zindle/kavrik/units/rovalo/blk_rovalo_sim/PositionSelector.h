#ifndef KAVRIK_UNITS_ROVALO_POSITIONSELECTOR_H
#define KAVRIK_UNITS_ROVALO_POSITIONSELECTOR_H

#include <vector>

#include "RovaloBlock.h"
#include "tyk/core/Vector.h"
#include "tyk/core/variant/Id.h"

namespace kavrik {
namespace units {
namespace rovalo {

/// Selects a stored arm position by "name" (first) or by "index" (from 1), checks it against
/// the axes' limits ("limits_breached") and reports at each new reading whether the arm is within
/// the tolerances "axis" + i + "_delta" of it ("position_reached"). At the end of the run the arm
/// takes its set-points from the axis outputs again.
class PositionSelector : public RovaloBlock {
public:
  explicit PositionSelector(plugin::simulation::UnitDelegate& delegate);
  void stop() override;

protected:
  void reset() override;
  void run(Device& device) override;

  /// Stored positions looked through for a name, at most; the device keeps far fewer.
  static const int MaxStoredPositions = 1000;

private:
  /// "axis" + i + "_delta" for the axes 0 to 8.
  std::vector<plugin::simulation::BoundVariable> _deltas;
  tyk::core::Vector<float> _position;
  bool _selected = false;
  bool _uncheckable = false;
  unsigned int _readings = 0;
  tyk::core::variant::Id _index = tyk::core::variant::Id::null;
  tyk::core::variant::Id _name = tyk::core::variant::Id::null;
  plugin::simulation::BoundVariable _nameInput{plugin::simulation::INPUT_VARIABLE, "name"};
  plugin::simulation::BoundVariable _indexInput{plugin::simulation::INPUT_VARIABLE, "index"};
  plugin::simulation::BoundVariable _limitsBreachedOutput{plugin::simulation::OUTPUT_VARIABLE, "limits_breached"};
  plugin::simulation::BoundVariable _positionReachedOutput{plugin::simulation::OUTPUT_VARIABLE, "position_reached"};
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
