// The local camera device's read through the device test host: a new 640x480 frame from a
// scripted Video4Linux2 node (YUYV, MJPEG) and no new frame, beside OpenCV's conversion and
// decoding alone into a new image.
#include <linux/videodev2.h>

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "tyk/camera/ScriptedV4l2.h"
#include "tyk/core/image/Image.h"

namespace {

using devicetest::HostStub;
using tyk::camera::ScriptedV4l2;
using tyk::core::image::Image;
using tyk::core::image::ImageInfo;
using tyk::core::variant::Variant;

const int Width = 640;
const int Height = 480;

std::vector<unsigned char> yuyvFrame() {
  std::vector<unsigned char> bytes(Width * Height * 2);
  cv::Mat yuyv(Height, Width, CV_8UC2, bytes.data());
  cv::randu(yuyv, cv::Scalar::all(16), cv::Scalar::all(235));
  return bytes;
}

std::vector<unsigned char> jpegFrame() {
  cv::Mat bgr(Height, Width, CV_8UC3);
  cv::randu(bgr, cv::Scalar::all(0), cv::Scalar::all(255));
  cv::GaussianBlur(bgr, bgr, cv::Size(15, 15), 0);
  std::vector<unsigned char> bytes;
  cv::imencode(".jpg", bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, 85});
  return bytes;
}

/// The device opened on a scripted node offering YUYV and MJPEG at 640x480, in format `format`.
struct OpenDevice {
  explicit OpenDevice(int format) : v4l2(std::make_shared<ScriptedV4l2>("/dev")) {
    ScriptedV4l2::Node node;
    node.entry = "video0";
    node.card = "Bench";
    node.capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    node.pixelFormats = {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG};
    node.sizes = {{V4L2_PIX_FMT_YUYV, Width, Height, {{1, 30}}},
                  {V4L2_PIX_FMT_MJPEG, Width, Height, {{1, 30}}}};
    v4l2->addNode(node);
    before = tyk::camera::V4l2Io::install(v4l2);
    static const devicetest::DevicePlugin library("dev_localcamera_sim");
    host.set(HostStub::Config, "selectedCamera", Variant(std::string("Bench (/dev/video0)")));
    host.set(HostStub::Config, "selectedResolution", Variant(format));
    device = library.load("TYK GmbH Local Camera", delegate);
    device->open();
  }
  ~OpenDevice() {
    device->close();
    device.reset();
    tyk::camera::V4l2Io::install(before);
  }
  std::shared_ptr<ScriptedV4l2> v4l2;
  std::shared_ptr<tyk::camera::V4l2Io> before;
  HostStub host;
  plugin::simulation::DeviceDelegate delegate{&host};
  devicetest::DevicePlugin::DevicePtr device;
};

void ReadYuyv(benchmark::State& state) {
  OpenDevice open(0);
  const std::vector<unsigned char> frame = yuyvFrame();
  for (auto _ : state) {
    state.PauseTiming();
    open.v4l2->pushFrame("video0", frame);
    state.ResumeTiming();
    open.device->read();
  }
}
BENCHMARK(ReadYuyv)->Unit(benchmark::kMicrosecond);

void ReadMjpeg(benchmark::State& state) {
  OpenDevice open(1);
  const std::vector<unsigned char> frame = jpegFrame();
  for (auto _ : state) {
    state.PauseTiming();
    open.v4l2->pushFrame("video0", frame);
    state.ResumeTiming();
    open.device->read();
  }
}
BENCHMARK(ReadMjpeg)->Unit(benchmark::kMicrosecond);

void ReadWithoutANewFrame(benchmark::State& state) {
  OpenDevice open(0);
  int reads = 0;
  for (auto _ : state) {
    // Frames now and then, so that the device does not close after 50 empty reads.
    if (++reads % 40 == 0) {
      state.PauseTiming();
      open.v4l2->pushFrame("video0", std::vector<unsigned char>(Width * Height * 2, 128));
      open.device->read();
      state.ResumeTiming();
    }
    open.device->read();
  }
}
BENCHMARK(ReadWithoutANewFrame);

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

void ImdecodeAlone(benchmark::State& state) {
  const std::vector<unsigned char> frame = jpegFrame();
  for (auto _ : state) {
    const cv::Mat decoded = cv::imdecode(frame, cv::IMREAD_COLOR);
    benchmark::DoNotOptimize(decoded.data);
  }
}
BENCHMARK(ImdecodeAlone)->Unit(benchmark::kMicrosecond);

} // namespace
