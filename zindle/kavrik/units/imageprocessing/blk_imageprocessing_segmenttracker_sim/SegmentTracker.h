#ifndef KAVRIK_UNITS_IMAGEPROCESSING_SEGMENTTRACKER_H
#define KAVRIK_UNITS_IMAGEPROCESSING_SEGMENTTRACKER_H

#include "plugin/simulation/Unit.h"
#include "tyk/core/Point.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

/// Follows one blob from image to image. The candidates of an image on "input" are its circles
/// that are not red and whose area exceeds "minarea", or, when it carries no circles, the labelled
/// regions of a grey image with at least "minarea" pixels. The first pick follows the start rule
/// "init" (0 largest, 1 nearest the centre of the region of interest, 2 bottom-most, 3 top-most,
/// 4 left-most, 5 right-most); later picks are the candidate nearest the last tracked position.
/// Writes the position, the pick's area, the displacement and the number of candidates, and the
/// image with a cross at the position and a circle around every candidate (red the pick).
class SegmentTracker : public plugin::simulation::Unit {
public:
  explicit SegmentTracker(plugin::simulation::UnitDelegate& delegate);
  void start() override;
  void step() override;

  /// Forgets the tracked position: (-1, -1), velocity (0, 0).
  void reset();

private:
  /// Index of the candidate picked by start rule `init`, or -1 when the rule leaves the pick to
  /// the nearest rule. May move the tracked position (rule 1) or rewrite "init".
  int startPick(int init, const tyk::core::image::Image& image);
  int nearestPick() const;
  void collect(const tyk::core::image::Image& image, int minArea);

  tyk::core::Point _tracked;
  tyk::core::Point _velocity;
  tyk::core::Vector<tyk::core::Point> _centres;
  tyk::core::Vector<int> _areas;
  plugin::simulation::BoundVariable _input{plugin::simulation::INPUT_VARIABLE, "input"};
  plugin::simulation::BoundVariable _restart{plugin::simulation::INPUT_VARIABLE, "restart"};
  plugin::simulation::BoundVariable _init{plugin::simulation::INPUT_VARIABLE, "init"};
  plugin::simulation::BoundVariable _minarea{plugin::simulation::INPUT_VARIABLE, "minarea"};
  plugin::simulation::BoundVariable _numsegments{plugin::simulation::OUTPUT_VARIABLE, "numsegments"};
  plugin::simulation::BoundVariable _output{plugin::simulation::OUTPUT_VARIABLE, "output"};
  plugin::simulation::BoundVariable _x{plugin::simulation::OUTPUT_VARIABLE, "x"};
  plugin::simulation::BoundVariable _y{plugin::simulation::OUTPUT_VARIABLE, "y"};
  plugin::simulation::BoundVariable _area{plugin::simulation::OUTPUT_VARIABLE, "area"};
  plugin::simulation::BoundVariable _vx{plugin::simulation::OUTPUT_VARIABLE, "vx"};
  plugin::simulation::BoundVariable _vy{plugin::simulation::OUTPUT_VARIABLE, "vy"};
};

} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
