#include "lumbra/interpreter/SignalFlag.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace lumbra {
namespace interpreter {

namespace {

volatile std::sig_atomic_t raisedFlag = 0;
std::atomic<bool> announced{false};
// When the first signal came, steady clock nanoseconds (0 while none came).
std::atomic<long long> raisedAt{0};
// The handler wakes the watchdog through this pipe: writing is safe in a signal handler.
int wakePipe[2] = {-1, -1};

long long steadyNanoseconds() {
  struct timespec now;
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

void say(const char* text, int fd = STDERR_FILENO) {
  if (::write(fd, text, std::strlen(text)) < 0) {
    // Nothing more can be done about a closed standard error.
  }
}

void watch() {
  char byte = 0;
  while (::read(wakePipe[0], &byte, 1) < 0 && errno == EINTR) {
  }
  const long long end = raisedAt.load() + static_cast<long long>(SignalFlag::LastEndMs) * 1000000LL;
  long long left = end - steadyNanoseconds();
  while (left > 0) {
    std::this_thread::sleep_for(std::chrono::nanoseconds(left));
    left = end - steadyNanoseconds();
  }
  // The orderly end did not finish in time: what was said so far is out (the console is flushed
  // line by line), the rest is left to the system.
  if (!announced.exchange(true)) {
    say(InterruptedText, STDOUT_FILENO);
  }
  say("The program did not end in time after the signal: it ends now.\n");
  ::_exit(InterruptedExitCode);
}

} // namespace

const char* const InterruptedText = "Ctrl + C has been hit. Program will be terminated.\n";

extern "C" void sigint_handler(int) {
  if (raisedFlag) {
    say("Interrupted again: the program ends now.\n");
    ::_exit(InterruptedExitCode);
  }
  long long expected = 0;
  raisedAt.compare_exchange_strong(expected, steadyNanoseconds());
  raisedFlag = 1;
  if (wakePipe[1] >= 0) {
    const char byte = 1;
    if (::write(wakePipe[1], &byte, 1) < 0) {
      // A full pipe already wakes the watchdog.
    }
  }
}

void SignalFlag::install() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (::pipe2(wakePipe, O_CLOEXEC) == 0) {
      std::thread(watch).detach();
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = sigint_handler;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
  });
}

bool SignalFlag::raised() { return raisedFlag != 0; }

std::chrono::steady_clock::time_point SignalFlag::orderlyEnd() {
  const long long at = raisedAt.load();
  if (at == 0) {
    return std::chrono::steady_clock::time_point::max();
  }
  // The steady clock is CLOCK_MONOTONIC here.
  return std::chrono::steady_clock::time_point(std::chrono::nanoseconds(at) +
                                               std::chrono::milliseconds(OrderlyEndMs));
}

void SignalFlag::markAnnounced() { announced = true; }

void SignalFlag::reset() {
  raisedFlag = 0;
  raisedAt = 0;
  announced = false;
}

} // namespace interpreter
} // namespace lumbra
