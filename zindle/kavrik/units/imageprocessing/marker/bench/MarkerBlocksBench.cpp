/*
 * Measures the marker blocks' steps and, for comparison, the OpenCV calls that do similar work.
 * The detection benchmarks and the reference share one synthetic scene from sceneBgr(), so their
 * times and their "markers" counters can be set against each other at equal noise. Block
 * benchmarks prepare a BlockHarness outside the timed loop, then assign an input and call step()
 * in each pass. Smaller benchmarks time single parts, such as thresholding or the rotation
 * conversion, to show what share of a step they could account for.
 */
#include <cstring>
#include <vector>

#include <benchmark/benchmark.h>
#include <opencv2/aruco.hpp>
#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include "BlockHarness.h"
#include "Calibration.h"
#include "MarkerDetection.h"
#include "MarkerPosition.h"
#include "MarkerScene.h"
#include "tyk/aruco/FiducidalMarkers.h"
#include "tyk/aruco/Marker.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"

namespace {

using blocktest::BlockHarness;
using kavrik::units::imageprocessing::marker::Calibration;
using kavrik::units::imageprocessing::marker::MarkerDetection;
using kavrik::units::imageprocessing::marker::MarkerPosition;
using tyk::core::image::Image;
using tyk::core::variant::Variant;

// The comma expression runs during static initialisation, so OpenCV is limited to one thread
// before main() starts a benchmark; timings then do not depend on how many cores it would use.
const int threads = (cv::setNumThreads(1), 1);

// Four tilted markers with 80-unit sides, one towards each corner. With a focal length of 500 and
// a depth of 600, an untilted side spans 500 * 80 / 600, about 67 pixels. The ids matter to the
// reference too: its dictionary must contain them to find the markers.
cv::Mat sceneBgr(double sigma) {
  arucotest::MarkerScene scene;
  scene.camera = cv::Matx33d(500, 0, 320, 0, 500, 240, 0, 0, 1);
  scene.markers = {{4, 80.0f, arucotest::facingRotation(0, 0.3), {-150, -100, 600}},
                   {1000, 80.0f, arucotest::facingRotation(1, -0.4), {150, -100, 600}},
                   {17, 80.0f, arucotest::facingRotation(2, 0.8), {-150, 110, 600}},
                   {512, 80.0f, arucotest::facingRotation(0, -0.5), {150, 110, 650}}};
  cv::Mat bgr;
  cv::cvtColor(scene.render(sigma), bgr, cv::COLOR_GRAY2BGR);
  return bgr;
}

Image imageOf(const cv::Mat& bgr) {
  Image image(tyk::core::image::ImageInfo(bgr.cols, bgr.rows, tyk::core::image::BGR));
  for (int r = 0; r < bgr.rows; ++r) {
    // Copied row by row because the two images may pad their rows differently; only the cols * 3
    // bytes of BGR pixels are taken from each row.
    std::memcpy(image.data() + r * image.step(), bgr.ptr(r), bgr.cols * 3);
  }
  return image;
}

/// The detection step on a new value of the same image each time (pixels shared, not copied).
void detectionStep(benchmark::State& state, int method, bool dialogOpen, double sigma) {
  (void)threads;
  const Image image = imageOf(sceneBgr(sigma));
  BlockHarness block = BlockHarness::of<MarkerDetection>();
  block.host().guiVisible = dialogOpen;
  block.set({{"markersidelength", Variant(80.0f)},
             {"threshold_method", Variant(method)},
             {"threshold_param1", Variant(method == 0 ? 120.0 : 7.0)},
             {"threshold_param2", Variant(7.0)},
             {"showthresholdimage", Variant(false)},
             {"visualizepositions", Variant(true)}});
  for (auto _ : state) {
    block.host().inputs["image"] = Variant(image);
    block.step();
  }
  // Read once after the loop, so it tells how many markers the last step found. A drop in this
  // number shows that a faster time came from detecting less.
  state.counters["markers"] = block.output<tyk::core::Vector<float>>("ids").size();
}

// The wrappers vary one thing at a time against this case: the open dialog, the fixed threshold,
// or noise of 10 instead of 3.
void BM_DetectionAdaptive(benchmark::State& state) { detectionStep(state, 1, false, 3.0); }
void BM_DetectionAdaptiveDialogOpen(benchmark::State& state) { detectionStep(state, 1, true, 3.0); }
void BM_DetectionFixed(benchmark::State& state) { detectionStep(state, 0, false, 3.0); }
void BM_DetectionAdaptiveNoise10(benchmark::State& state) { detectionStep(state, 1, false, 10.0); }

/// What the step replaces, side by side: grey conversion, OpenCV's detection with the same single
/// window, and its pose estimation.
void reference(benchmark::State& state, double sigma) {
  const cv::Mat bgr = sceneBgr(sigma);
  const cv::Ptr<cv::aruco::Dictionary> dictionary =
      cv::aruco::getPredefinedDictionary(cv::aruco::DICT_ARUCO_ORIGINAL);
  const cv::Ptr<cv::aruco::DetectorParameters> parameters = cv::aruco::DetectorParameters::create();
  // With minimum and maximum equal, OpenCV thresholds with a single window size of 7 instead of
  // trying several, which keeps the work comparable to the block's.
  parameters->adaptiveThreshWinSizeMin = 7;
  parameters->adaptiveThreshWinSizeMax = 7;
  parameters->adaptiveThreshWinSizeStep = 7;
  // Same camera matrix as in sceneBgr(), and the pose call below uses the same side length of 80,
  // so the estimated translations come out in the scene's units.
  const cv::Matx33d camera(500, 0, 320, 0, 500, 240, 0, 0, 1);
  std::size_t found = 0;
  for (auto _ : state) {
    cv::Mat grey;
    cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
    std::vector<std::vector<cv::Point2f>> corners;
    std::vector<int> ids;
    cv::aruco::detectMarkers(grey, dictionary, corners, ids, parameters);
    std::vector<cv::Vec3d> rvecs;
    std::vector<cv::Vec3d> tvecs;
    cv::aruco::estimatePoseSingleMarkers(corners, 80.0f, camera, cv::Mat::zeros(1, 5, CV_64F), rvecs, tvecs);
    found = ids.size();
    // Keeps the compiler from dropping the pose results, which nothing else reads.
    benchmark::DoNotOptimize(tvecs.data());
  }
  state.counters["markers"] = static_cast<double>(found);
}

void BM_ReferenceOpenCv(benchmark::State& state) { reference(state, 3.0); }
void BM_ReferenceOpenCvNoise10(benchmark::State& state) { reference(state, 10.0); }

// The scene and its grey version are made before the loop, so only the threshold itself is timed.
void BM_ThresholdImageOnly(benchmark::State& state) {
  cv::Mat grey;
  cv::cvtColor(sceneBgr(3.0), grey, cv::COLOR_BGR2GRAY);
  cv::Mat out;
  for (auto _ : state) {
    cv::adaptiveThreshold(grey, out, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY_INV, 7, 7);
    benchmark::DoNotOptimize(out.data);
  }
}

/// The position step with 50 markers in the image, the wanted one last, a new id value each time.
void BM_PositionStep50Markers(benchmark::State& state) {
  std::vector<aruco::Marker> markers;
  for (int i = 0; i < 50; ++i) {
    aruco::Marker m({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, i);
    // Each marker gets a ready pose, so the step has rotation and translation to work with without
    // any detection. BM_Rodrigues times the conversion of this same rotation vector.
    m.Rvec = (cv::Mat_<float>(3, 1) << 3.0f, 0.1f, 0.2f);
    m.Tvec = (cv::Mat_<float>(3, 1) << 10.0f, 20.0f, 300.0f);
    markers.push_back(m);
  }
  Image image(tyk::core::image::ImageInfo(640, 480, tyk::core::image::BGR));
  image.customData().insert("aruco_markers", Variant(markers));
  BlockHarness block = BlockHarness::of<MarkerPosition>();
  block.host().guiVisible = false;
  block.set({{"image", Variant(image)}, {"visualizeposition", Variant(true)}});
  for (auto _ : state) {
    // Ids run from 0 to 49 in list order, so 49 is the last marker and a search from the front has
    // to pass all the others.
    block.host().inputs["id"] = Variant(49);
    block.step();
  }
}

void BM_Rodrigues(benchmark::State& state) {
  const cv::Mat r = (cv::Mat_<float>(3, 1) << 3.0f, 0.1f, 0.2f);
  cv::Mat m;
  for (auto _ : state) {
    cv::Rodrigues(r, m);
    benchmark::DoNotOptimize(m.data);
  }
}

/// The calibration step with 16 stored sizes, on an image of the given width (4:3).
void BM_CalibrationStep(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  const int height = width * 3 / 4;
  Calibration::Map map;
  for (int i = 0; i < 15; ++i) {
    // These 15 keys, "100 100" to "114 100", match none of the benchmarked image sizes; they only
    // fill the map. The entry added after the loop is the one the step finds.
    map.insert(Calibration::createKey(100 + i, 100),
               aruco::CameraParameters::getDummyInitialCameraParams({100 + i, 100}));
  }
  map.insert(Calibration::createKey(width, height),
             aruco::CameraParameters::getDummyInitialCameraParams(cv::Size(width, height)));
  const Image image(tyk::core::image::ImageInfo(width, height, tyk::core::image::BGR));
  BlockHarness block = BlockHarness::of<Calibration>();
  // The map is placed directly where Calibration::step() reads it, without going through the
  // calibration texts.
  block.host().states["params"] = Variant(map);
  for (auto _ : state) {
    // A new Variant in each pass matters here: the step returns at once when the input's id equals
    // that of the previous one, and the loop would time only that check.
    block.host().inputs["input"] = Variant(image);
    block.step();
  }
}

/// The printing wizard's 1024 icons: each marker at 28 pixels with its watermark, grey to RGB.
void BM_WizardIcons(benchmark::State& state) {
  for (auto _ : state) {
    for (int id = 0; id < 1024; ++id) {
      cv::Mat rgb;
      cv::cvtColor(aruco::FiducidalMarkers::createMarkerImage(id, 28, true), rgb, cv::COLOR_GRAY2RGB);
      benchmark::DoNotOptimize(rgb.data);
    }
  }
}

} // namespace

// The block and the reference are registered next to each other at equal noise, so their results
// appear in adjacent rows.
BENCHMARK(BM_DetectionAdaptive)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceOpenCv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectionAdaptiveDialogOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectionFixed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DetectionAdaptiveNoise10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferenceOpenCvNoise10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThresholdImageOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PositionStep50Markers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rodrigues)->Unit(benchmark::kMicrosecond);
// The argument is the width; the heights follow as 240, 480 and 1440.
BENCHMARK(BM_CalibrationStep)->Arg(320)->Arg(640)->Arg(1920)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WizardIcons)->Unit(benchmark::kMillisecond);
