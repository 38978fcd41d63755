#ifndef MORLIN_EXPR_COULDNOTRESOLVEVARIABLEEXCEPTION_H
#define MORLIN_EXPR_COULDNOTRESOLVEVARIABLEEXCEPTION_H

#include <string>

#include "morlin/expr/Exception.h"

namespace morlin {
namespace expr {

/// A condition names a variable that neither the interface names nor the globals hold.
class CouldNotResolveVariableException : public Exception {
public:
  explicit CouldNotResolveVariableException(const std::string& name);
};

} // namespace expr
} // namespace morlin

#endif
