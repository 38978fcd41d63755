/*
 * Stores the message twice: as a string whose characters what() can point to while the exception
 * lives, and as a whole Message.
 */
#include "tyk/core/Exception.h"

namespace tyk {
namespace core {

Exception::Exception(const std::string& message) : _message(message), _whole(Message::verbatim(message)) {}
Exception::Exception(const Message& message) : _message(message.english()), _whole(message) {}
Exception::~Exception() = default;
const char* Exception::what() const noexcept { return _message.c_str(); }
const std::string& Exception::getMessage() const { return _message; }

} // namespace core
} // namespace tyk
