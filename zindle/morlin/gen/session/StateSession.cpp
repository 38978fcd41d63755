/*
 * Numbers the states of each program separately. A StateSession keeps one SubprogramSession per
 * program, and that one maps states to ids and back.
 */
#include "morlin/gen/session/StateSession.h"

namespace morlin {
namespace gen {
namespace session {

SubprogramSessionPtr SubprogramSession::create() { return SubprogramSessionPtr(new SubprogramSession); }

std::uint32_t SubprogramSession::getStateId(const boost::shared_ptr<model::ProgramRef>& state) {
  const auto it = _ids.find(state);
  if (it != _ids.end()) {
    return it->second;
  }
  // Ids start at 1. Direct calls of getNextStateId use up numbers too, so the ids of states can
  // have gaps.
  const std::uint32_t id = getNextStateId();
  _ids.emplace(state, id);
  _states.emplace(id, state);
  return id;
}

boost::shared_ptr<model::ProgramRef> SubprogramSession::getSubprogram(std::uint32_t id) const {
  const auto it = _states.find(id);
  return it == _states.end() ? boost::shared_ptr<model::ProgramRef>() : it->second;
}

StateSessionPtr StateSession::create() { return StateSessionPtr(new StateSession); }

SubprogramSessionPtr StateSession::getSubprogramSession(const boost::shared_ptr<model::Program>& program) {
  // operator[] inserts an empty pointer for a new program; the reference lets the assignment below
  // fill that entry.
  SubprogramSessionPtr& session = _subprograms[program];
  if (!session) {
    session = SubprogramSession::create();
  }
  return session;
}

} // namespace session
} // namespace gen
} // namespace morlin
