#include "tessil/observer/CallGuard.h"

#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace util {
namespace observer {

#if defined(__SANITIZE_THREAD__)
void fullFence() {
  static std::atomic<unsigned> order{0};
  order.fetch_add(1, std::memory_order_seq_cst);
}
#endif

namespace {

// Process-wide barriers: every thread of the process runs a full fence before
// the call returns. Registered once; when the system refuses, both sides
// fence themselves.
bool useProcessBarrier() {
  static const bool available = [] {
#ifdef __NR_membarrier
    const long commands = syscall(__NR_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
    if (commands < 0 || (commands & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) {
      return false;
    }
    return syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
    return false;
#endif
  }();
  return available;
}

void processFence() {
#ifdef __NR_membarrier
  if (useProcessBarrier() && syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0) {
    return;
  }
#endif
  fullFence();
}

// The hot path reads only this pointer: a plain initial-exec thread-local
// variable costs a load, where the slot object itself (with a destructor)
// would cost a guard check and a call into the thread-local storage lookup.
thread_local CallGuard::Slot* currentSlot __attribute__((tls_model("initial-exec"))) = nullptr;

struct Slots {
  std::mutex mutex;
  std::vector<CallGuard::Slot*> all;
};

Slots& slots() {
  // Never destroyed: threads may end after static destruction has begun.
  static Slots* const instance = new Slots;
  return *instance;
}

} // namespace

CallGuard::Slot::Slot() : _asymmetric(useProcessBarrier()) {
  for (auto& call : _calls) {
    call.store(nullptr, std::memory_order_relaxed);
  }
  Slots& registry = slots();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.all.push_back(this);
}

CallGuard::Slot::~Slot() {
  currentSlot = nullptr;
  Slots& registry = slots();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.all.erase(std::remove(registry.all.begin(), registry.all.end(), this), registry.all.end());
}

void CallGuard::Slot::enterDeep(const void* observer) {
  std::lock_guard<std::mutex> lock(_deepMutex);
  _deep.push_back(observer);
}

void CallGuard::Slot::replaceDeep(const void* observer) {
  std::lock_guard<std::mutex> lock(_deepMutex);
  _deep.back() = observer;
}

void CallGuard::Slot::leaveDeep() {
  std::lock_guard<std::mutex> lock(_deepMutex);
  _deep.pop_back();
}

bool CallGuard::Slot::runs(const void* observer) const {
  for (const auto& call : _calls) {
    if (call.load(std::memory_order_acquire) == observer) {
      return true;
    }
  }
  std::lock_guard<std::mutex> lock(_deepMutex);
  return std::find(_deep.begin(), _deep.end(), observer) != _deep.end();
}

CallGuard::Slot& CallGuard::slot() {
  if (Slot* const known = currentSlot) {
    return *known;
  }
  static thread_local Slot instance;
  currentSlot = &instance;
  return instance;
}

void CallGuard::waitForCalls(const void* observer) {
  Slot& own = slot();
  const bool insideCall = own.runs(observer);
  // Published before the scan, as a call is: of two threads that wait for
  // each other's calls, at least one sees the other waiting.
  own._awaited.store(observer, std::memory_order_seq_cst);
  struct Done {
    Slot& slot;
    ~Done() { slot._awaited.store(nullptr, std::memory_order_release); }
  } done{own};
  {
    // With no other thread's slot there is no call to wait for, and the process-wide fence (a
    // system call, and an interrupt for every core running another thread) is left out: a thread
    // that makes its slot after this look registers under the same mutex, so it then sees the
    // deregistration this call follows and re-checks before it calls.
    Slots& registry = slots();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (std::none_of(registry.all.begin(), registry.all.end(), [&own](const Slot* other) { return other != &own; })) {
      return;
    }
  }
  processFence();
  for (unsigned round = 0;; ++round) {
    bool busy = false;
    {
      Slots& registry = slots();
      std::lock_guard<std::mutex> lock(registry.mutex);
      for (const Slot* other : registry.all) {
        if (other == &own || !other->runs(observer)) {
          continue;
        }
        if (insideCall && other->_awaited.load(std::memory_order_seq_cst) == observer) {
          continue;
        }
        busy = true;
        break;
      }
    }
    if (!busy) {
      return;
    }
    // A call of another thread mostly ends within a moment: a couple of yields first, then short
    // sleeps. Never a long run of yields: on a busy machine each one costs milliseconds, and the
    // execution thread deregisters observers between its steps.
    if (round < 2) {
      std::this_thread::yield();
    } else {
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
  }
}

} // namespace observer
} // namespace util
