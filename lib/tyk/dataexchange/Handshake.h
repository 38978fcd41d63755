#ifndef TYK_DATAEXCHANGE_HANDSHAKE_H
#define TYK_DATAEXCHANGE_HANDSHAKE_H

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace tyk {
namespace dataexchange {

/// Lets callers wait, under their lock, until a worker answers their request.
/// Each answer is counted, so a waiter wakes for an answer given after it
/// started to wait, never spuriously.
class Handshake {
public:
  /// Waits for the next answer; the lock is held on entry and on return.
  void wait(std::unique_lock<std::mutex>& lock) {
    const std::uint64_t seen = _answers;
    _condition.wait(lock, [&]() { return seen != _answers; });
  }
  /// Answers every waiter; called with the same lock held.
  void answer() {
    ++_answers;
    _condition.notify_all();
  }

private:
  std::condition_variable _condition;
  std::uint64_t _answers = 0;
};

} // namespace dataexchange
} // namespace tyk

#endif
