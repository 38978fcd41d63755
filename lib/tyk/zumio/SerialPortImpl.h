#ifndef TYK_ZUMIO_SERIALPORTIMPL_H
#define TYK_ZUMIO_SERIALPORTIMPL_H

#include <string>

namespace tyk {
namespace serialport {

/// Numbered serial ports: 1 to 4 are "/dev/ttyS0" to "/dev/ttyS3", 10 is "/dev/ttyUSB0"; every
/// other number is unsupported.
typedef int Port;

/// The platform side of a serial port.
class SerialPortImpl {
public:
  virtual void open(Port port, unsigned int speed, unsigned int readTimeout) = 0;
  virtual void open(const std::string& deviceFile, unsigned int speed, unsigned int readTimeout) = 0;
  virtual bool isOpen() const = 0;
  virtual void close() = 0;
  virtual void setSpeed(unsigned int speed) = 0;
  virtual void setReadTimeout(unsigned int readTimeout) = 0;
  virtual int read(char* buffer, unsigned int size) = 0;
  virtual int write(const char* data, unsigned int size) = 0;
  virtual void flush() = 0;
  virtual ~SerialPortImpl() {}

protected:
  virtual void configure(unsigned int speed, unsigned int readTimeout) = 0;
  virtual std::string getPortString(Port port) const = 0;
  virtual unsigned int convSpeed(unsigned int speed) const = 0;

public:
  /// Makes a read or write that waits, now or later, return at once (a read with 0 bytes, a
  /// write short), until the port is opened again; callable from any thread.
  virtual void interrupt() = 0;
};

} // namespace serialport
} // namespace tyk

#endif
