/*
 * Forwards the operations of the public serial port to the Linux implementation that it creates
 * and owns, so that callers depend on the abstract interface and not on system headers.
 */
#include "tyk/zumio/SerialPort.h"

#include "tyk/zumio/SerialPortImpl_Linux.h"

namespace tyk {
namespace serialport {

SerialPort::SerialPort(bool) : _impl(new SerialPortImpl_Linux) {}

// Deletes the implementation through its virtual destructor, which also closes a port still open.
SerialPort::~SerialPort() = default;

void SerialPort::open(Port port, unsigned int speed, unsigned int readTimeout) {
  _impl->open(port, speed, readTimeout);
}

void SerialPort::open(const std::string& deviceFile, unsigned int speed, unsigned int readTimeout) {
  _impl->open(deviceFile, speed, readTimeout);
}

bool SerialPort::isOpen() const { return _impl->isOpen(); }

void SerialPort::close() { _impl->close(); }

void SerialPort::setSpeed(unsigned int speed) { _impl->setSpeed(speed); }

void SerialPort::setReadTimeout(unsigned int readTimeout) { _impl->setReadTimeout(readTimeout); }

int SerialPort::read(char* buffer, unsigned int size) { return _impl->read(buffer, size); }

int SerialPort::write(const char* data, unsigned int size) { return _impl->write(data, size); }

void SerialPort::flush() { _impl->flush(); }
void SerialPort::interrupt() { _impl->interrupt(); }

} // namespace serialport
} // namespace tyk
