/*
 * Sets up the robot device of the plug-in on a host stub and drives it from the test thread
 * against a scripted robot. SetUp creates the robot and writes the config before it loads the
 * device; connect() must succeed before events can be delivered. Messages fetched from the host
 * collect in kept until a test asks for their role.
 */
#include "RovaloFixture.h"

#include <thread>

#include <QCoreApplication>

namespace rovalotest {

namespace {

/// The device's timers and queued signals need an application object.
class QtEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "rovalo_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
  }
};

::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

devicetest::DevicePlugin& RovaloFixture::library() {
  // Static, so the plug-in is loaded on first use and shared by all tests of the process.
  static devicetest::DevicePlugin plugin("dev_rovalo_sim");
  return plugin;
}

void RovaloFixture::SetUp() {
  robot = ScriptedRobot::create("rovalo");
  setConfig("ipAddress", Variant(std::string("script:rovalo")));
  setConfig("num_pos_max", Variant(20));
  device = library().load("TYK GmbH Rovalo", delegate);
  ASSERT_TRUE(device);
}

void RovaloFixture::TearDown() {
  // The device goes first, while its robot is still registered.
  device.reset();
  robot->unregister();
  QCoreApplication::processEvents();
}

bool RovaloFixture::waitFor(const std::function<bool()>& condition) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

std::vector<Variant> RovaloFixture::messages(int role) {
  // takeMessages() hands over messages of all roles, so those not asked for go back into kept in
  // their order.
  for (auto& m : host.takeMessages()) {
    kept.push_back(m);
  }
  std::vector<Variant> out;
  std::vector<std::pair<int, Variant>> rest;
  for (auto& m : kept) {
    if (m.first == role) {
      out.push_back(m.second);
    } else {
      rest.push_back(m);
    }
  }
  kept.swap(rest);
  return out;
}

void RovaloFixture::connect() {
  device->open();
  bool connected = false;
  ASSERT_TRUE(waitFor([&] {
    for (const Variant& v : messages(1005)) {
      // messages() removes what it returns, so a 3 seen once has to be remembered.
      connected = connected || v.toInt() == 3;
    }
    return connected;
  }));
  messages(0);
  messages(1013);
  // Discards the calls made while connecting, so lines() begins with the test's own.
  robot->clearCalls();
}

void RovaloFixture::step(const std::function<void()>& blocks) {
  device->read();
  if (blocks) {
    blocks();
  }
  device->write();
}

Variant RovaloFixture::exec(int role, const Variant& argument) {
  return device->simulationDirectExec(Variant(static_cast<SimulationDirectExecRole>(role)), argument);
}

std::vector<std::string> RovaloFixture::lines() {
  std::vector<std::string> out = robot->lines();
  robot->clearCalls();
  return out;
}

void RovaloFixture::deliver(Event event) {
  robot->queue(std::move(event));
  device->read();
}

} // namespace rovalotest
