#ifndef MORLIN_MODEL_DUPLICATECODETEMPLATENAMEEXCEPTION_H
#define MORLIN_MODEL_DUPLICATECODETEMPLATENAMEEXCEPTION_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// Two code templates write to one destination.
class DuplicateCodeTemplateNameException : public util::Exception {
public:
  explicit DuplicateCodeTemplateNameException(const std::string& name);
};

} // namespace morlin

#endif
