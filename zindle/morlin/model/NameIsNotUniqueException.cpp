/*
 * Builds the error text for a name clash, quoting the offending name.
 */
#include "morlin/model/NameIsNotUniqueException.h"

namespace morlin {

NameIsNotUniqueException::NameIsNotUniqueException(const util::XmlString& name)
    : util::Exception("The name " + name.toStdString() + " has already been used.") {}

} // namespace morlin
