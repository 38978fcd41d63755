#ifndef KAVRIK_UNITS_ROVALO_POSITIONSELECTOR_H
#define KAVRIK_UNITS_ROVALO_POSITIONSELECTOR_H

#include <string>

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
  std::string _deltas[9];
  tyk::core::Vector<float> _position;
  bool _selected = false;
  bool _uncheckable = false;
  unsigned int _readings = 0;
  tyk::core::variant::Id _index = tyk::core::variant::Id::null;
  tyk::core::variant::Id _name = tyk::core::variant::Id::null;
};

} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
