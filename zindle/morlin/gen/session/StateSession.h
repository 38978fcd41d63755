#ifndef MORLIN_GEN_SESSION_STATESESSION_H
#define MORLIN_GEN_SESSION_STATESESSION_H

#include <cstdint>
#include <map>

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace model {
class Program;
class ProgramRef;
} // namespace model

namespace gen {
namespace session {

class SubprogramSession;
typedef boost::shared_ptr<SubprogramSession> SubprogramSessionPtr;
class StateSession;
typedef boost::shared_ptr<StateSession> StateSessionPtr;

/// The state numbers of one program: ids from 1 up, handed out on first request and never reused.
class SubprogramSession {
public:
  static SubprogramSessionPtr create();

  /// The state's id; a state without one gets the next id.
  std::uint32_t getStateId(const boost::shared_ptr<model::ProgramRef>& state);
  /// Empty for an id without state.
  boost::shared_ptr<model::ProgramRef> getSubprogram(std::uint32_t id) const;
  /// Advances the counter and returns the new value.
  std::uint32_t getNextStateId() { return ++_counter; }

private:
  SubprogramSession() = default;

  std::map<boost::shared_ptr<model::ProgramRef>, std::uint32_t> _ids;
  std::map<std::uint32_t, boost::shared_ptr<model::ProgramRef>> _states;
  std::uint32_t _counter = 0;
};

/// The state numbering of each program of a run; the empty program stands for the top level.
class StateSession {
public:
  static StateSessionPtr create();

  /// The program's numbering, made empty on the first request.
  SubprogramSessionPtr getSubprogramSession(const boost::shared_ptr<model::Program>& program);

private:
  StateSession() = default;

  std::map<boost::shared_ptr<model::Program>, SubprogramSessionPtr> _subprograms;
};

} // namespace session
} // namespace gen
} // namespace morlin

#endif
