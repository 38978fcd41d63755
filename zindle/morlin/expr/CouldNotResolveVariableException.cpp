/*
 * Builds the message for a condition variable that cannot be resolved, with its name set in
 * quotes.
 */
#include "morlin/expr/CouldNotResolveVariableException.h"

namespace morlin {
namespace expr {

CouldNotResolveVariableException::CouldNotResolveVariableException(const std::string& name)
    : Exception("The variable \"" + name +
                "\", which was used as part of a transition condition, could not be resolved.") {}

} // namespace expr
} // namespace morlin
