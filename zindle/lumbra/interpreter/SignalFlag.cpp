#include "lumbra/interpreter/SignalFlag.h"

#include <csignal>
#include <cstring>

namespace lumbra {
namespace interpreter {

namespace {

volatile std::sig_atomic_t raisedFlag = 0;

} // namespace

extern "C" void sigint_handler(int) { raisedFlag = 1; }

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
