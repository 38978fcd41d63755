#ifndef TYK_CAMERA_CAMERA_H
#define TYK_CAMERA_CAMERA_H

#include <memory>
#include <mutex>
#include <string>

#include "tyk/camera/Format.h"
#include "tyk/core/StringList.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"

namespace tyk {
namespace camera {

class CameraDevice;
class V4l2Io;

/// A camera attached to the computer: lists the cameras present, selects one, chooses its format,
/// starts and stops capturing and hands out the newest frame as an 8-bit BGR image. The cameras are
/// the Video4Linux2 capture nodes, then the scripted cameras the process registered
/// (ScriptedCamera). Every call is safe from any thread; none waits for a frame. Failures throw
/// tyk::core::Exception.
class Camera {
public:
  Camera();
  ~Camera();
  Camera(const Camera&) = delete;
  Camera& operator=(const Camera&) = delete;

  /// The names of the cameras present now, in a stable order: the Video4Linux2 nodes by number
  /// ("<card> (/dev/videoN)"), then the scripted cameras in the order they were registered.
  tyk::core::StringList getAvailableCameras() const;
  /// Stops and lets go of the selected camera, then selects the one at that position of the list
  /// (-1 or any other position naming no camera throws).
  void selectDevice(int index);
  /// Starts capturing with the selected camera (throws when none is selected or it fails).
  void start();
  /// Stops capturing; nothing happens when not capturing.
  void stop();
  bool isStarted() const;
  /// The formats the selected camera offers, empty when none is selected; `refresh` asks the
  /// camera again (while it is not capturing).
  tyk::core::Vector<Format> getAvailableFormats(bool refresh) const;
  /// Puts the format with that identifier in effect (capturing goes on in the new format).
  void setFormat(int id);
  /// The format in effect; a default Format when no camera is selected.
  Format getCurrentFormat() const;
  /// The newest frame since the last call, or a null image when there is none (or nothing is
  /// capturing); never waits. A frame that cannot be converted throws.
  tyk::core::image::Image getSample() const;

private:
  mutable std::mutex _mutex;
  std::shared_ptr<V4l2Io> _io;
  std::unique_ptr<CameraDevice> _device;
};

} // namespace camera
} // namespace tyk

#endif
