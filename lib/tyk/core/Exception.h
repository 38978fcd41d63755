#ifndef TYK_CORE_EXCEPTION_H
#define TYK_CORE_EXCEPTION_H

#include <exception>
#include <string>

#include "tyk/core/Message.h"

namespace tyk {
namespace core {

/// Base exception of the core library; carries a complete message. Made from a message
/// (TYK_MESSAGE), it keeps it whole for the editor, which shows it in the chosen language; what()
/// is its English text either way.
class Exception : public std::exception {
public:
  explicit Exception(const std::string& message);
  explicit Exception(const Message& message);
  ~Exception() override;
  const char* what() const noexcept override;
  virtual const std::string& getMessage() const;
  /// The message the exception was made from; a text that is no template for one made from text.
  const Message& message() const { return _whole; }

private:
  std::string _message;
  Message _whole;
};

} // namespace core
} // namespace tyk

#endif
