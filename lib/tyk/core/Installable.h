#ifndef TYK_CORE_INSTALLABLE_H
#define TYK_CORE_INSTALLABLE_H

#include <memory>
#include <mutex>

namespace tyk {
namespace core {

/// A process-wide service that can be replaced, as the operating-system calls of a hardware layer
/// that tests serve from a script: `current` hands out what was installed last, or a `Default`
/// made on first use. Instantiate it in one library only (behind that library's own functions), so
/// that the process has one.
template <class Interface, class Default> class Installable {
public:
  static std::shared_ptr<Interface> current() {
    std::lock_guard<std::mutex> lock(mutex());
    if (!installed()) {
      installed() = std::make_shared<Default>();
    }
    return installed();
  }

  /// Installs `service` (null: a new Default) and returns the one installed before.
  static std::shared_ptr<Interface> install(std::shared_ptr<Interface> service) {
    std::lock_guard<std::mutex> lock(mutex());
    std::shared_ptr<Interface> before = installed();
    installed() = service ? service : std::make_shared<Default>();
    return before;
  }

private:
  static std::mutex& mutex() {
    static std::mutex m;
    return m;
  }
  static std::shared_ptr<Interface>& installed() {
    static std::shared_ptr<Interface> service;
    return service;
  }
};

} // namespace core
} // namespace tyk

#endif
