#ifndef KAVRIK_UNITS_ROVALO_TESTS_ROBOTBLOCK_H
#define KAVRIK_UNITS_ROVALO_TESTS_ROBOTBLOCK_H

#include <map>
#include <memory>
#include <string>

#include "BlockHarness.h"
#include "HostStub.h"

namespace rovalotest {

using devicetest::HostStub;
using tyk::core::variant::Variant;

/// One robot block on the block test host, with a device test host as the device it belongs to
/// (or none). The unit's state variables hold `states` when the block is made.
///
///   RobotBlock adc = RobotBlock::of<AnalogInput>({{"address", Variant(3)}});
///   adc.input("ain3", Variant(1.5f)).step();
///   EXPECT_EQ(1.5f, adc.output<float>("value"));
class RobotBlock {
public:
  typedef std::map<std::string, Variant> States;

  template <class Block>
  static RobotBlock of(const States& states = States(), HostStub* device = nullptr, bool withDevice = true) {
    return RobotBlock([](plugin::simulation::UnitDelegate& delegate) { return new Block(delegate); }, states,
                      device, withDevice);
  }

  /// `device` null: a host of its own (when `withDevice`).
  RobotBlock(const blocktest::BlockHarness::Create& create, const States& states, HostStub* device,
             bool withDevice)
      : _own(device ? nullptr : new HostStub), _device(device ? device : _own.get()),
        _block([&](plugin::simulation::UnitDelegate& delegate) {
          auto* host = static_cast<blocktest::NamedValueCallback*>(delegate.getSimCallback());
          host->states = states;
          host->deviceCallback = withDevice ? _device : nullptr;
          return create(delegate);
        }) {}

  RobotBlock(RobotBlock&&) = default;

  blocktest::BlockHarness& block() { return _block; }
  HostStub& device() { return *_device; }

  RobotBlock& set(const std::string& input, const Variant& value) {
    _block.set(input, value);
    return *this;
  }
  /// A device input as the robot device would have written it.
  RobotBlock& input(const std::string& name, const Variant& value) {
    _device->set(HostStub::Input, name, value);
    return *this;
  }
  RobotBlock& start() {
    _block.start();
    return *this;
  }
  RobotBlock& step() {
    _block.step();
    return *this;
  }
  RobotBlock& stop() {
    _block.stop();
    return *this;
  }

  Variant output(const std::string& name) const { return _block.output(name); }
  template <class T> T output(const std::string& name) const { return _block.output<T>(name); }
  std::vector<std::string> written() const { return _block.written(); }
  Variant deviceOutput(const std::string& name) const { return _device->get(HostStub::Output, name); }
  Variant deviceState(const std::string& name) const { return _device->get(HostStub::State, name); }

private:
  std::unique_ptr<HostStub> _own;
  HostStub* _device;
  blocktest::BlockHarness _block;
};

} // namespace rovalotest

#endif
