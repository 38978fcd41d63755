#ifndef KAVRIK_UNITS_LOCALCAMERA_CAMERADIALOG_H
#define KAVRIK_UNITS_LOCALCAMERA_CAMERADIALOG_H

#include "Camera.h"

namespace localcamerablock {

/// The block's dialog: the camera view every camera block shows, the newest output "image".
typedef kavrik::units::rovalo::dialog::Camera Camera;

} // namespace localcamerablock

#endif
