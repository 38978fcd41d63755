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
  plugin::simulation::BoundVariable _image{plugin::simulation::INPUT_VARIABLE, "image"};
  plugin::simulation::BoundVariable _id{plugin::simulation::INPUT_VARIABLE, "id"};
  plugin::simulation::BoundVariable _visualize{plugin::simulation::INPUT_VARIABLE, "visualizeposition"};
  plugin::simulation::BoundVariable _found{plugin::simulation::OUTPUT_VARIABLE, "found"};
  plugin::simulation::BoundVariable _posx{plugin::simulation::OUTPUT_VARIABLE, "posx"};
  plugin::simulation::BoundVariable _posy{plugin::simulation::OUTPUT_VARIABLE, "posy"};
  plugin::simulation::BoundVariable _posz{plugin::simulation::OUTPUT_VARIABLE, "posz"};
  plugin::simulation::BoundVariable _rotx{plugin::simulation::OUTPUT_VARIABLE, "rotx"};
  plugin::simulation::BoundVariable _roty{plugin::simulation::OUTPUT_VARIABLE, "roty"};
  plugin::simulation::BoundVariable _rotz{plugin::simulation::OUTPUT_VARIABLE, "rotz"};
  plugin::simulation::BoundVariable _visualization{plugin::simulation::STATE_VARIABLE, "imagevisualization"};
};

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
