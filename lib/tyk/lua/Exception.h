#ifndef TYK_LUA_EXCEPTION_H
#define TYK_LUA_EXCEPTION_H

#include <string>

#include "tyk/core/Exception.h"

namespace tyk {
namespace lua {

/// A failed Lua operation: Lua's message and its status code (2 run-time error, 3 syntax error,
/// 4 memory allocation error).
class Exception : public tyk::core::Exception {
public:
  Exception(int luaErrorCode, const std::string& message);
  ~Exception() override;

  int luaErrorCode() const { return _luaErrorCode; }

private:
  int _luaErrorCode;
};

} // namespace lua
} // namespace tyk

#endif
