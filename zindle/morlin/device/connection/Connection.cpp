/*
 * Creates the plug-in device for a device instance, passes device-wide operations to it and
 * decides who receives its callbacks. The constructor wires the delegate to the switch, with the
 * device instance as first target; create then calls loadPlugin, which asks the library's
 * interface for the device. A failure there is logged and kept in _failure, and _plugin stays
 * null, so getPlugin() has to be checked before init, open or the other forwarders are used.
 */
#include "morlin/device/connection/Connection.h"

#include <exception>
#include <string>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"

namespace morlin {
namespace device {
namespace connection {

namespace {

const char* const entrySymbol = "pluginSimulationInterface";
const char* const pluginKind = "simulation";

} // namespace

ConnectionPtr Connection::create(model::DeviceInstance* device) {
  ConnectionPtr connection(new Connection(device));
  connection->loadPlugin();
  return connection;
}

// A device without a type passes the check below. When the check throws, ~Connection does not run;
// just the members and the base are destroyed.
Connection::Connection(model::DeviceInstance* device)
    : util::Plugin<::plugin::simulation::Interface, ::plugin::simulation::Device, util::Destroy>(
          model::DeviceInstance::getPluginId(device), model::DeviceInstance::getPluginInfo(device),
          entrySymbol, pluginKind),
      _deviceInstance(device), _switch(device), _delegate(&_switch) {
  const boost::shared_ptr<model::DeviceType> type = device ? device->deviceType() : nullptr;
  if (type && !type->topLevel()) {
    throw util::Exception("Connection may be established for top-devel devices only!");
  }
}

Connection::~Connection() {
  // The plug-in device goes here, while the switch and the delegate it calls through still exist;
  // the base then finds nothing left to release.
  if (_interface) {
    _interface->deinit();
    _interface = nullptr;
  }
  destroyPlugin(util::Destroy());
}

namespace {

tyk::core::Message createFailure(const std::string& id) {
  return TYK_MESSAGE("morlin::device::Connection", "Failed to create plugin for \"%1\"!").arg(id);
}

} // namespace

// Does nothing once a plug-in device exists; after a failure another call tries again.
void Connection::loadPlugin() {
  if (_plugin) {
    return;
  }
  const std::string id = _typeName.toStdString();
  tessil::Log& log = tessil::Log::singleton();
  if (!_interface) {
    log << tessil::Log::Warning
        << TYK_MESSAGE("morlin::device::Connection", "No plugins have been defined for \"%1\"!").arg(id)
        << '\n';
    _failure = loadFailure();
    return;
  }
  try {
    // The id text is a local string, so its pointer is valid only until this method returns.
    _plugin = _interface->loadDevice(id.c_str(), _delegate, nullptr);
  } catch (const std::exception& error) {
    // A plug-in device whose construction fails is a plug-in that failed to load, not a project
    // that cannot be opened.
    const tyk::core::Message reason = util::Exception::reasonOf(error);
    // For the id "Pump" this gives: Failed to create plugin for "Pump"! followed by the reason.
    _failure = createFailure(id).english() + " " + reason.english();
    log << tessil::Log::Error << createFailure(id) << " " << reason << '\n';
    _plugin = nullptr;
    return;
  }
  // The interface returned null without throwing, so there is no reason to append.
  if (!_plugin) {
    _failure = createFailure(id).english();
    log << tessil::Log::Error << createFailure(id) << '\n';
  }
}

void Connection::init() { _plugin->init(); }

void Connection::open() { _plugin->open(); }

void Connection::close() { _plugin->close(); }

bool Connection::isConnected() const { return _plugin->isConnected(); }

Connection::Variant Connection::simulationDirectExec(const Variant& command, const Variant& argument) {
  return _plugin->simulationDirectExec(command, argument);
}

// The caller must not hold a lock that a callback on another thread needs to return, or the wait
// would not end.
void Connection::setCallback(::plugin::simulation::DeviceCallback* callback) { _switch.setTarget(callback); }

// The result is dropped on purpose: false just means that another callback is in place, which is
// to stay.
void Connection::releaseCallback(::plugin::simulation::DeviceCallback* callback) {
  _switch.replaceTarget(callback, _deviceInstance);
}

::plugin::simulation::DeviceCallback* Connection::getCallback() const { return _switch.getTarget(); }

} // namespace connection
} // namespace device
} // namespace morlin
