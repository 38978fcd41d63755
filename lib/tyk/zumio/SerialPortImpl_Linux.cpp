#include "tyk/zumio/SerialPortImpl_Linux.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "tyk/zumio/SerialPortException.h"

namespace tyk {
namespace serialport {

SerialPortImpl_Linux::~SerialPortImpl_Linux() { close(); }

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
  _fd = fd;
  try {
    // Blocking again: reads wait for the terminal's own time-out.
    if (::fcntl(_fd, F_SETFL, 0) != 0) {
      throw SerialPortException("Couldn't open port");
    }
    configure(speed, readTimeout);
  } catch (...) {
    close();
    throw;
  }
}

void SerialPortImpl_Linux::close() {
  const int fd = _fd.exchange(-1);
  if (fd >= 0) {
    ::close(fd);
  }
}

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
  settings.c_lflag &= ~(ICANON | ECHO | ECHOE | ISIG);
  settings.c_iflag &= ~(IXON | IXOFF | IXANY | INLCR | ICRNL);
  settings.c_oflag &= ~OPOST;
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = static_cast<cc_t>(timeoutTenths(readTimeout));
  if (::tcsetattr(_fd, TCSANOW, &settings) != 0) {
    throw SerialPortException("Couldn't open port");
  }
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
  ::tcsetattr(_fd, TCSANOW, &settings);
}

int SerialPortImpl_Linux::read(char* buffer, unsigned int size) {
  if (_fd < 0) {
    return -1;
  }
  const ssize_t count = ::read(_fd, buffer, size);
  return count < 0 ? -1 : static_cast<int>(count);
}

int SerialPortImpl_Linux::write(const char* data, unsigned int size) {
  if (_fd < 0) {
    return -1;
  }
  const ssize_t count = ::write(_fd, data, size);
  return count < 0 ? -1 : static_cast<int>(count);
}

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
