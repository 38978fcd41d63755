/*
 * Passes process signals from an asynchronous handler to the Qt event loop through a socket pair.
 * The handler writes one byte, the notifier wakes the loop, and readPipe emits it as a Qt signal.
 * The descriptors and former handlers are file-level because a C handler receives no object
 * pointer.
 */
#include "vantel/TerminationSignals.h"

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace vantel {

namespace {

const int Handled[] = {SIGTERM, SIGHUP, SIGINT};
int pipeEnds[2] = {-1, -1};
struct sigaction former[sizeof(Handled) / sizeof(Handled[0])];

extern "C" void onSignal(int number) {
  // The handler can interrupt code that is about to read errno, and write may change it.
  const int saved = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  // A full pipe already holds a signal that the event loop has yet to read: nothing is lost.
  ssize_t ignored = ::write(pipeEnds[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  // Non-blocking ends keep the handler from hanging on a full buffer and let readPipe stop when
  // nothing is left. On failure the notifier stays null and no handler is installed.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipeEnds) != 0) {
    pipeEnds[0] = pipeEnds[1] = -1;
    return;
  }
  _notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
  connect(_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
  struct sigaction action = {};
  action.sa_handler = &onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // Handlers go in last, when the descriptors they write to exist.
  for (std::size_t i = 0; i < sizeof(Handled) / sizeof(Handled[0]); ++i) {
    ::sigaction(Handled[i], &action, &former[i]);
  }
}

TerminationSignals::~TerminationSignals() {
  if (!_notifier) {
    return;
  }
  // The former handlers return before the descriptors close, so onSignal cannot write to a closed
  // one.
  for (std::size_t i = 0; i < sizeof(Handled) / sizeof(Handled[0]); ++i) {
    ::sigaction(Handled[i], &former[i], nullptr);
  }
  delete _notifier;
  ::close(pipeEnds[0]);
  ::close(pipeEnds[1]);
  pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::readPipe() {
  unsigned char byte = 0;
  // Empties the buffer, since several signals may share one wake-up; SIGTERM arrives as 15.
  while (::read(pipeEnds[0], &byte, 1) == 1) {
    emit received(byte);
  }
}

} // namespace vantel
