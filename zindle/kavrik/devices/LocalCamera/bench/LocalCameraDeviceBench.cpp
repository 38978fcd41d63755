// The local camera device's read through the device test host: a new 640x480 frame from a
// scripted Video4Linux2 node (YUYV, MJPEG) and no new frame, beside OpenCV's conversion and
// decoding alone into a new image.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "CameraBenchFrames.h"
#include "DevicePlugin.h"
#include "HostStub.h"
#include "tyk/camera/ScriptedV4l2.h"

namespace {

using devicetest::HostStub;
using tyk::camera::ScriptedV4l2;
using tyk::core::variant::Variant;

/// The device opened on the scripted bench node, in format `format`.
struct OpenDevice {
  explicit OpenDevice(int format) : v4l2(std::make_shared<ScriptedV4l2>("/dev")) {
    v4l2->addNode(camerabench::benchNode());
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

/// A new frame in the format at each read.
void Read(benchmark::State& state, int format, const std::vector<unsigned char>& frame) {
  OpenDevice open(format);
  for (auto _ : state) {
    state.PauseTiming();
    open.v4l2->pushFrame("video0", frame);
    state.ResumeTiming();
    open.device->read();
  }
}
BENCHMARK_CAPTURE(Read, yuyv, 0, camerabench::yuyvFrame())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Read, mjpeg, 1, camerabench::jpegFrame())->Unit(benchmark::kMicrosecond);

void ReadWithoutANewFrame(benchmark::State& state) {
  OpenDevice open(0);
  const std::vector<unsigned char> frame = camerabench::yuyvFrame();
  int reads = 0;
  for (auto _ : state) {
    // A frame now and then, so that the device does not close after 50 empty reads.
    if (++reads % 40 == 0) {
      state.PauseTiming();
      open.v4l2->pushFrame("video0", frame);
      open.device->read();
      state.ResumeTiming();
    }
    open.device->read();
  }
}
BENCHMARK(ReadWithoutANewFrame);

BENCHMARK(camerabench::CvtColorAlone)->Unit(benchmark::kMicrosecond);
BENCHMARK(camerabench::ImdecodeAlone)->Unit(benchmark::kMicrosecond);

} // namespace
