// Taking the newest frame from a scripted Video4Linux2 node (YUYV and MJPEG, 640x480) and taking
// none, beside OpenCV's conversion and decoding alone into a new image.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "CameraBenchFrames.h"
#include "tyk/camera/Camera.h"
#include "tyk/camera/ScriptedV4l2.h"

namespace {

using tyk::camera::ScriptedV4l2;

/// A camera on the scripted bench node, capturing in `format`.
struct ScriptedCapture {
  explicit ScriptedCapture(int format) : v4l2(std::make_shared<ScriptedV4l2>("/dev")) {
    v4l2->addNode(camerabench::benchNode());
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

/// A new frame in the format each time.
void Sample(benchmark::State& state, int format, const std::vector<unsigned char>& frame) {
  ScriptedCapture capture(format);
  for (auto _ : state) {
    state.PauseTiming();
    capture.v4l2->pushFrame("video0", frame);
    state.ResumeTiming();
    benchmark::DoNotOptimize(capture.camera->getSample().constData());
  }
}
BENCHMARK_CAPTURE(Sample, yuyv, 0, camerabench::yuyvFrame())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Sample, mjpeg, 1, camerabench::jpegFrame())->Unit(benchmark::kMicrosecond);

void SampleNone(benchmark::State& state) {
  ScriptedCapture capture(0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(capture.camera->getSample().isNull());
  }
}
BENCHMARK(SampleNone);

BENCHMARK(camerabench::CvtColorAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(camerabench::ImdecodeAlone)->Unit(benchmark::kMicrosecond);

} // namespace
