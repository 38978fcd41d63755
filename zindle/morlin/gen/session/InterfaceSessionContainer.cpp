/*
 * Replaces the map's index operator so that indexing yields a usable table.
 */
#include "morlin/gen/session/InterfaceSessionContainer.h"

namespace morlin {
namespace gen {
namespace session {

InterfaceSessionPtr& InterfaceSessionContainer::operator[](const model::Interfaceable* program) {
  InterfaceSessionPtr& session =
      std::map<const model::Interfaceable*, InterfaceSessionPtr>::operator[](program);
  if (!session) {
    session = InterfaceSession::create();
  }
  return session;
}

} // namespace session
} // namespace gen
} // namespace morlin
