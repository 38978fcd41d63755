#ifndef MORLIN_EXPR_TYPEMISMATCHEXCEPTION_H
#define MORLIN_EXPR_TYPEMISMATCHEXCEPTION_H

#include "morlin/expr/Exception.h"

namespace morlin {
namespace expr {

/// A condition uses a variable whose type is not allowed at that place.
class TypeMismatchException : public Exception {
public:
  TypeMismatchException();
};

} // namespace expr
} // namespace morlin

#endif
