#ifndef MORLIN_MODEL_INTERFACENOTUNIQUEEXCEPTION_H
#define MORLIN_MODEL_INTERFACENOTUNIQUEEXCEPTION_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// A condition names an interface variable that several candidates match.
class InterfaceNotUniqueException : public util::Exception {
public:
  explicit InterfaceNotUniqueException(const std::string& name);
};

} // namespace morlin

#endif
