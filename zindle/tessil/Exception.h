#ifndef TESSIL_EXCEPTION_H
#define TESSIL_EXCEPTION_H

#include <exception>
#include <iosfwd>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

#include "tyk/core/Message.h"

XERCES_CPP_NAMESPACE_BEGIN
class DOMException;
XERCES_CPP_NAMESPACE_END

namespace util {

/// Base of every error class of the framework; carries a complete message. One made from a
/// tyk::core::Message keeps it (its template and arguments), so that a reason passed on from the
/// exception is translated where it is shown; what() is its English text.
class Exception : public std::exception {
public:
  Exception();
  explicit Exception(const std::string& message);
  explicit Exception(const tyk::core::Message& message);
  Exception(const Exception& other);
  Exception& operator=(const Exception& other);
  ~Exception() override;

  const char* what() const noexcept override;
  void setMessage(const std::string& message);
  /// The message the exception was made with; one made from a text gives that text as it is.
  const tyk::core::Message& reason() const { return _reason; }

  /// The reason an exception gives, to be passed on inside another message: the message of one of
  /// the framework's exceptions, any other's own text as it is.
  static tyk::core::Message reasonOf(const std::exception& e);

private:
  std::string _message;
  tyk::core::Message _reason;
};

} // namespace util

std::ostream& operator<<(std::ostream& out, const std::exception& e);
std::ostream& operator<<(std::ostream& out, const XERCES_CPP_NAMESPACE::DOMException& e);

#endif
