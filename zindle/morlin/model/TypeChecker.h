#ifndef MORLIN_MODEL_TYPECHECKER_H
#define MORLIN_MODEL_TYPECHECKER_H

#include <memory>

#include "morlin/model/TypeCheckerImpl.h"

namespace morlin {
namespace model {

/// Holds the rule set that decides connections; without one only equal types are compatible.
class TypeChecker {
public:
  TypeChecker();
  TypeChecker(const TypeChecker&) = delete;
  TypeChecker& operator=(const TypeChecker&) = delete;
  ~TypeChecker();

  /// Takes ownership; the previous rule set is deleted.
  void setImpl(TypeCheckerImpl* impl);
  /// Whether values of `source` may flow into `target`. Null types are compatible with nothing.
  bool isCompatible(const TypePtr& source, const TypePtr& target) const;

private:
  std::unique_ptr<TypeCheckerImpl> _impl;
};

} // namespace model
} // namespace morlin

#endif
