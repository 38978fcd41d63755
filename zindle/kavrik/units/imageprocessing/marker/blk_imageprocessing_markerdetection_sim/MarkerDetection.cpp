/*
 * Searches each new image for markers and passes on the image, the ids and, for an open dialog, a
 * picture of the result. step converts the input to grey, hands it to the detector with the
 * current threshold settings and attaches the markers found to the image. The OpenCV matrices are
 * views onto the images' own pixels, so drawing into a matrix changes the image that is written
 * afterwards.
 */
#include "MarkerDetection.h"

#include <vector>

#include <QDebug>
#include <opencv2/core.hpp>

#include "tyk/aruco/CameraParameters.h"
#include "tyk/aruco/Marker.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/Convert.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {

namespace {

using tyk::core::image::Image;
using tyk::core::variant::Variant;

/// The image's pixels as an OpenCV matrix without copying, or an empty matrix when they are not
/// 8-bit with the given channel count.
cv::Mat wrap(Image& image, int channels) {
  // The matrix does not own the pixels, so the image must outlive it. The image's step is passed
  // along because its rows may be longer than width times channels.
  const tyk::core::image::ImageInfo& info = image.info();
  if (image.isNull() || info.channels != channels || info.bytesPerChannel != 1 || info.width == 0 ||
      info.height == 0) {
    return cv::Mat();
  }
  return cv::Mat(static_cast<int>(info.height), static_cast<int>(info.width), CV_8UC(channels), image.data(),
                 static_cast<std::size_t>(image.step()));
}

} // namespace

MarkerDetection::MarkerDetection(plugin::simulation::UnitDelegate& delegate)
    : Unit(delegate, plugin::simulation::STEP_ON_CHANGE) {}

void MarkerDetection::step() {
  const Variant imageValue = read(_image);
  const Variant sideLengthValue = read(_sideLength);
  // Only a new image or side length starts a search; changed threshold or display settings are
  // picked up with the next one.
  if (imageValue.id() == _imageStamp && sideLengthValue.id() == _sideLengthStamp) {
    return;
  }
  // The stamps are stored before the work, so an input that makes OpenCV throw is not tried again
  // at each step.
  _imageStamp = imageValue.id();
  _sideLengthStamp = sideLengthValue.id();

  try {
    Image image = imageValue.toImage();
    const float sideLength = sideLengthValue.toFloat();
    tyk::core::Vector<float> ids;
    Image grey;
    if (!image.isNull()) {
      grey = tyk::cv::convert(image, tyk::core::image::Gray);
    }
    cv::Mat greyMat = wrap(grey, 1);
    if (greyMat.empty()) {
      // Nothing to search: a null image, or one the grey conversion could not take.
      image = Image();
    } else {
      int method = read(_thresholdMethod).toInt();
      // The method is limited to the two known values: -3 becomes 0 and 5 becomes 1.
      method = method < 0 ? 0 : (method > 1 ? 1 : method);
      aruco::CameraParameters params =
          image.customDataConst().value("aruco::CameraParameters").get<aruco::CameraParameters>();
      if (!params.isValid()) {
        params = aruco::CameraParameters::getDummyInitialCameraParams(greyMat.size());
      }
      _detector.setThresholdMethod(method);
      const double param2 = read(_param2).toDouble();
      const double param1 = read(_param1).toDouble();
      _detector.setThresholdParams(param1, param2);

      std::vector<aruco::Marker> markers;
      _detector.detect(greyMat, markers, params, sideLength, false);
      image.customData().insert("aruco_markers", Variant(markers));
      for (const aruco::Marker& m : markers) {
        // The ids go out as a float vector in the order of the markers; float holds whole numbers
        // of this size exactly.
        ids.append(static_cast<float>(m.id));
      }

      if (isGuiVisible()) {
        Image bgr;
        const cv::Mat& thresholded = _detector.getThresholdedImage();
        if (read(_showThreshold).toBool()) {
          // The threshold image has the grey image's size; anything else is not copied.
          if (thresholded.size() == greyMat.size() && thresholded.type() == greyMat.type()) {
            // Size and type match, so copyTo reuses the pixels greyMat shares with grey, and the
            // conversion below sees the threshold image. This must come after detect, which needs
            // the original grey values.
            thresholded.copyTo(greyMat);
          }
          bgr = tyk::cv::convert(grey, tyk::core::image::BGR);
        } else {
          bgr = tyk::cv::convert(image, tyk::core::image::BGR);
        }
        cv::Mat bgrMat = wrap(bgr, 3);
        if (!bgrMat.empty() && read(_visualize).toBool()) {
          // Drawing into bgrMat changes bgr itself. The colour is in BGR order, so (0, 0, 255) is
          // red.
          for (const aruco::Marker& m : markers) {
            m.draw(bgrMat, cv::Scalar(0, 0, 255), 1, true);
          }
        }
        write(_visualization, Variant(bgr));
      }
    }
    write(_output, Variant(image));
    write(_ids, Variant(ids));
  } catch (const cv::Exception& e) {
    // An OpenCV error during the search or drawing skips the writes to "output" and "ids".
    qDebug() << e.what();
  }
}

} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
