#ifndef MORLIN_DEVICE_CONNECTION_CONNECTION_H
#define MORLIN_DEVICE_CONNECTION_CONNECTION_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/device/connection/CallbackSwitch.h"
#include "plugin/simulation/Device.h"
#include "plugin/simulation/DeviceDelegate.h"
#include "plugin/simulation/Interface.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/pluginloader/Plugin.h"
#include "tyk/core/variant/Variant.h"

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}

namespace connection {

class Connection;
typedef boost::shared_ptr<Connection> ConnectionPtr;

/// Binds a top-level device instance to the run-time side of its device type's plug-in: loads the
/// library the type's description names for the kind "simulation", asks it for the plug-in device
/// of the type id, and forwards the device-wide operations to that device.
///
/// The plug-in device calls the host through a delegate that points at a CallbackSwitch: the device
/// instance outside a run, the device session during one (`setCallback`). The library stays loaded
/// when the connection goes; the plug-in device is deleted.
class Connection
    : public util::Plugin<::plugin::simulation::Interface, ::plugin::simulation::Device, util::Destroy>,
      public util::SharedForThisEnabled<Connection> {
public:
  typedef tyk::core::variant::Variant Variant;

  /// Loads the plug-in of the instance's type and creates its plug-in device (logged and left
  /// without one when that fails). Throws util::Exception when the type is not top-level.
  static ConnectionPtr create(model::DeviceInstance* device);
  ~Connection() override;

  /// Creates the plug-in device through the library's interface (called once by create).
  void loadPlugin() override;

  // Forwarders to the plug-in device; a plug-in device must exist.
  void init();
  void open();
  void close();
  bool isConnected() const;
  Variant simulationDirectExec(const Variant& command, const Variant& argument);

  /// Every later callback of the plug-in device reaches `callback`; waits until the callbacks that
  /// plug-in threads are making into the previous one have returned.
  void setCallback(::plugin::simulation::DeviceCallback* callback);
  /// Hands the callback back to the device instance when `callback` is the current one (a session
  /// that was replaced by another one leaves that one in place); waits as setCallback does.
  void releaseCallback(::plugin::simulation::DeviceCallback* callback);
  /// The callback the plug-in's calls currently reach.
  ::plugin::simulation::DeviceCallback* getCallback() const;
  /// Null when the plug-in device could not be created.
  ::plugin::simulation::Device* getPlugin() const { return _plugin; }
  /// Why there is no plug-in device although the type declares a library (the library could not
  /// be loaded, or it made no device); empty otherwise.
  const std::string& failure() const { return _failure; }
  model::DeviceInstance* getDevice() const { return _deviceInstance; }

private:
  explicit Connection(model::DeviceInstance* device);

  model::DeviceInstance* _deviceInstance;
  CallbackSwitch _switch;
  ::plugin::simulation::DeviceDelegate _delegate;
  std::string _failure;
};

} // namespace connection
} // namespace device
} // namespace morlin

#endif
