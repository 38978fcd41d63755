/*
 * Finds the shipped device type that offers a unit type and brings one instance of it up on a
 * HostStub, so that a test can step it by hand. The constructor fills the host with the type's
 * initial values, overrides those that matter for a test, then loads the device from its
 * simulation library and waits for a connection. Device and test meet in that host: the device
 * reaches it through _delegate, and read() replaces the inputs there after the device's own read.
 * Failures are kept as text in _problem, and without a device the stepping methods do nothing.
 */
#include "BoundDevice.h"

#include <chrono>
#include <stdexcept>
#include <thread>
#include <typeinfo>

#include <QCoreApplication>

#include "ShippedUnits.h"
#include "SimulatedPeripherals.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "tessil/pluginloader/PluginInfo.h"
#include "tyk/core/Vector.h"

namespace blocktest {

using morlin::device::model::DeviceType;
using morlin::device::model::DeviceTypeActorVariants;
using morlin::device::model::DeviceTypePtr;

// Walks the types in the registry's order and returns the first one with a matching variant, so a
// unit type offered by two devices goes to the earlier. A variant whose actor type is not
// registered is passed over.
DeviceTypePtr BoundDevice::offering(const std::string& unitTypeId) {
  const auto& devices = *morlin::device::model::DeviceTypeRegistry::singleton();
  for (auto device = devices.getByXmlIdBegin(); device != devices.getByXmlIdEnd(); ++device) {
    if (device->first.toStdString() == "Generic") {
      continue;
    }
    const DeviceTypeActorVariants& variants = device->second->actorVariants();
    for (auto it = variants.begin(); it != variants.end(); ++it) {
      const auto type = morlin::sdf::ActorTypeRegistry::singleton()->getType(
          DeviceTypeActorVariants::actorVariantDescriptorFromIterator(it)->actorTypeId());
      if (type && type->getXmlId().toStdString() == unitTypeId) {
        return device->second;
      }
    }
  }
  return DeviceTypePtr();
}

BoundDevice::BoundDevice(const DeviceTypePtr& type) : _type(type) {
  const std::string library =
      type->getPluginInfo()
          ? type->getPluginInfo()->getPluginLibraryName(util::XmlString("simulation")).toStdString()
          : std::string();
  try {
    _library.reset(new devicetest::DevicePlugin(library));
  } catch (const std::exception& e) {
    // With no library there is nothing to load from, so _device stays null and the stepping
    // methods return at once.
    _problem = e.what();
    return;
  }
  // The declared initial values go in first, because the settings further down replace some of
  // them.
  for (auto it = type->configVarTypesBegin(); it != type->configVarTypesEnd(); ++it) {
    const auto& variable = DeviceType::VariableTypeContainer::variableTypeFromIterator(it);
    _host.set(devicetest::HostStub::Config, variable->getVarName(), variable->getInitialValue());
  }
  for (auto it = type->stateVarTypesBegin(); it != type->stateVarTypesEnd(); ++it) {
    const auto& variable = DeviceType::VariableTypeContainer::variableTypeFromIterator(it);
    _host.set(devicetest::HostStub::State, variable->getVarName(), variable->getInitialValue());
  }
  if (type->getConfigVarType("ipAddress")) {
    _host.set(devicetest::HostStub::Config, "ipAddress",
              tyk::core::variant::Variant(std::string("sim:lockstep")));
  }
  // A device on a serial line names its device file in "portName"; no such hardware is here, so
  // its blocks are bound to it unconnected (its read leaves zeros, which the sweep replaces).
  const auto portName = type->getConfigVarType("portName");
  // A portName holding a string marks the serial case. The device is made but not opened, so
  // _problem stays empty here although nothing is connected.
  if (portName && portName->getInitialValue().type() == typeid(std::string)) {
    _device = _library->load(type->getXmlId().toStdString(), _delegate);
    if (!_device) {
      _problem = library + " does not make the device " + type->getXmlId().toStdString();
    }
    return;
  }
  // A server device listens on a port the system chooses, on 127.0.0.1 only, so that test
  // programs running at once do not compete for its default port.
  if (portName) {
    _host.set(devicetest::HostStub::Config, "portName", tyk::core::variant::Variant(0));
  }
  // A UDP device likewise takes the port the system chooses.
  if (type->getConfigVarType("local_port")) {
    _host.set(devicetest::HostStub::Config, "local_port", tyk::core::variant::Variant(0));
  }
  if (type->getConfigVarType("bindAddress")) {
    _host.set(devicetest::HostStub::Config, "bindAddress",
              tyk::core::variant::Variant(std::string("127.0.0.1")));
  }
  // Set last, so that a peripheral's own settings win over the initial values and the overrides
  // above.
  for (const auto& setting : simulatedPeripheral(type->getXmlId().toStdString())) {
    _host.set(devicetest::HostStub::Config, setting.first, setting.second);
  }
  _device = _library->load(type->getXmlId().toStdString(), _delegate);
  if (!_device) {
    _problem = library + " does not make the device " + type->getXmlId().toStdString();
    return;
  }
  _device->open();
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The connection is reported while Qt events are handled, so a plain sleep would not be enough.
  // The count is checked first, so a device that connects within open() costs no wait.
  while (_host.connectedCount() == 0) {
    if (std::chrono::steady_clock::now() > until) {
      _problem = "the device did not connect within 5 s";
      return;
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

BoundDevice::~BoundDevice() {
  if (_device) {
    _device->close();
    // The device is released before the events are handled, while the host, the delegate and the
    // library it was made from still exist.
    _device.reset();
    QCoreApplication::processEvents();
  }
}

void BoundDevice::start() {
  if (_device) {
    _device->start();
  }
}

void BoundDevice::stop() {
  if (_device) {
    _device->stop();
  }
}

void BoundDevice::read(int k) {
  if (!_device) {
    return;
  }
  _device->read();
  // Runs after the device's read, so that the sweep values overwrite what it left in the inputs.
  // The declared initial value passed along gives each sweep value its type.
  for (auto it = _type->inputTypesBegin(); it != _type->inputTypesEnd(); ++it) {
    const auto& variable = DeviceType::VariableTypeContainer::variableTypeFromIterator(it);
    _host.set(devicetest::HostStub::Input, variable->getVarName(),
              deviceSweepValue(variable->getInitialValue(), k));
  }
  // Stored vectors too (the robot's arm positions), so that blocks checking them do.
  for (auto it = _type->configVarTypesBegin(); it != _type->configVarTypesEnd(); ++it) {
    const auto& variable = DeviceType::VariableTypeContainer::variableTypeFromIterator(it);
    const tyk::core::variant::Variant initial = variable->getInitialValue();
    if (initial.type() == typeid(tyk::core::Vector<float>)) {
      _host.set(devicetest::HostStub::Config, variable->getVarName(), deviceSweepValue(initial, k));
    }
  }
}

void BoundDevice::write() {
  if (_device) {
    _device->write();
  }
}

} // namespace blocktest
