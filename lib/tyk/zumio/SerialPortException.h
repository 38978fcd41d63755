#ifndef TYK_ZUMIO_SERIALPORTEXCEPTION_H
#define TYK_ZUMIO_SERIALPORTEXCEPTION_H

#include "tyk/core/Exception.h"

namespace tyk {
namespace serialport {

/// An error of the serial line, with its message.
class SerialPortException : public tyk::core::Exception {
public:
  explicit SerialPortException(const std::string& message) : tyk::core::Exception(message) {}
};

} // namespace serialport
} // namespace tyk

#endif
