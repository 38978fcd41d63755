// One step of each robot block on the block test host with a device test host, beside the basic
// Addition block on the same host (counter ns_per_step); the Camera block's step with an unchanged
// and with a new 640 x 480 image (counters allocations_per_step and pixels_shared); and one step of
// the drive-to-pose controller's units with the robot device's read and write on the lock-step
// simulation, beside the device's read and write alone (counter us_per_step).
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include <QCoreApplication>

#include "Addition.h"
#include "DevicePlugin.h"
#include "Multiplication.h"
#include "Subtraction.h"
#include "plugin/bench/AllocationCounter.h"
#include "plugin/bench/HostStub.h"
#include "Address.h"
#include "AnalogInput.h"
#include "AxesCount.h"
#include "AxisReader.h"
#include "AxisWriter.h"
#include "Battery.h"
#include "Bumper.h"
#include "Camera.h"
#include "Connection.h"
#include "DigitalInput.h"
#include "DigitalOutput.h"
#include "DigitalOutputArray.h"
#include "DigitalOutputArrayReader.h"
#include "DigitalOutputReader.h"
#include "DistanceSensor.h"
#include "DriveSystem.h"
#include "Dummy.h"
#include "EncoderInput.h"
#include "Gripper.h"
#include "Gyroscope.h"
#include "GyroscopeExt.h"
#include "KYRAAIN.h"
#include "KYRADIN.h"
#include "KYRADOUT.h"
#include "KYRAGripperOpener.h"
#include "KYRAGripperRotate.h"
#include "KYRAReader.h"
#include "KYRAStringPotis.h"
#include "KYRAWriter.h"
#include "KYRAXY.h"
#include "LaserRangeFinder.h"
#include "LaserRangeFinderAnalysis.h"
#include "LaserRangeFinderInfo.h"
#include "Motor.h"
#include "MotorDebug.h"
#include "NorthStar.h"
#include "Odometry.h"
#include "Omnidrive.h"
#include "OmnidriveInverse.h"
#include "PositionSelector.h"
#include "PowerManagement.h"
#include "PowerOutput.h"
#include "Relay.h"
#include "RelayReader.h"
#include "Shutdown.h"
#include "TarnelBattery.h"
#include "RobotBlock.h"
#include "tyk/core/LaserScanMessage.h"
#include "tyk/core/image/Image.h"
#include "tyk/rovalo/api2/GrapplerReadings.h"

namespace {

using namespace kavrik::units::rovalo;
using rovalotest::HostStub;
using rovalotest::RobotBlock;
using tyk::core::variant::Variant;

/// Device values of the kinds the blocks read, so that every block does its full work.
void fill(HostStub& device) {
  tyk::core::LaserScanMessage scan;
  scan.header.seq = 1;
  scan.angle_min = -1.5707964f;
  scan.angle_max = 1.5707964f;
  scan.angle_increment = 0.0043633231f;
  scan.range_max = 5.0f;
  scan.ranges.resize(720, 2.0f);
  device.set(HostStub::Input, "scan0", Variant(scan));
  tyk::rovalo::api2::GrapplerReadings readings;
  readings.numServos = 6;
  readings.sequenceNumber = 1;
  device.set(HostStub::Input, "manipulator_readings",
             Variant(tyk::rovalo::api2::QtGrapplerReadings(readings)));
  device.set(HostStub::Input, "num_axes_found", Variant(6u));
  device.set(HostStub::Input, "ain0", Variant(1.5f));
  device.set(HostStub::Input, "odometry_x", Variant(1.0));
  device.set(HostStub::Config, "ipAddress", Variant(std::string("sim")));
}

void report(benchmark::State& state) {
  state.counters["ns_per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-9,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class Block> void BM_Step(benchmark::State& state) {
  RobotBlock block = RobotBlock::of<Block>({{"address", Variant(0)}});
  fill(block.device());
  block.set("rangedata", block.device().get(HostStub::Input, "scan0")).set("vx", Variant(100.0f));
  block.set("angle", Variant(0.0f)).set("opening_angle", Variant(10.0f)).set("value", Variant(true));
  block.start();
  for (auto _ : state) {
    block.block().step();
  }
  report(state);
}

void BM_StepAddition(benchmark::State& state) {
  RobotBlock block(
      [](plugin::simulation::UnitDelegate& delegate) {
        return new kavrik::units::basic::arithmetic::Addition(delegate);
      },
      {}, nullptr, true);
  block.set("s1", Variant(1.5f)).set("s2", Variant(2.0f));
  for (auto _ : state) {
    block.block().step();
  }
  report(state);
}
BENCHMARK(BM_StepAddition);

BENCHMARK_TEMPLATE(BM_Step, AnalogInput);
BENCHMARK_TEMPLATE(BM_Step, Bumper);
BENCHMARK_TEMPLATE(BM_Step, Camera);
BENCHMARK_TEMPLATE(BM_Step, DigitalInput);
BENCHMARK_TEMPLATE(BM_Step, DigitalOutput);
BENCHMARK_TEMPLATE(BM_Step, DigitalOutputReader);
BENCHMARK_TEMPLATE(BM_Step, DigitalOutputArray);
BENCHMARK_TEMPLATE(BM_Step, DigitalOutputArrayReader);
BENCHMARK_TEMPLATE(BM_Step, DistanceSensor);
BENCHMARK_TEMPLATE(BM_Step, EncoderInput);
BENCHMARK_TEMPLATE(BM_Step, Gripper);
BENCHMARK_TEMPLATE(BM_Step, Motor);
BENCHMARK_TEMPLATE(BM_Step, MotorDebug);
BENCHMARK_TEMPLATE(BM_Step, NorthStar);
BENCHMARK_TEMPLATE(BM_Step, Odometry);
BENCHMARK_TEMPLATE(BM_Step, DriveSystem);
BENCHMARK_TEMPLATE(BM_Step, Omnidrive);
BENCHMARK_TEMPLATE(BM_Step, OmnidriveInverse);
BENCHMARK_TEMPLATE(BM_Step, PowerManagement);
BENCHMARK_TEMPLATE(BM_Step, Battery);
BENCHMARK_TEMPLATE(BM_Step, PowerOutput);
BENCHMARK_TEMPLATE(BM_Step, Relay);
BENCHMARK_TEMPLATE(BM_Step, RelayReader);
BENCHMARK_TEMPLATE(BM_Step, Shutdown);
BENCHMARK_TEMPLATE(BM_Step, Connection);
BENCHMARK_TEMPLATE(BM_Step, Gyroscope);
BENCHMARK_TEMPLATE(BM_Step, GyroscopeExt);
BENCHMARK_TEMPLATE(BM_Step, AxesCount);
BENCHMARK_TEMPLATE(BM_Step, AxisReader);
BENCHMARK_TEMPLATE(BM_Step, AxisWriter);
BENCHMARK_TEMPLATE(BM_Step, PositionSelector);
BENCHMARK_TEMPLATE(BM_Step, LaserRangeFinder);
BENCHMARK_TEMPLATE(BM_Step, LaserRangeFinderAnalysis);
BENCHMARK_TEMPLATE(BM_Step, LaserRangeFinderInfo);
BENCHMARK_TEMPLATE(BM_Step, KYRAReader);
BENCHMARK_TEMPLATE(BM_Step, KYRAWriter);
BENCHMARK_TEMPLATE(BM_Step, KYRAXY);
BENCHMARK_TEMPLATE(BM_Step, KYRAGripperOpener);
BENCHMARK_TEMPLATE(BM_Step, KYRAGripperRotate);
BENCHMARK_TEMPLATE(BM_Step, KYRAStringPotis);
BENCHMARK_TEMPLATE(BM_Step, KYRAAIN);
BENCHMARK_TEMPLATE(BM_Step, KYRADIN);
BENCHMARK_TEMPLATE(BM_Step, KYRADOUT);
BENCHMARK_TEMPLATE(BM_Step, Dummy);
BENCHMARK_TEMPLATE(BM_Step, TarnelBattery);
BENCHMARK_TEMPLATE(BM_Step, Address);

/// A robot device that answers every read with one value and keeps nothing: the Camera block's
/// reads and writes cost no allocation of the host's own.
class DeviceStub : public plugin_bench::DataHostStub<plugin::simulation::DeviceCallback> {
public:
  void registerInputBufferSize(const char*, unsigned int) override {}
  void registerOutputBufferSize(const char*, unsigned int) override {}
  void registerStateVariableBufferSize(const char*, unsigned int) override {}
  void registerConfigVariableBufferSize(const char*, unsigned int) override {}
  void deregisterInputBufferSize(const char*, unsigned int) override {}
  void deregisterOutputBufferSize(const char*, unsigned int) override {}
  void deregisterStateVariableBufferSize(const char*, unsigned int) override {}
  void deregisterConfigVariableBufferSize(const char*, unsigned int) override {}
  const char* basePath() const override { return ""; }
  DeviceCallback* getParent() const override { return nullptr; }
  bool connect() override { return true; }
  bool disconnect() override { return true; }
  void connected() override {}
  void disconnected() override {}
  void postMessage(::plugin::plugin::DataRole, const Variant&) override {}
  bool hasActorVariant(const char*) const override { return false; }
  void getActorVariants(char***, char***, int*) const override {}
  int getActorVariantGlobalUseCount(const char*) const override { return -1; }
  bool hasInput(const char*) const override { return true; }
  void getInputs(char***, int*) const override {}
  bool hasOutput(const char*) const override { return true; }
  void getOutputs(char***, int*) const override {}
};

/// The unit's host: one stored value, and the device above.
class UnitHost : public plugin_bench::HostStub {
public:
  plugin::simulation::DeviceCallback* getDeviceCallback() const override { return device; }
  DeviceStub* device = nullptr;
};

/// The Camera block's step with the same 640 x 480 image again (nothing handed on), or with a new
/// value of it each step (handed on, shared): no pixel is copied and the block allocates nothing.
void BM_CameraImage(benchmark::State& state) {
  const bool fresh = state.range(0) != 0;
  DeviceStub device;
  UnitHost host;
  host.device = &device;
  host.value = Variant(0);
  plugin::simulation::UnitDelegate delegate(&host);
  Camera camera(delegate);
  const tyk::core::image::Image image(tyk::core::image::ImageInfo(640, 480, tyk::core::image::RGB));
  const Variant first(image);
  const Variant second(image);
  device.value = first;
  camera.start();
  camera.step();
  std::size_t allocations = 0;
  bool odd = false;
  for (auto _ : state) {
    if (fresh) {
      device.value = (odd = !odd) ? second : first;
    }
    const std::size_t before = plugin_bench::allocations();
    camera.step();
    allocations += plugin_bench::allocations() - before;
  }
  state.counters["allocations_per_step"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  // The image handed on holds the device's pixels, not a copy.
  state.counters["pixels_shared"] =
      host.value.get<tyk::core::image::Image>().constData() == image.constData() ? 1 : 0;
  report(state);
}
BENCHMARK(BM_CameraImage)->Arg(0)->Arg(1);

/// The robot device of the built plug-in on a device test host, connected to the lock-step
/// simulation and started, as a run has it.
class LockstepRobot {
public:
  LockstepRobot() : _library("dev_rovalo_sim") {
    static int argc = 1;
    static char name[] = "rovalo_blocks_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
    host.set(HostStub::Config, "ipAddress", Variant(std::string("sim:lockstep")));
    _device = _library.load("TYK GmbH Rovalo", _delegate);
    _device->open();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (host.connectedCount() == 0 && std::chrono::steady_clock::now() < until) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    _device->start();
  }
  ~LockstepRobot() {
    _device->stop();
    _device->close();
    _device.reset();
    QCoreApplication::processEvents();
  }
  bool connected() const { return host.connectedCount() > 0; }
  void read() { _device->read(); }
  void write() { _device->write(); }

  HostStub host;

private:
  devicetest::DevicePlugin _library;
  plugin::simulation::DeviceDelegate _delegate{&host};
  devicetest::DevicePlugin::DevicePtr _device;
};

void reportMicroseconds(benchmark::State& state) {
  state.counters["us_per_step"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class Block> RobotBlock basic() {
  return RobotBlock([](plugin::simulation::UnitDelegate& delegate) { return new Block(delegate); }, {},
                    nullptr, false);
}

/// One step of the drive-to-pose controller: the device's read, Odometry, the errors and gains of
/// the basic blocks, Drive System, the device's write.
void BM_DriveToPoseStep(benchmark::State& state) {
  LockstepRobot robot;
  if (!robot.connected()) {
    state.SkipWithError("the robot device did not connect");
    return;
  }
  RobotBlock odometry = RobotBlock::of<Odometry>({}, &robot.host);
  RobotBlock drive = RobotBlock::of<DriveSystem>({}, &robot.host);
  using kavrik::units::basic::arithmetic::Multiplication;
  using kavrik::units::basic::arithmetic::Subtraction;
  RobotBlock errors[3] = {basic<Subtraction>(), basic<Subtraction>(), basic<Subtraction>()};
  RobotBlock gains[3] = {basic<Multiplication>(), basic<Multiplication>(), basic<Multiplication>()};
  const char* coordinates[3] = {"x", "y", "phi"};
  const char* setPoints[3] = {"vx_set", "vy_set", "omega_set"};
  const float targets[3] = {1000.0f, 500.0f, 90.0f};
  for (int i = 0; i < 3; ++i) {
    errors[i].set("minuend", Variant(targets[i]));
    gains[i].set("f2", Variant(1.5f));
  }
  odometry.start();
  drive.start();
  for (auto _ : state) {
    robot.read();
    odometry.step();
    for (int i = 0; i < 3; ++i) {
      errors[i].set("1", odometry.output(coordinates[i])).step();
      gains[i].set("f1", errors[i].output("difference")).step();
      drive.set(setPoints[i], gains[i].output("product"));
    }
    drive.step();
    robot.write();
  }
  reportMicroseconds(state);
}
BENCHMARK(BM_DriveToPoseStep);

/// The robot device's read and write alone on the lock-step simulation, for comparison.
void BM_DeviceReadWrite(benchmark::State& state) {
  LockstepRobot robot;
  if (!robot.connected()) {
    state.SkipWithError("the robot device did not connect");
    return;
  }
  for (auto _ : state) {
    robot.read();
    robot.write();
  }
  reportMicroseconds(state);
}
BENCHMARK(BM_DeviceReadWrite);

} // namespace
