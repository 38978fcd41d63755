#ifndef KAVRIK_UNITS_IMAGEPROCESSING_LINEDETECTOR_H
#define KAVRIK_UNITS_IMAGEPROCESSING_LINEDETECTOR_H

#include "plugin/simulation/Unit.h"
#include "tyk/cv/LineDetector.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

/// Looks for a line in a band of rows near the bottom of "source": first with the vertical
/// edge filter, then, when that finds none, with the horizontal one. Writes the annotated edge
/// image of the search that counts to the state variable "destimage", its x (-1 when none) to "x"
/// and whether one was found to "found". The settings are handed to the detector on every step.
class LineDetector : public plugin::simulation::Unit {
public:
  explicit LineDetector(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  tyk::cv::LineDetector _detector;
  plugin::simulation::BoundVariable _source{plugin::simulation::INPUT_VARIABLE, "source"};
  plugin::simulation::BoundVariable _threshold{plugin::simulation::INPUT_VARIABLE, "threshold"};
  plugin::simulation::BoundVariable _searchstart{plugin::simulation::INPUT_VARIABLE, "searchstart"};
  plugin::simulation::BoundVariable _searchheight{plugin::simulation::INPUT_VARIABLE, "searchheight"};
  plugin::simulation::BoundVariable _x{plugin::simulation::OUTPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _found{plugin::simulation::OUTPUT_VARIABLE, "found"};
  plugin::simulation::BoundVariable _destimage{plugin::simulation::STATE_VARIABLE, "destimage"};
};

} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
