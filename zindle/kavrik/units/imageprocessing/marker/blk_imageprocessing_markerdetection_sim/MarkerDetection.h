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
};

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
