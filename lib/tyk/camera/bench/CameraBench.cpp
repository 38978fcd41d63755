// Taking the newest frame from a scripted Video4Linux2 node (YUYV and MJPEG, 640x480) and taking
// none, beside OpenCV's conversion and decoding alone into a new image.
#include <linux/videodev2.h>

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "tyk/camera/Camera.h"
#include "tyk/camera/ScriptedV4l2.h"
#include "tyk/core/image/Image.h"

namespace {

using tyk::camera::ScriptedV4l2;
using tyk::core::image::Image;
using tyk::core::image::ImageInfo;

const int Width = 640;
const int Height = 480;

cv::Mat scene() {
  cv::Mat bgr(Height, Width, CV_8UC3);
  cv::randu(bgr, cv::Scalar::all(0), cv::Scalar::all(255));
  cv::GaussianBlur(bgr, bgr, cv::Size(15, 15), 0);
  return bgr;
}

std::vector<unsigned char> yuyvFrame() {
  std::vector<unsigned char> bytes(Width * Height * 2);
  cv::Mat yuyv(Height, Width, CV_8UC2, bytes.data());
  cv::randu(yuyv, cv::Scalar::all(16), cv::Scalar::all(235));
  return bytes;
}

std::vector<unsigned char> jpegFrame() {
  std::vector<unsigned char> bytes;
  cv::imencode(".jpg", scene(), bytes, {cv::IMWRITE_JPEG_QUALITY, 85});
  return bytes;
}

/// A camera on a scripted node offering YUYV and MJPEG at 640x480, capturing in `format`.
struct ScriptedCapture {
  explicit ScriptedCapture(int format) : v4l2(std::make_shared<ScriptedV4l2>("/dev")) {
    ScriptedV4l2::Node node;
    node.entry = "video0";
    node.card = "Bench";
    node.capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    node.pixelFormats = {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG};
    node.sizes = {{V4L2_PIX_FMT_YUYV, Width, Height, {{1, 30}}},
                  {V4L2_PIX_FMT_MJPEG, Width, Height, {{1, 30}}}};
    v4l2->addNode(node);
    before = tyk::camera::V4l2Io::install(v4l2);
    camera.reset(new tyk::camera::Camera());
    camera->selectDevice(0);
    camera->setFormat(format);
    camera->start();
  }
  ~ScriptedCapture() {
    camera.reset();
    tyk::camera::V4l2Io::install(before);
  }
  std::shared_ptr<ScriptedV4l2> v4l2;
  std::shared_ptr<tyk::camera::V4l2Io> before;
  std::unique_ptr<tyk::camera::Camera> camera;
};

void SampleYuyv(benchmark::State& state) {
  ScriptedCapture capture(0);
  const std::vector<unsigned char> frame = yuyvFrame();
  for (auto _ : state) {
    state.PauseTiming();
    capture.v4l2->pushFrame("video0", frame);
    state.ResumeTiming();
    benchmark::DoNotOptimize(capture.camera->getSample().constData());
  }
}
BENCHMARK(SampleYuyv)->Unit(benchmark::kMicrosecond);

void SampleMjpeg(benchmark::State& state) {
  ScriptedCapture capture(1);
  const std::vector<unsigned char> frame = jpegFrame();
  for (auto _ : state) {
    state.PauseTiming();
    capture.v4l2->pushFrame("video0", frame);
    state.ResumeTiming();
    benchmark::DoNotOptimize(capture.camera->getSample().constData());
  }
}
BENCHMARK(SampleMjpeg)->Unit(benchmark::kMicrosecond);

void SampleNone(benchmark::State& state) {
  ScriptedCapture capture(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(capture.camera->getSample().isNull());
  }
}
BENCHMARK(SampleNone);

/// The reference: OpenCV's YUYV conversion alone, into a new image.
void CvtColorAlone(benchmark::State& state) {
  std::vector<unsigned char> frame = yuyvFrame();
  const cv::Mat yuyv(Height, Width, CV_8UC2, frame.data());
  for (auto _ : state) {
    Image image(ImageInfo(Width, Height, tyk::core::image::BGR));
    cv::Mat target(Height, Width, CV_8UC3, image.data(), static_cast<std::size_t>(image.step()));
    cv::cvtColor(yuyv, target, cv::COLOR_YUV2BGR_YUYV);
    benchmark::DoNotOptimize(image.constData());
  }
}
BENCHMARK(CvtColorAlone)->Unit(benchmark::kMicrosecond);

/// The reference: OpenCV's JPEG decoding alone.
void ImdecodeAlone(benchmark::State& state) {
  const std::vector<unsigned char> frame = jpegFrame();
  for (auto _ : state) {
    const cv::Mat decoded = cv::imdecode(frame, cv::IMREAD_COLOR);
    benchmark::DoNotOptimize(decoded.data);
  }
}
BENCHMARK(ImdecodeAlone)->Unit(benchmark::kMicrosecond);

} // namespace
