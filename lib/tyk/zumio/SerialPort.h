#ifndef TYK_ZUMIO_SERIALPORT_H
#define TYK_ZUMIO_SERIALPORT_H

#include <memory>
#include <string>

#include "tyk/zumio/SerialPortException.h"
#include "tyk/zumio/SerialPortImpl.h"

namespace tyk {
namespace serialport {

/// A blocking serial line: raw mode, 8N1, no flow control; a read returns what is there (at
/// least one byte) or 0 bytes once the read time-out passed; a write waits at most the write
/// time-out for a peer that does not read. Errors of open are thrown as
/// SerialPortException ("Port is already open", "Couldn't open port", "Port not supported by this
/// implementation"); read and write report theirs as -1.
class SerialPort {
public:
  /// Both values make the Linux implementation.
  explicit SerialPort(bool = true);
  virtual ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  void open(Port port, unsigned int speed, unsigned int readTimeout);
  void open(const std::string& deviceFile, unsigned int speed, unsigned int readTimeout);
  bool isOpen() const;
  void close();
  void setSpeed(unsigned int speed);
  /// The inter-byte time-out: readTimeout / 100 tenths of a second, at least one tenth when
  /// readTimeout is not 0.
  void setReadTimeout(unsigned int readTimeout);
  int read(char* buffer, unsigned int size);
  /// Writes everything or, after the write time-out or an interruption, what went out; -1 when
  /// nothing could be written.
  int write(const char* data, unsigned int size);
  void flush();
  /// Wakes a read or write that waits, and lets none wait until the next open; any thread.
  void interrupt();

private:
  std::unique_ptr<SerialPortImpl> _impl;
};

} // namespace serialport
} // namespace tyk

#endif
