#include "tyk/cv/Exception.h"

namespace tyk {
namespace cv {

Exception::Exception(const std::string& message) : core::Exception(message) {}

Exception::~Exception() {}

} // namespace cv
} // namespace tyk
