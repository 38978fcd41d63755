#include "lumbra/interpreter/SignalFlag.h"

#include <csignal>
#include <cstring>

#include <unistd.h>

namespace lumbra {
namespace interpreter {

namespace {

volatile std::sig_atomic_t raisedFlag = 0;

} // namespace

extern "C" void sigint_handler(int) {
  if (raisedFlag) {
    // The second one: whatever the run is waiting for, the program ends now.
    static const char text[] = "Interrupted again: the program ends now.\n";
    if (::write(STDERR_FILENO, text, sizeof text - 1) < 0) {
      // Nothing more can be done about a closed standard error.
    }
    ::_exit(SecondSignalExitCode);
  }
  raisedFlag = 1;
}

void SignalFlag::install() {
  struct sigaction action;
  std::memset(&action, 0, sizeof action);
  action.sa_handler = sigint_handler;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool SignalFlag::raised() { return raisedFlag != 0; }

void SignalFlag::reset() { raisedFlag = 0; }

} // namespace interpreter
} // namespace lumbra
