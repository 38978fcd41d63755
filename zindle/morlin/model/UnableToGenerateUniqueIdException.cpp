/*
 * Passes the exception base a message that names the prefix in question.
 */
#include "morlin/model/UnableToGenerateUniqueIdException.h"

namespace morlin {

UnableToGenerateUniqueIdException::UnableToGenerateUniqueIdException(const std::string& prefix)
    : util::Exception("Unable to generate unique name for prefix \"" + prefix + "\"!") {}

} // namespace morlin
