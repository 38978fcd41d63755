/*
 * Hands the message to the core exception and keeps Lua's status beside it.
 */
#include "tyk/lua/Exception.h"

namespace tyk {
namespace lua {

Exception::Exception(int luaErrorCode, const std::string& message)
    : tyk::core::Exception(message), _luaErrorCode(luaErrorCode) {}

Exception::~Exception() {}

} // namespace lua
} // namespace tyk
