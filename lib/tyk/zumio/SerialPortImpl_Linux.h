#ifndef TYK_ZUMIO_SERIALPORTIMPL_LINUX_H
#define TYK_ZUMIO_SERIALPORTIMPL_LINUX_H

#include <atomic>

#include "tyk/zumio/SerialPortImpl.h"

namespace tyk {
namespace serialport {

/// A Linux terminal in raw mode, 8N1 without flow control. Only a terminal (a character device
/// that isatty accepts) is opened, so a misnamed port never writes into a file. The descriptor is
/// non-blocking and every wait is a poll that also watches a wake-up descriptor, so that a peer
/// that stops reading cannot hold a writer, and `interrupt` frees a waiting reader or writer.
class SerialPortImpl_Linux : public SerialPortImpl {
public:
  /// How long a write waits for room in total.
  static constexpr int WriteTimeoutMs = 1000;

  SerialPortImpl_Linux();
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
  void interrupt() override;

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
  /// Waits until the line is ready for `events` or the wake-up came; false after `milliseconds`
  /// (negative: no limit) or once interrupted.
  bool waitFor(short events, int milliseconds);

  std::atomic<int> _fd{-1};
  /// The wait of a read in milliseconds: the terminal's inter-byte time-out.
  std::atomic<int> _readWaitMs{0};
  /// Readable while the port is interrupted; lives as long as the object.
  int _wakeFd = -1;
  std::atomic<bool> _interrupted{false};
};

} // namespace serialport
} // namespace tyk

#endif
