#ifndef TYK_ZUMIO_SERIALPORTIMPL_LINUX_H
#define TYK_ZUMIO_SERIALPORTIMPL_LINUX_H

#include <atomic>

#include "tyk/zumio/SerialPortImpl.h"

namespace tyk {
namespace serialport {

/// A Linux terminal in raw mode, 8N1 without flow control. Only a terminal (a character device
/// that isatty accepts) is opened, so a misnamed port never writes into a file.
class SerialPortImpl_Linux : public SerialPortImpl {
public:
  SerialPortImpl_Linux() {}
  ~SerialPortImpl_Linux() override;

  void open(Port port, unsigned int speed, unsigned int readTimeout) override;
  void open(const std::string& deviceFile, unsigned int speed, unsigned int readTimeout) override;
  bool isOpen() const override { return _fd >= 0; }
  void close() override;
  void setSpeed(unsigned int speed) override;
  void setReadTimeout(unsigned int readTimeout) override;
  int read(char* buffer, unsigned int size) override;
  int write(const char* data, unsigned int size) override;
  void flush() override;

  /// The inter-byte time-out in tenths of a second for a read time-out in milliseconds: the
  /// milliseconds / 100, at least 1 for a non-zero time-out, at most 255.
  static unsigned int timeoutTenths(unsigned int readTimeout);
  /// The terminal speed code of a rate; 115200 baud for a rate without one.
  static unsigned int speedCode(unsigned int speed);

protected:
  void configure(unsigned int speed, unsigned int readTimeout) override;
  std::string getPortString(Port port) const override;
  unsigned int convSpeed(unsigned int speed) const override { return speedCode(speed); }

private:
  std::atomic<int> _fd{-1};
};

} // namespace serialport
} // namespace tyk

#endif
