#ifndef VANTEL_AUTOSTART_H
#define VANTEL_AUTOSTART_H

#include <atomic>
#include <cstdint>

#include <boost/shared_ptr.hpp>

#include "morlin/observer/DataRole.h"

namespace canvo {
namespace project {
class Project;
}
} // namespace canvo
namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
} // namespace morlin

namespace vantel {

/// Connects one device instance for the autostart and waits for its report. The report may come
/// from any thread, also from within the connect request itself; the answer is one atomic value,
/// so no lock is held across the request, the event processing or the sleep.
class AutoStart : public morlin::observer::Observer {
public:
  enum Answer : std::int32_t { NONE = 0, CONNECTED = 1, DISCONNECTED = 2 };

  /// The application setting bounding the wait, in milliseconds (default 30000).
  static const char* const ConnectTimeoutKey;
  static constexpr int DefaultConnectTimeoutMs = 30000;

  explicit AutoStart(const boost::shared_ptr<morlin::device::model::DeviceInstance>& device);
  ~AutoStart() override;

  /// True when the device reported its connection or has nothing to connect (no device type, or a
  /// type without run-time library); false when its run-time library could not be loaded, when it
  /// reported a disconnection or did not report within the time of the setting. Pending events are
  /// processed while waiting.
  bool connect();

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

protected:
  /// Asks the device instance to connect.
  virtual void requestConnection();

  boost::shared_ptr<morlin::device::model::DeviceInstance> _device;

private:
  std::atomic<std::int32_t> _answer{NONE};
};

/// Connects every device of the active project in the project's order and, when all connected,
/// starts the project's main program. A device that fails is named in a warning box ("Error
/// connecting"), with the reason when its library could not be loaded, and the others are still
/// connected. An empty project (no file opened) is left
/// alone. Answers whether the main program was started.
bool autostartProject(canvo::project::Project* project);

} // namespace vantel

#endif
