/*
 * Forwards each compatibility question to the installed rule set, and falls back to comparing type
 * identities while none is installed.
 */
#include "morlin/model/TypeChecker.h"

#include "morlin/model/Type.h"

namespace morlin {
namespace model {

TypeChecker::TypeChecker() = default;

TypeChecker::~TypeChecker() = default;

void TypeChecker::setImpl(TypeCheckerImpl* impl) { _impl.reset(impl); }

bool TypeChecker::isCompatible(const TypePtr& source, const TypePtr& target) const {
  if (!source || !target) {
    return false;
  }
  if (_impl) {
    return _impl->isCompatible(source, target);
  }
  // With false, a template answers with the id of its chosen specialisation, so it equals that
  // type here.
  return source->getId(false) == target->getId(false);
}

} // namespace model
} // namespace morlin
