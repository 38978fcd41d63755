/*
 * Picks one marker by id from the list an image carries as custom data and reports its pose.
 * step() compares value ids to see whether there is work, searches the list, draws a picture while
 * the GUI is visible, and writes the outputs last from locals that start at zero.
 */
#include "MarkerPosition.h"

#include <vector>

#include <QDebug>
#include <opencv2/core.hpp>

#include "tyk/aruco/Marker.h"
#include "tyk/core/Utils.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/Convert.h"
#include "tyk/math/Math.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

using tyk::core::image::Image;
using tyk::core::variant::Variant;

namespace {

// The angle is wrapped before the conversion, so three quarters of a turn comes out as -90, not
// 270.
float degrees(float radians) {
  return tyk::math::rad2deg(static_cast<float>(tyk::core::mapToMinusPItoPI(radians)));
}

/// A BGR copy of the image with the marker outlined; the input's pixels are never written.
Image visualization(const Image& image, const aruco::Marker* marker, bool outline) {
  Image bgr = tyk::cv::convert(image, tyk::core::image::BGR);
  if (!marker || !outline) {
    return bgr;
  }
  const tyk::core::image::ImageInfo& info = bgr.info();
  // The matrix below reads three bytes per pixel, so another layout is handed back undrawn rather
  // than misread.
  if (bgr.isNull() || info.channels != 3 || info.bytesPerChannel != 1 || info.width == 0 ||
      info.height == 0) {
    return bgr;
  }
  // Wraps bgr's own buffer without copying, using its row step; drawing therefore lands in bgr.
  cv::Mat pixels(static_cast<int>(info.height), static_cast<int>(info.width), CV_8UC3, bgr.data(),
                 static_cast<std::size_t>(bgr.step()));
  marker->draw(pixels, cv::Scalar(0, 0, 255), 1, true);
  return bgr;
}

} // namespace

MarkerPosition::MarkerPosition(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void MarkerPosition::step() {
  const Variant imageValue = read(_image);
  const Variant idValue = read(_id);
  // The outline setting is not compared, so switching it alone redraws nothing until a new image
  // or id arrives.
  if (imageValue.id() == _imageStamp && idValue.id() == _idStamp) {
    return;
  }
  _imageStamp = imageValue.id();
  _idStamp = idValue.id();

  const Image image = imageValue.toImage();
  const int wanted = idValue.toInt();
  bool found = false;
  cv::Point3f position(0.0f, 0.0f, 0.0f);
  cv::Point3f rotation(0.0f, 0.0f, 0.0f);
  if (!image.isNull() && wanted >= 0) {
    const std::vector<aruco::Marker> markers =
        image.customDataConst().value("aruco_markers").get<std::vector<aruco::Marker>>();
    const aruco::Marker* marker = nullptr;
    // The pointer refers into the local list, so it must not be used after this block.
    for (const aruco::Marker& m : markers) {
      if (m.id == wanted) {
        marker = &m;
        break;
      }
    }
    if (marker) {
      found = true;
      position = marker->centerWorld();
      rotation = marker->rotationWorld();
    }
    if (isGuiVisible()) {
      // A failed drawing costs the picture only, never the outputs.
      try {
        const bool outline = read(_visualize).toBool() && marker;
        write(_visualization, Variant(visualization(image, marker, outline)));
      } catch (const cv::Exception& e) {
        qDebug() << e.what();
      }
    }
  }
  // Reached without a match too: found is then false and the pose is zero, replacing an earlier
  // marker's values.
  write(_found, Variant(found));
  write(_posx, Variant(position.x));
  write(_posy, Variant(position.y));
  write(_posz, Variant(position.z));
  write(_rotx, Variant(degrees(rotation.x)));
  write(_roty, Variant(degrees(rotation.y)));
  write(_rotz, Variant(degrees(rotation.z)));
}

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
