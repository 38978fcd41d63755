#ifndef TYK_CV_EXCEPTION_H
#define TYK_CV_EXCEPTION_H

#include <string>

#include "tyk/core/Exception.h"

namespace tyk {
namespace cv {

/// Error class of the image library. The library reports its own failures on
/// the core log and never throws this; it is offered to its users.
class Exception : public core::Exception {
public:
  explicit Exception(const std::string& message);
  ~Exception() override;
};

} // namespace cv
} // namespace tyk

#endif
