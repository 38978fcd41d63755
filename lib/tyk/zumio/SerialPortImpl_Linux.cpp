/*
 * Drives a serial line through termios on a non-blocking descriptor. open accepts only terminals
 * and configures them; read and write then wait in waitFor, which polls the line together with an
 * eventfd. interrupt sets a flag and makes the eventfd readable, which ends a wait in another
 * thread and stops later ones until the next open resets both. Failures while opening throw,
 * whereas read and write report theirs by return value.
 */
#include "tyk/zumio/SerialPortImpl_Linux.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "tyk/zumio/SerialPortException.h"

namespace tyk {
namespace serialport {

// If no eventfd can be had, _wakeFd is negative and the flag alone remains: it stops new waits,
// but a poll already running lasts until its time-out.
SerialPortImpl_Linux::SerialPortImpl_Linux() : _wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

SerialPortImpl_Linux::~SerialPortImpl_Linux() {
  close();
  if (_wakeFd >= 0) {
    ::close(_wakeFd);
  }
}

void SerialPortImpl_Linux::open(Port port, unsigned int speed, unsigned int readTimeout) {
  const std::string file = getPortString(port);
  if (file.empty()) {
    throw SerialPortException("Port not supported by this implementation");
  }
  open(file, speed, readTimeout);
}

void SerialPortImpl_Linux::open(const std::string& deviceFile, unsigned int speed, unsigned int readTimeout) {
  if (isOpen()) {
    throw SerialPortException("Port is already open");
  }
  // A new connection: an interruption of the last one is over.
  std::uint64_t pending = 0;
  // Reading an eventfd sets its counter to zero, so the next read fails and ends the loop. A
  // leftover count would make each poll return at once.
  while (_wakeFd >= 0 && ::read(_wakeFd, &pending, sizeof pending) > 0) {
  }
  _interrupted = false;
  // O_NOCTTY keeps the line from becoming the process's controlling terminal, and O_NONBLOCK keeps
  // open from waiting for a carrier.
  const int fd = ::open(deviceFile.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    throw SerialPortException("Couldn't open port");
  }
  // Only a terminal is a serial line: a regular file, a pipe or /dev/null named as the port is
  // closed again before anything is written to it.
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode) || !::isatty(fd)) {
    ::close(fd);
    throw SerialPortException("Couldn't open port");
  }
  // Stored before configuring because configure works on _fd; if that fails, the catch block
  // closes it so that the port can be opened again.
  _fd = fd;
  try {
    // Non-blocking: reads and writes wait in poll, for the read time-out or the write time-out.
    if (::fcntl(_fd, F_SETFL, O_NONBLOCK) != 0) {
      throw SerialPortException("Couldn't open port");
    }
    configure(speed, readTimeout);
  } catch (...) {
    close();
    throw;
  }
}

void SerialPortImpl_Linux::close() {
  // The exchange hands the descriptor to one caller only, so a second close, such as the
  // destructor's, finds -1 and does nothing.
  const int fd = _fd.exchange(-1);
  if (fd >= 0) {
    ::close(fd);
  }
}

// VTIME is a single byte counting tenths of a second, hence the limit of 255: 50 gives 1, 250
// gives 2 and 30000 gives 255.
unsigned int SerialPortImpl_Linux::timeoutTenths(unsigned int readTimeout) {
  if (readTimeout == 0) {
    return 0;
  }
  const unsigned int tenths = readTimeout / 100;
  return tenths < 1 ? 1 : (tenths > 255 ? 255 : tenths);
}

unsigned int SerialPortImpl_Linux::speedCode(unsigned int speed) {
  switch (speed) {
  case 1200:
    return B1200;
  case 4800:
    return B4800;
  case 9600:
    return B9600;
  case 19200:
    return B19200;
  case 38400:
    return B38400;
  case 57600:
    return B57600;
  // Rates not listed above, 115200 among them, select B115200.
  default:
    return B115200;
  }
}

void SerialPortImpl_Linux::configure(unsigned int speed, unsigned int readTimeout) {
  struct termios settings;
  if (::tcgetattr(_fd, &settings) != 0) {
    throw SerialPortException("Couldn't open port");
  }
  ::cfsetispeed(&settings, convSpeed(speed));
  ::cfsetospeed(&settings, convSpeed(speed));
  settings.c_cflag |= (CLOCAL | CREAD);
  settings.c_cflag &= ~CSIZE;
  settings.c_cflag |= CS8;
  settings.c_cflag &= ~(CRTSCTS | CSTOPB | PARENB);
  // With ICANON set, input would be held back until a line end; with ISIG set, bytes such as 0x03
  // would raise signals.
  settings.c_lflag &= ~(ICANON | ECHO | ECHOE | ISIG);
  // ICRNL would turn the carriage return that ends a reply into a newline, and flow control would
  // swallow the bytes 0x11 and 0x13.
  settings.c_iflag &= ~(IXON | IXOFF | IXANY | INLCR | ICRNL);
  settings.c_oflag &= ~OPOST;
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = static_cast<cc_t>(timeoutTenths(readTimeout));
  if (::tcsetattr(_fd, TCSANOW, &settings) != 0) {
    throw SerialPortException("Couldn't open port");
  }
  // Since the descriptor doesn't block, this value sets how long a read waits: 250 becomes 200 ms,
  // and 0 means no wait.
  _readWaitMs = static_cast<int>(timeoutTenths(readTimeout)) * 100;
}

void SerialPortImpl_Linux::setSpeed(unsigned int speed) {
  struct termios settings;
  if (::tcgetattr(_fd, &settings) != 0) {
    return;
  }
  ::cfsetispeed(&settings, convSpeed(speed));
  ::cfsetospeed(&settings, convSpeed(speed));
  ::tcsetattr(_fd, TCSANOW, &settings);
}

void SerialPortImpl_Linux::setReadTimeout(unsigned int readTimeout) {
  struct termios settings;
  if (::tcgetattr(_fd, &settings) != 0) {
    return;
  }
  settings.c_cc[VTIME] = static_cast<cc_t>(timeoutTenths(readTimeout));
  // The wait changes only once the device has taken the setting, so the two stay in agreement.
  if (::tcsetattr(_fd, TCSANOW, &settings) == 0) {
    _readWaitMs = static_cast<int>(timeoutTenths(readTimeout)) * 100;
  }
}

bool SerialPortImpl_Linux::waitFor(short events, int milliseconds) {
  if (_interrupted) {
    return false;
  }
  // An interruption arriving between the flag test and poll is not lost, because the eventfd is
  // then readable already.
  pollfd fds[2] = {{_fd, events, 0}, {_wakeFd, POLLIN, 0}};
  const int count = _wakeFd >= 0 ? 2 : 1;
  for (;;) {
    const int ready = ::poll(fds, count, milliseconds);
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    // Errors and hang-ups on the line also set revents, so the caller goes on and meets them in
    // its own read or write.
    return ready > 0 && !_interrupted && fds[0].revents != 0;
  }
}

void SerialPortImpl_Linux::interrupt() {
  // Set before the eventfd is written, so that a woken thread finds the flag.
  _interrupted = true;
  const std::uint64_t one = 1;
  if (_wakeFd >= 0 && ::write(_wakeFd, &one, sizeof one) < 0) {
    // The counter is full, so the descriptor is readable already.
  }
}

int SerialPortImpl_Linux::read(char* buffer, unsigned int size) {
  if (_fd < 0) {
    return -1;
  }
  if (!waitFor(POLLIN, _readWaitMs)) {
    return 0;
  }
  const ssize_t count = ::read(_fd, buffer, size);
  if (count < 0) {
    // Input that is gone again by now, or a signal, counts as an empty read and not as an error.
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
  }
  return static_cast<int>(count);
}

int SerialPortImpl_Linux::write(const char* data, unsigned int size) {
  if (_fd < 0) {
    return -1;
  }
  // One deadline covers the whole call, however many pieces the data goes out in.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WriteTimeoutMs);
  unsigned int written = 0;
  while (written < size) {
    const ssize_t count = ::write(_fd, data + written, size - written);
    if (count > 0) {
      written += static_cast<unsigned int>(count);
      continue;
    }
    if (count < 0 && errno != EAGAIN && errno != EINTR) {
      break;
    }
    // Rounded up, so a remaining 0.4 ms still waits 1 ms instead of counting as expired.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0 || !waitFor(POLLOUT, static_cast<int>(left))) {
      break;
    }
  }
  // Three of ten bytes sent return 3, none of ten return -1, and an empty write returns 0.
  return written == 0 && size > 0 ? -1 : static_cast<int>(written);
}

// Discards both received bytes not yet read and written bytes not yet sent.
void SerialPortImpl_Linux::flush() {
  if (_fd >= 0) {
    ::tcflush(_fd, TCIOFLUSH);
  }
}

std::string SerialPortImpl_Linux::getPortString(Port port) const {
  if (port >= 1 && port <= 4) {
    return "/dev/ttyS" + std::to_string(port - 1);
  }
  if (port == 10) {
    return "/dev/ttyUSB0";
  }
  return std::string();
}

} // namespace serialport
} // namespace tyk
