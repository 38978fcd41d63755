#ifndef MORLIN_MODEL_INTERFACETYPEMISMATCHEXCEPTION_H
#define MORLIN_MODEL_INTERFACETYPEMISMATCHEXCEPTION_H

#include <string>

#include "morlin/model/TypeId.h"
#include "tessil/Exception.h"

namespace morlin {

/// One interface variable name was declared with two different types.
class InterfaceTypeMismatchException : public util::Exception {
public:
  /// The types are named by the identity they currently stand for; a null type reads as empty.
  InterfaceTypeMismatchException(const std::string& name, const model::TypePtr& first,
                                 const model::TypePtr& second);
};

} // namespace morlin

#endif
