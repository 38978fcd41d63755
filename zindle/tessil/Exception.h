#ifndef TESSIL_EXCEPTION_H
#define TESSIL_EXCEPTION_H

#include <exception>
#include <iosfwd>
#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMException;
XERCES_CPP_NAMESPACE_END

namespace util {

/// Base of every error class of the framework; carries a complete message.
class Exception : public std::exception {
public:
  Exception();
  explicit Exception(const std::string& message);
  Exception(const Exception& other);
  Exception& operator=(const Exception& other);
  ~Exception() override;

  const char* what() const noexcept override;
  void setMessage(const std::string& message);

private:
  std::string _message;
};

} // namespace util

std::ostream& operator<<(std::ostream& out, const std::exception& e);
std::ostream& operator<<(std::ostream& out, const XERCES_CPP_NAMESPACE::DOMException& e);

#endif
