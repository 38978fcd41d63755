/*
 * Builds a name table that accepts a repeated name only under the caller's terms: refused
 * outright, or tolerated when the types agree. Merging another table runs each entry through the
 * same check.
 */
#include "morlin/gen/session/InterfaceSession.h"

#include "morlin/model/InterfaceNotUniqueException.h"
#include "morlin/model/InterfaceTypeMismatchException.h"

namespace morlin {
namespace gen {
namespace session {

model::TypePtr InterfaceSession::InterfaceContainer::typeFromIterator(const const_iterator& it) {
  return it->second ? it->second->getType() : model::TypePtr();
}

InterfaceSessionPtr InterfaceSession::create() { return InterfaceSessionPtr(new InterfaceSession()); }

InterfaceSession::InterfaceSession() = default;

InterfaceSession::~InterfaceSession() = default;

void InterfaceSession::addInterface(const std::string& name, const model::VariablePtr& variable,
                                    bool unique) {
  const auto present = _interfaces.find(name);
  if (present == _interfaces.end()) {
    _interfaces.emplace(name, variable);
    return;
  }
  // Comes before the type comparison, so a repeated name is refused even when it brings the very
  // same variable.
  if (unique) {
    throw InterfaceNotUniqueException(name);
  }
  const model::TypePtr presentType = InterfaceContainer::typeFromIterator(present);
  const model::TypePtr newType = variable ? variable->getType() : model::TypePtr();
  // A missing variable or type counts as the null id: two untyped entries agree, while an untyped
  // and a typed one normally clash.
  const model::TypeId presentId = presentType ? presentType->getId(false) : model::TypeId::null;
  const model::TypeId newId = newType ? newType->getId(false) : model::TypeId::null;
  if (presentId != newId) {
    throw InterfaceTypeMismatchException(name, presentType, newType);
  }
}

void InterfaceSession::addInterfaces(const InterfaceSession& other, bool unique) {
  for (const auto& entry : other._interfaces) {
    // Entries added before an exception stay in this table; nothing is rolled back.
    addInterface(entry.first, entry.second, unique);
  }
}

} // namespace session
} // namespace gen
} // namespace morlin
