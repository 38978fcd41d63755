/*
 * Keeps each error in two forms, the plain text for what() and the Message for reason(), and
 * prints exceptions to streams.
 */
#include "tessil/Exception.h"

#include <ostream>

#include <xercesc/dom/DOMException.hpp>

#include "tessil/CharString.h"

namespace util {

Exception::Exception() = default;
Exception::Exception(const std::string& message)
    : _message(message), _reason(tyk::core::Message::verbatim(message)) {}
Exception::Exception(const tyk::core::Message& message) : _message(message.english()), _reason(message) {}
Exception::Exception(const Exception& other) = default;
Exception& Exception::operator=(const Exception& other) = default;
Exception::~Exception() = default;

const char* Exception::what() const noexcept { return _message.c_str(); }

// Sets both forms together so that they agree; a translatable Message given earlier is replaced by
// verbatim text.
void Exception::setMessage(const std::string& message) {
  _message = message;
  _reason = tyk::core::Message::verbatim(message);
}

tyk::core::Message Exception::reasonOf(const std::exception& e) {
  const auto* own = dynamic_cast<const Exception*>(&e);
  // An exception from outside the framework, or one whose reason is empty, falls back to its
  // what() text.
  return own && !own->reason().empty() ? own->reason() : tyk::core::Message::verbatim(e.what());
}

} // namespace util

std::ostream& operator<<(std::ostream& out, const std::exception& e) { return out << e.what(); }

std::ostream& operator<<(std::ostream& out, const XERCES_CPP_NAMESPACE::DOMException& e) {
  util::CharString text(e.getMessage());
  const char* chars = text;
  // The text is null when the DOM exception has no message, and a null char pointer must not be
  // streamed.
  if (chars) {
    out << chars;
  }
  return out;
}
