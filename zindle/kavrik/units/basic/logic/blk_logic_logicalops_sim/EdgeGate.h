#ifndef KAVRIK_UNITS_BASIC_LOGIC_EDGEGATE_H
#define KAVRIK_UNITS_BASIC_LOGIC_EDGEGATE_H

#include "LogicGate.h"

namespace kavrik {
namespace units {
namespace basic {
namespace logic {

/// A gate that detects an edge of the and of its eight inputs, so it remembers each input's value
/// at the previous step; start() sets them all to false.
class EdgeGate : public LogicGate {
public:
  void start() override;

protected:
  explicit EdgeGate(plugin::simulation::UnitDelegate& delegate);

  bool _previous[INPUT_COUNT];
};

} // namespace logic
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
