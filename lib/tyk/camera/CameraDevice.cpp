#include "tyk/camera/CameraDevice.h"

namespace tyk {
namespace camera {

CameraDevice::~CameraDevice() {}

} // namespace camera
} // namespace tyk
