// Fuzz target of the camera-parameter text reader. A text that is read must make a valid set
// whose written text reads back to the same values and the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <opencv2/core.hpp>

#include "tyk/aruco/CameraParameters.h"

namespace {

bool same(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && (a.empty() || cv::norm(a, b, cv::NORM_INF) == 0.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  aruco::CameraParameters params;
  try {
    params.readFromString(text);
  } catch (const cv::Exception&) {
    // Refused with a message: the set stays invalid.
    if (params.isValid()) {
      std::abort();
    }
    return 0;
  }
  if (!params.isValid()) {
    std::abort();
  }
  const std::string written = params.toString();
  aruco::CameraParameters back;
  back.readFromString(written);
  if (!same(back.CameraMatrix, params.CameraMatrix) || !same(back.Distorsion, params.Distorsion) ||
      back.CamSize != params.CamSize || back.toString() != written) {
    std::abort();
  }
  return 0;
}
