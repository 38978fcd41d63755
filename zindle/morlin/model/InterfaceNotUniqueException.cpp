/*
 * Puts the ambiguous name into the message, the only place it is kept.
 */
#include "morlin/model/InterfaceNotUniqueException.h"

namespace morlin {

InterfaceNotUniqueException::InterfaceNotUniqueException(const std::string& name)
    : util::Exception("Interface variable \"" + name + "\" is ambiguous!") {}

} // namespace morlin
