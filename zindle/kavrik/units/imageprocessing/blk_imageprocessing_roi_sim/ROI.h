#ifndef KAVRIK_UNITS_IMAGEPROCESSING_ROI_H
#define KAVRIK_UNITS_IMAGEPROCESSING_ROI_H

#include "plugin/simulation/Unit.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

/// Sets the region of interest "roi" on each image from "source" and sends it on "dest"; a null
/// source writes nothing. The region is not checked here: setting it clips it to the image.
class ROI : public plugin::simulation::Unit {
public:
  explicit ROI(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  plugin::simulation::BoundVariable _source{plugin::simulation::INPUT_VARIABLE, "source"};
  plugin::simulation::BoundVariable _roi{plugin::simulation::INPUT_VARIABLE, "roi"};
  plugin::simulation::BoundVariable _dest{plugin::simulation::OUTPUT_VARIABLE, "dest"};
};

} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
