#ifndef MORLIN_GEN_SESSION_INTERFACESESSIONCONTAINER_H
#define MORLIN_GEN_SESSION_INTERFACESESSIONCONTAINER_H

#include <map>

#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/model/Interfaceable.h"

namespace morlin {
namespace gen {
namespace session {

/// The interface names of each program (diagram).
class InterfaceSessionContainer : public std::map<const model::Interfaceable*, InterfaceSessionPtr> {
public:
  /// The program's table, made empty on first use.
  InterfaceSessionPtr& operator[](const model::Interfaceable* program);
};

} // namespace session
} // namespace gen
} // namespace morlin

#endif
