#ifndef TYK_CAMERA_FORMAT_H
#define TYK_CAMERA_FORMAT_H

#include <string>

namespace tyk {
namespace camera {

/// One way a camera can deliver frames: size, pixel format and frame rate, with the identifier
/// that Camera::setFormat takes.
struct Format {
  /// Chooses this format in Camera::setFormat; -1 for a format the camera does not list.
  int id = -1;
  unsigned int width = 0;
  unsigned int height = 0;
  /// The pixel format's four-character code, as "YUYV" or "MJPG".
  std::string pixelFormat;
  /// Frames per second; 0 when the camera does not tell.
  double fps = 0.0;

  /// "640x480 YUYV 30 fps" (the rate left out when unknown); equal formats give equal texts.
  std::string toString() const;
  /// Equal in everything but the identifier.
  bool operator==(const Format& other) const;
  bool operator!=(const Format& other) const { return !(*this == other); }
};

} // namespace camera
} // namespace tyk

#endif
