#ifndef MORLIN_MODEL_INVALIDTYPESPECIALIZATIONEXCEPTION_H
#define MORLIN_MODEL_INVALIDTYPESPECIALIZATIONEXCEPTION_H

#include "morlin/model/TypeId.h"
#include "tessil/Exception.h"

namespace morlin {

/// A type template was asked to stand for a type it does not allow.
class InvalidTypeSpecializationException : public util::Exception {
public:
  InvalidTypeSpecializationException(const model::Type& typeTemplate, const model::TypeId& requested);
};

} // namespace morlin

#endif
