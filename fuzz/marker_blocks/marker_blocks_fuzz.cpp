// Sends images, settings and marker lists from the bytes through the marker family's three
// blocks in a row: Calibration, Marker Detection, Marker Position. Records:
//
//   0 name value        a setting of the detection or position block
//   1 image             a new image (see imageOf), fed to the calibration block
//   2 how               a step of the three blocks; `how` decides which block sees which image
//   3 slot text         a calibration text in slot 0 to 15, then the calibration block starts
//   4                   the dialogs open or close
//
// The blocks must never crash, read outside an image or leave an output of the wrong kind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "Calibration.h"
#include "FuzzBytes.h"
#include "FuzzQuiet.h"
#include "MarkerDetection.h"
#include "MarkerPosition.h"
#include "NamedValueCallback.h"
#include "plugin/simulation/UnitDelegate.h"
#include "tyk/aruco/CameraParameters.h"
#include "tyk/aruco/FiducidalMarkers.h"
#include "tyk/aruco/Marker.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"

using tyk::core::image::Image;
using tyk::core::variant::Variant;
namespace marker = kavrik::units::imageprocessing::marker;

namespace {

// The order matters: the main loop picks an index from 0 to 7 and sends the first six names to the
// detection host and the last two to the position host. A new name must go into the right group,
// and the 8 and the 6 used there must change with it.
const char* const kSettings[] = {"markersidelength",
                                 "threshold_method",
                                 "threshold_param1",
                                 "threshold_param2",
                                 "showthresholdimage",
                                 "visualizepositions",
                                 "id",
                                 "visualizeposition"};

// One byte picks the kind and the value's own bytes follow. NaN, 1e9 and the empty variant have
// cases of their own, because random bytes would seldom produce them.
Variant numberOf(FuzzBytes& in) {
  switch (in.byte() % 7) {
  case 0:
    return Variant(in.value<float>());
  case 1:
    return Variant(in.value<double>());
  case 2:
    return Variant(static_cast<int>(in.value<std::int16_t>()));
  case 3:
    return Variant(in.byte() % 2 != 0);
  case 4:
    return Variant(std::nanf(""));
  case 5:
    return Variant(1e9);
  default:
    return Variant();
  }
}

// Cases 0 and 1 have the 3 x 1 float shape of a rotation or translation vector, the second with a
// NaN in it. Case 2 is deliberately different: one row of 0 to 5 doubles, all the same value. The
// default is an empty matrix.
cv::Mat vectorOf(FuzzBytes& in) {
  switch (in.byte() % 4) {
  case 0:
    return (cv::Mat_<float>(3, 1) << in.value<float>(), in.value<float>(), in.value<float>());
  case 1:
    return (cv::Mat_<float>(3, 1) << std::nanf(""), in.value<float>(), 0.0f);
  case 2:
    return cv::Mat(1, in.byte() % 6, CV_64F, cv::Scalar(in.value<float>()));
  default:
    return cv::Mat();
  }
}

/// An image of any format and size up to 96 x 96, its pixels from the bytes, maybe with a drawn
/// marker, a region, a marker list and camera parameters.
Variant imageOf(FuzzBytes& in) {
  // The bits of this byte choose the extras: 2 a drawn marker, 4 a region, 8 a marker list, 32
  // camera parameters. A byte whose low four bits are all zero gives a plain float instead of an
  // image, so 32 alone never reaches the camera parameters, while 33 does.
  const std::uint8_t kind = in.byte();
  if (kind % 16 == 0) {
    return Variant(in.value<float>());
  }
  const auto format = static_cast<tyk::core::image::Format>(in.byte() % 10);
  const unsigned width = in.byte() % 97;
  const unsigned height = in.byte() % 97;
  Image image;
  // When the constructor throws, the assignment never happens, so the default-constructed image is
  // returned without pixels or custom data.
  try {
    image = Image(tyk::core::image::ImageInfo(width, height, format));
  } catch (const std::exception&) {
    return Variant(image);
  }
  if (!image.isNull()) {
    const std::uint8_t seed = in.byte();
    unsigned char* pixels = image.data();
    for (unsigned r = 0; r < height; ++r) {
      // Each row gets one grey value that differs from row to row: seed 100 gives 100, 200, then
      // 300 & 0xff = 44. The whole step is written, including any padding after the last pixel.
      std::memset(pixels + static_cast<std::size_t>(r) * image.step(), (seed * (r + 1)) & 0xff,
                  static_cast<std::size_t>(image.step()));
    }
    const int channels = image.info().channels;
    // Leaves 4 pixels free on each side. For an edge below 8 the unsigned subtraction wraps and
    // the conversion to int makes it negative, so the test for at least 14 rejects it; the shorter
    // edge must be 22 or more.
    const int side = std::min(width, height) - 8;
    if (kind & 2 && side >= 14 && image.info().bytesPerChannel == 1 && channels >= 1 && channels <= 4) {
      // A real marker, so that the position block finds something now and then.
      const cv::Mat drawn =
          aruco::FiducidalMarkers::createMarkerImage(in.value<std::uint16_t>() % 1024, side, true);
      // A matrix header over the image's own memory, without a copy, so what is drawn into it
      // lands in the image.
      cv::Mat target(static_cast<int>(height), static_cast<int>(width), CV_8UC(channels), image.data(),
                     static_cast<std::size_t>(image.step()));
      // Four planes are enough because the condition above admits at most four channels; merge
      // reads just the first `channels` of them.
      cv::Mat planes[4] = {drawn, drawn, drawn, drawn};
      cv::Mat merged;
      cv::merge(planes, static_cast<std::size_t>(channels), merged);
      target.setTo(cv::Scalar::all(255));
      // The rectangle always fits: a 40 x 60 image gives side 32, which covers pixels 4 to 35 in
      // both directions and leaves the white border around the marker.
      merged.copyTo(target(cv::Rect(4, 4, side, side)));
    }
    if (kind & 4) {
      // Origin and size each go up to 99 while the image ends at 96, so the region may be empty or
      // reach past the edge.
      tyk::core::image::setRoi(image, tyk::core::Roi(tyk::core::Point(in.byte() % 100, in.byte() % 100),
                                                     tyk::core::Size(in.byte() % 100, in.byte() % 100)));
    }
  }
  if (kind & 8) {
    std::vector<aruco::Marker> markers;
    // At most five markers, each with 0 to 5 corners, so lists with too few or too many corners
    // for a square occur as well.
    for (int count = in.byte() % 6; count > 0 && !in.done(); --count) {
      std::vector<cv::Point2f> corners;
      for (int c = in.byte() % 6; c > 0; --c) {
        corners.emplace_back(in.value<float>(), in.value<float>());
      }
      aruco::Marker m(corners, in.value<std::int16_t>());
      m.Rvec = vectorOf(in);
      m.Tvec = vectorOf(in);
      markers.push_back(m);
    }
    image.customData().insert("aruco_markers", Variant(markers));
  }
  if (kind & 32) {
    aruco::CameraParameters params;
    // A cv::Exception from setParams is swallowed and the parameters are attached anyway, in
    // whatever state the call left them.
    try {
      cv::Mat k(3, 3, CV_32F);
      for (int i = 0; i < 9; ++i) {
        k.at<float>(i / 3, i % 3) = in.value<float>();
      }
      params.setParams(k, cv::Mat(1, 5, CV_32F, cv::Scalar(in.value<float>())),
                       cv::Size(in.value<std::int16_t>(), in.value<std::int16_t>()));
    } catch (const cv::Exception&) {
    }
    image.customData()["aruco::CameraParameters"] = Variant(params);
  }
  return Variant(image);
}

// Deleter for unique_ptr: a unit is given up through its own remove(), not through delete.
struct Remove {
  void operator()(plugin::simulation::Unit* unit) const {
    if (unit) {
      unit->remove();
    }
  }
};

// The member order is needed: the delegate takes the host's address and the block is built from
// the delegate. Destruction runs backwards, so the block is removed while its host and delegate
// still exist.
template <class Block> struct Hosted {
  blocktest::NamedValueCallback host;
  plugin::simulation::UnitDelegate delegate{&host};
  std::unique_ptr<Block, Remove> block{new Block(delegate)};
};

// An empty value passes, since a block may have nothing to show; any other type than Image aborts.
void checkImage(const Variant& value) {
  if (!value.isEmpty() && value.type() != typeid(Image)) {
    std::abort();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  FuzzBytes in(data, size);
  Hosted<marker::Calibration> calibration;
  Hosted<marker::MarkerDetection> detection;
  Hosted<marker::MarkerPosition> position;
  // The hosts and blocks live through all records, so settings and images stay in force until
  // another record replaces them. The limit of 64 bounds the time one input can take.
  for (int records = 0; !in.done() && records < 64; ++records) {
    switch (in.byte() % 5) {
    case 0: {
      const std::size_t which = in.byte() % 8;
      const Variant value = numberOf(in);
      (which < 6 ? detection.host : position.host).inputs[kSettings[which]] = value;
      break;
    }
    case 1:
      calibration.host.inputs["input"] = imageOf(in);
      break;
    case 2: {
      const std::uint8_t how = in.byte();
      // The calibration block steps first because its output may be the detection block's input in
      // the same record.
      calibration.block->step();
      const Variant calibrated = calibration.host.outputs["output"];
      // With `how` 1 the image passes through all three blocks in turn; with 0 detection gets the
      // uncalibrated image. Bit 2 makes the position block skip detection's output and take the
      // original image, which need not carry the marker list detection produced.
      detection.host.inputs["image"] = how & 1 ? calibrated : calibration.host.inputs["input"];
      detection.block->step();
      checkImage(detection.host.outputs["output"]);
      const Variant ids = detection.host.outputs["ids"];
      if (!ids.isEmpty() && ids.type() != typeid(tyk::core::Vector<float>)) {
        std::abort();
      }
      position.host.inputs["image"] =
          how & 2 ? calibration.host.inputs["input"] : detection.host.outputs["output"];
      position.block->step();
      checkImage(position.host.states["imagevisualization"]);
      checkImage(detection.host.states["imagevisualization"]);
      break;
    }
    case 3: {
      // The slots are the inputs "c0" to "c15", each with a text of at most 2047 bytes. A step
      // record may come before any of these, so the blocks are also stepped without a start.
      const int slot = in.byte() % 16;
      calibration.host.inputs["c" + std::to_string(slot)] =
          Variant(in.text(in.value<std::uint16_t>() % 2048));
      calibration.block->start();
      break;
    }
    default: {
      const bool visible = in.byte() % 2 != 0;
      detection.host.guiVisible = visible;
      position.host.guiVisible = visible;
      break;
    }
    }
  }
  return 0;
}
