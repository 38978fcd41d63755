#ifndef MORLIN_MODEL_UNABLETOGENERATEUNIQUEIDEXCEPTION_H
#define MORLIN_MODEL_UNABLETOGENERATEUNIQUEIDEXCEPTION_H

#include <string>

#include "tessil/Exception.h"

namespace morlin {

/// An id counter ran out before a free id was found.
class UnableToGenerateUniqueIdException : public util::Exception {
public:
  explicit UnableToGenerateUniqueIdException(const std::string& prefix);
};

} // namespace morlin

#endif
