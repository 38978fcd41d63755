#include "tyk/core/Exception.h"

namespace tyk {
namespace core {

Exception::Exception(const std::string& message) : _message(message) {}
Exception::~Exception() = default;
const char* Exception::what() const noexcept { return _message.c_str(); }
const std::string& Exception::getMessage() const { return _message; }

} // namespace core
} // namespace tyk
