#include "morlin/expr/TypeMismatchException.h"

namespace morlin {
namespace expr {

TypeMismatchException::TypeMismatchException() : Exception("Type mismatch.") {}

} // namespace expr
} // namespace morlin
