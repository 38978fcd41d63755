#ifndef TYK_CORE_EXCEPTION_H
#define TYK_CORE_EXCEPTION_H

#include <exception>
#include <string>

namespace tyk {
namespace core {

/// Base exception of the core library; carries a complete message.
class Exception : public std::exception {
public:
  explicit Exception(const std::string& message);
  ~Exception() override;
  const char* what() const noexcept override;
  virtual const std::string& getMessage() const;

private:
  std::string _message;
};

} // namespace core
} // namespace tyk

#endif
