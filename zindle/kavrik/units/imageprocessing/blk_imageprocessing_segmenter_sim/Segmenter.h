#ifndef KAVRIK_UNITS_IMAGEPROCESSING_SEGMENTER_H
#define KAVRIK_UNITS_IMAGEPROCESSING_SEGMENTER_H

#include "plugin/simulation/Unit.h"
#include "tyk/core/variant/Id.h"
#include "tyk/cv/Segmenter.h"

namespace kavrik {
namespace units {
namespace imageprocessing {

/// Segments each image on "source" by the colour segments of "segmentlist" and writes the
/// source's region of interest, carrying the segments found, to "dest" on every step. The lookup
/// table is rebuilt only for a "segmentlist" value with a new change stamp; the first step always
/// loads the list.
class Segmenter : public plugin::simulation::Unit {
public:
  explicit Segmenter(plugin::simulation::UnitDelegate& delegate);
  void step() override;

private:
  tyk::cv::Segmenter _segmenter;
  /// Stamp of the list last loaded; starts as a fresh stamp that no value carries.
  tyk::core::variant::Id _loaded;
  plugin::simulation::BoundVariable _source{plugin::simulation::INPUT_VARIABLE, "source"};
  plugin::simulation::BoundVariable _segmentlist{plugin::simulation::INPUT_VARIABLE, "segmentlist"};
  plugin::simulation::BoundVariable _dest{plugin::simulation::OUTPUT_VARIABLE, "dest"};
};

} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
