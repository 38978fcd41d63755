#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_MARKERDETECTION_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_MARKERDETECTION_H

#include "plugin/simulation/Unit.h"
#include "tyk/aruco/MarkerDetector.h"
#include "tyk/core/variant/Id.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

/// Finds the markers in each new "image" (or again for a new "markersidelength"), attaches them
/// to the image as "aruco_markers" and writes the image to "output" and their ids to "ids". Poses
/// use the camera parameters the image carries as "aruco::CameraParameters", or stand-by ones.
/// While the dialog is open, "imagevisualization" shows the image or the threshold image with the
/// markers outlined.
class MarkerDetection : public plugin::simulation::Unit {
public:
  explicit MarkerDetection(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  aruco::MarkerDetector _detector;
  tyk::core::variant::Id _imageStamp;
  tyk::core::variant::Id _sideLengthStamp;
  plugin::simulation::BoundVariable _image{plugin::simulation::INPUT_VARIABLE, "image"};
  plugin::simulation::BoundVariable _sideLength{plugin::simulation::INPUT_VARIABLE, "markersidelength"};
  plugin::simulation::BoundVariable _thresholdMethod{plugin::simulation::INPUT_VARIABLE, "threshold_method"};
  plugin::simulation::BoundVariable _param2{plugin::simulation::INPUT_VARIABLE, "threshold_param2"};
  plugin::simulation::BoundVariable _param1{plugin::simulation::INPUT_VARIABLE, "threshold_param1"};
  plugin::simulation::BoundVariable _showThreshold{plugin::simulation::INPUT_VARIABLE, "showthresholdimage"};
  plugin::simulation::BoundVariable _visualize{plugin::simulation::INPUT_VARIABLE, "visualizepositions"};
  plugin::simulation::BoundVariable _output{plugin::simulation::OUTPUT_VARIABLE, "output"};
  plugin::simulation::BoundVariable _ids{plugin::simulation::OUTPUT_VARIABLE, "ids"};
  plugin::simulation::BoundVariable _visualization{plugin::simulation::STATE_VARIABLE, "imagevisualization"};
};

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
