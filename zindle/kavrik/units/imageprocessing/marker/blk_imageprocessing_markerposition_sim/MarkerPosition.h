#ifndef KAVRIK_UNITS_IMAGEPROCESSING_MARKER_MARKERPOSITION_H
#define KAVRIK_UNITS_IMAGEPROCESSING_MARKER_MARKERPOSITION_H

#include "plugin/simulation/Unit.h"
#include "tyk/core/variant/Id.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

/// Reports the first marker of the wanted "id" among the "aruco_markers" of each new "image":
/// "found", its centre ("posx", "posy", "posz": x right, y up, z towards the viewer, in tenths of
/// the detection's side-length unit) and its orientation ("rotx", "roty", "rotz" in degrees,
/// -180 to 180). While the dialog is open, "imagevisualization" shows a BGR copy of the image
/// with the marker outlined when "visualizeposition" is set.
class MarkerPosition : public plugin::simulation::Unit {
public:
  explicit MarkerPosition(plugin::simulation::UnitDelegate& delegate);

  void step() override;

private:
  tyk::core::variant::Id _imageStamp;
  tyk::core::variant::Id _idStamp;
};

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
