// What the robot device costs per frame and per step, and what the real-time simulation costs.
//
//   FrameToInput       a 640 × 480 frame from the robot's event to the device input "cameraImage0";
//   CopyFrame          the same bytes copied into a new buffer, the yardstick (goal: at most 2×);
//   StepOnLockStep     read and write of one step on "sim:lockstep" with that camera and the
//                      720-beam scanner on (goal: 500 µs mean), beside RenderFrame and CastScan;
//   RealTimeSimulation "sim" in real time with camera and scanner on; counter cpu_share is the
//                      process's CPU time per wall time (goal: at most 0.05);
//   StepWithWorldView  StepOnLockStep while a view of the world takes the simulator's state on
//                      another thread as the editor's view does: argument 0 without a view, 1 every
//                      40 ms, 2 back to back (goal: the step costs the same with the view open).
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/Vector.h"
#include "tyk/core/image/Image.h"
#include "tyk/rovalo/api2/Com.h"
#include "tyk/rovalo/api2/Drive.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"
#include "tyk/rovalo/api2/SimulatedRobot.h"
#include "tyk/rovalo/api2/Vision.h"

namespace {

using devicetest::HostStub;
using tyk::core::variant::Variant;
using tyk::rovalo::api2::Event;
using tyk::rovalo::api2::ScriptedRobot;
using tyk::rovalo::api2::SimulatedRobot;

const unsigned int kWidth = 640, kHeight = 480;

void application() {
  static int argc = 1;
  static char name[] = "rovalo_bench";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) {
    new QCoreApplication(argc, argv);
  }
}

devicetest::DevicePlugin& library() {
  static devicetest::DevicePlugin plugin("dev_rovalo_sim");
  return plugin;
}

/// A started robot device on a host stub, connected to `address`, with camera 0 at 640 × 480 and
/// the scanner on.
struct RunningDevice {
  explicit RunningDevice(const std::string& address) {
    application();
    host.set(HostStub::Config, "ipAddress", Variant(address));
    const std::vector<unsigned int> size{kWidth, kHeight};
    host.set(HostStub::Config, "camera0_resolution",
             Variant(tyk::core::Vector<unsigned int>(size.begin(), size.end())));
    host.set(HostStub::State, "numCameras0", Variant(1u));
    host.set(HostStub::State, "numLaserRangeFinders0", Variant(1u));
    device = library().load("TYK GmbH Rovalo", delegate);
    device->open();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (state() != 3 && std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    device->start();
  }
  ~RunningDevice() {
    device->stop();
    device.reset();
    QCoreApplication::processEvents();
  }
  int state() {
    return device->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(1005)), Variant())
        .toInt();
  }

  HostStub host;
  plugin::simulation::DeviceDelegate delegate{&host};
  devicetest::DevicePlugin::DevicePtr device;
};

std::shared_ptr<const std::vector<unsigned char>> frameBytes() {
  const unsigned int step = SimulatedRobot::frameStep(kWidth);
  auto bytes = std::make_shared<std::vector<unsigned char>>(std::size_t(step) * kHeight);
  SimulatedRobot::renderFrame({1.0, 1.5, 0.0}, kWidth, kHeight, step, bytes->data());
  return bytes;
}

void FrameToInput(benchmark::State& state) {
  const auto robot = ScriptedRobot::create("bench");
  {
    RunningDevice running("script:bench");
    Event frame =
        Event::make("Camera", "imageReceivedEvent",
                    {double(kWidth), double(kHeight), double(SimulatedRobot::frameStep(kWidth))}, "", 0);
    frame.data = frameBytes();
    for (auto _ : state) {
      robot->queue(frame);
      running.device->read();
    }
    if (running.host.writes(HostStub::Input, "cameraImage0") < int(state.iterations())) {
      state.SkipWithError("frames were dropped");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.data->size()));
  }
  robot->unregister();
}
BENCHMARK(FrameToInput)->Unit(benchmark::kMicrosecond);

void CopyFrame(benchmark::State& state) {
  const auto bytes = frameBytes();
  for (auto _ : state) {
    std::unique_ptr<unsigned char[]> copy(new unsigned char[bytes->size()]);
    std::memcpy(copy.get(), bytes->data(), bytes->size());
    benchmark::DoNotOptimize(copy.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes->size()));
}
BENCHMARK(CopyFrame)->Unit(benchmark::kMicrosecond);

void StepOnLockStep(benchmark::State& state) {
  RunningDevice running("sim:lockstep");
  // Past the first scan (10 ticks) and frames (one per 3.3 ticks).
  for (int i = 0; i < 20; ++i) {
    running.device->read();
    running.device->write();
  }
  for (auto _ : state) {
    running.device->read();
    running.host.set(HostStub::State, "numDriveSystems", Variant(1));
    running.host.set(HostStub::Output, "omega_set", Variant(0.3f));
    running.device->write();
  }
  state.counters["frames"] = running.host.writes(HostStub::Input, "cameraImage0");
  state.counters["width"] = running.host.get(HostStub::Input, "cameraImage0").toImage().info().width;
  if (running.host.writes(HostStub::Input, "scan0") == 0 ||
      running.host.writes(HostStub::Input, "cameraImage0") == 0) {
    state.SkipWithError("the camera or the scanner delivered nothing");
  }
}
BENCHMARK(StepOnLockStep)->Unit(benchmark::kMicrosecond);

void StepWithWorldView(benchmark::State& state) {
  RunningDevice running("sim:lockstep");
  const int comId =
      running.device->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(1017)), Variant())
          .toInt();
  for (int i = 0; i < 20; ++i) {
    running.device->read();
    running.device->write();
  }
  std::atomic<bool> stop{false};
  std::atomic<long> snapshots{0};
  std::thread view;
  if (state.range(0) > 0) {
    const bool paced = state.range(0) == 1;
    view = std::thread([&, paced] {
      tyk::rovalo::api2::SimulatorSnapshot snapshot;
      std::uint64_t epoch = 0;
      std::size_t trail = 0;
      while (!stop.load()) {
        if (tyk::rovalo::api2::Com::simulatorSnapshot(comId, snapshot, epoch, trail)) {
          epoch = snapshot.trailEpoch;
          trail = snapshot.trailFrom + snapshot.trail.size();
          ++snapshots;
        }
        if (paced) {
          std::this_thread::sleep_for(std::chrono::milliseconds(40));
        }
      }
    });
  }
  // The view is open before the steps are timed.
  while (state.range(0) > 0 && snapshots.load() == 0) {
    std::this_thread::yield();
  }
  for (auto _ : state) {
    running.device->read();
    running.host.set(HostStub::State, "numDriveSystems", Variant(1));
    running.host.set(HostStub::Output, "omega_set", Variant(0.3f));
    running.host.set(HostStub::Output, "vx_set", Variant(0.05f));
    running.device->write();
  }
  stop.store(true);
  if (view.joinable()) {
    view.join();
  }
  state.counters["snapshots"] = double(snapshots.load());
}
BENCHMARK(StepWithWorldView)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->UseRealTime();

void RenderFrame(benchmark::State& state) {
  const unsigned int step = SimulatedRobot::frameStep(kWidth);
  std::vector<unsigned char> out(std::size_t(step) * kHeight);
  for (auto _ : state) {
    SimulatedRobot::renderFrame({1.0, 1.5, 0.3}, kWidth, kHeight, step, out.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(RenderFrame)->Unit(benchmark::kMicrosecond);

void CastScan(benchmark::State& state) {
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < SimulatedRobot::ScanBeams; ++i) {
      sum += SimulatedRobot::castRay(1.0, 1.5, SimulatedRobot::ScanAngleMin + i * 0.0058);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(CastScan)->Unit(benchmark::kMicrosecond);

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

/// The simulation's own thread, with what the device's idle timer would do: deliver events every
/// 100 ms (the frames and scans are dropped by the library's replacement rule in between).
void RealTimeSimulation(benchmark::State& state) {
  application();
  tyk::rovalo::api2::Com com;
  tyk::rovalo::api2::Camera camera;
  tyk::rovalo::api2::LaserRangeFinder scanner;
  camera.setComId(com.id());
  scanner.setComId(com.id());
  com.setAddress("sim");
  com.connectToServer(false);
  camera.setCameraNumber(0);
  camera.setFormat(kWidth, kHeight, "mjpg");
  scanner.setLaserRangeFinderNumber(0);
  double share = 0;
  for (auto _ : state) {
    const double cpu0 = cpuSeconds();
    const auto wall0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      com.processEvents();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    share = (cpuSeconds() - cpu0) / wall;
  }
  state.counters["cpu_share"] = share;
  com.disconnectFromServer();
}
BENCHMARK(RealTimeSimulation)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
