#ifndef KAVRIK_UNITS_IMAGEPROCESSING_SEGMENTEXTRACTOR_H
#define KAVRIK_UNITS_IMAGEPROCESSING_SEGMENTEXTRACTOR_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

/// Picks entry "segment" of the segment list that the image on "source" carries. Found when the
/// index is not negative and the entry has more pixels than "minarea": "x", "y" (int), "area"
/// (unsigned) and "found" 1; otherwise zeros, all as int. All four are written on every step.
class SegmentExtractor : public plugin::simulation::Unit {
public:
  explicit SegmentExtractor(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _source{plugin::simulation::INPUT_VARIABLE, "source"};
  plugin::simulation::BoundVariable _segment{plugin::simulation::INPUT_VARIABLE, "segment"};
  plugin::simulation::BoundVariable _minarea{plugin::simulation::INPUT_VARIABLE, "minarea"};
  plugin::simulation::BoundVariable _x{plugin::simulation::OUTPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _y{plugin::simulation::OUTPUT_VARIABLE, "y"};
  plugin::simulation::BoundVariable _area{plugin::simulation::OUTPUT_VARIABLE, "area"};
  plugin::simulation::BoundVariable _found{plugin::simulation::OUTPUT_VARIABLE, "found"};
};

} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
