#ifndef KAVRIK_DEVICES_ROVALO_TESTS_ROVALOFIXTURE_H
#define KAVRIK_DEVICES_ROVALO_TESTS_ROVALOFIXTURE_H

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/rovalo/api2/ScriptedRobot.h"

namespace rovalotest {

using devicetest::HostStub;
using tyk::core::variant::Variant;
using tyk::rovalo::api2::Event;
using tyk::rovalo::api2::ScriptedRobot;

/// The robot device of the built plug-in on a host stub, with a scripted robot at
/// "script:rovalo". Qt events are processed only inside waitFor.
class RovaloFixture : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  static devicetest::DevicePlugin& library();
  /// Processes Qt events until the condition holds, at most 5 s.
  bool waitFor(const std::function<bool()>& condition);
  /// Opens the device on the scripted robot and waits until it reports state 3.
  void connect();
  /// The engine's order: start once, then read, blocks (the callback), write per step.
  void step(const std::function<void()>& blocks = {});
  /// The messages posted since the last call with this role.
  std::vector<Variant> messages(int role);
  /// Direct request with an integer role.
  Variant exec(int role, const Variant& argument = Variant());
  std::vector<std::string> lines();
  /// Queues an event and delivers it the way a run does (inside read).
  void deliver(Event event);

  void setOutput(const std::string& name, const Variant& v) { host.set(HostStub::Output, name, v); }
  void setState(const std::string& name, const Variant& v) { host.set(HostStub::State, name, v); }
  void setConfig(const std::string& name, const Variant& v) { host.set(HostStub::Config, name, v); }
  Variant input(const std::string& name) const { return host.get(HostStub::Input, name); }
  Variant state(const std::string& name) const { return host.get(HostStub::State, name); }
  Variant config(const std::string& name) const { return host.get(HostStub::Config, name); }
  Variant output(const std::string& name) const { return host.get(HostStub::Output, name); }

  HostStub host;
  plugin::simulation::DeviceDelegate delegate{&host};
  std::shared_ptr<ScriptedRobot> robot;
  devicetest::DevicePlugin::DevicePtr device;
  std::vector<std::pair<int, Variant>> kept;
};

} // namespace rovalotest

#endif
