#ifndef TYK_DATAEXCHANGE_GATE_H
#define TYK_DATAEXCHANGE_GATE_H

#include <condition_variable>
#include <mutex>

namespace tyk {
namespace dataexchange {

/// A one-way start signal: a constructor waits until its worker thread has
/// built what the caller will use.
class Gate {
public:
  void open() {
    std::lock_guard<std::mutex> locker(_lock);
    _open = true;
    _condition.notify_all();
  }
  void waitOpen() {
    std::unique_lock<std::mutex> locker(_lock);
    _condition.wait(locker, [this]() { return _open; });
  }

private:
  std::mutex _lock;
  std::condition_variable _condition;
  bool _open = false;
};

} // namespace dataexchange
} // namespace tyk

#endif
