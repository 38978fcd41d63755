/*
 * Passes the message, if there is one, to util::Exception.
 */
#include "morlin/expr/Exception.h"

namespace morlin {
namespace expr {

Exception::Exception() = default;

Exception::Exception(const std::string& message) : util::Exception(message) {}

} // namespace expr
} // namespace morlin
