#ifndef TYK_ROVALO_API2_ROVALOEXCEPTION_H
#define TYK_ROVALO_API2_ROVALOEXCEPTION_H

#include <string>

#include "tyk/core/Exception.h"

namespace tyk {
namespace rovalo {
namespace api2 {

/// A failure of the robot client library, such as an address that no backend serves.
class RovaloException : public tyk::core::Exception {
public:
  explicit RovaloException(const std::string& message) : tyk::core::Exception(message) {}
  explicit RovaloException(const tyk::core::Message& message) : tyk::core::Exception(message) {}
};

} // namespace api2
} // namespace rovalo
} // namespace tyk

#endif
