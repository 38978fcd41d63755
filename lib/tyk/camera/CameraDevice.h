#ifndef TYK_CAMERA_CAMERADEVICE_H
#define TYK_CAMERA_CAMERADEVICE_H

#include "tyk/camera/Format.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace camera {

/// One selected camera of a backend. Failures throw tyk::core::Exception. Called under the owning
/// Camera's lock, one call at a time.
class CameraDevice {
public:
  virtual ~CameraDevice();

  /// The formats offered, each with its identifier; `refresh` asks the camera again.
  virtual tyk::core::Vector<Format> formats(bool refresh) = 0;
  virtual void setFormat(int id) = 0;
  /// The format in effect (identifier -1 when it is none of the listed ones).
  virtual Format currentFormat() = 0;
  virtual void start() = 0;
  /// Safe when not started.
  virtual void stop() = 0;
  virtual bool isStarted() const = 0;
  /// The newest frame since the last call, or a null image; never waits.
  virtual tyk::core::image::Image sample() = 0;
};

} // namespace camera
} // namespace tyk

#endif
