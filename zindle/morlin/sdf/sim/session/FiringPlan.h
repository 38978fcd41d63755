#ifndef MORLIN_SDF_SIM_SESSION_FIRINGPLAN_H
#define MORLIN_SDF_SIM_SESSION_FIRINGPLAN_H

#include <cstdint>
#include <functional>
#include <vector>

#include <boost/shared_ptr.hpp>

namespace morlin {
namespace sdf {

class Actor;
class SDFScheduleNode;

namespace sim {
namespace session {

class ActorExecutionSession;

/// A diagram's schedule laid out flat for the step pass: the firings in schedule order, side by
/// side in memory, each with its unit, the unit's session and its repetitions, so that a step walks
/// a vector instead of the schedule tree and looks no session up. A loop that runs more than once
/// becomes a header entry that repeats the entries after it; loops that run once are dissolved.
///
/// The plan keeps the schedule it was built from, so the units it points to live as long as it.
/// The sessions it points to are those of the moment it was built: it is built again whenever the
/// schedule or the set of unit sessions changed (the unit-set generation it was built for).
class FiringPlan {
public:
  struct Entry {
    /// The unit fired; null for a loop header.
    Actor* actor;
    /// The unit's session when the plan was built; null when it had none.
    ActorExecutionSession* unit;
    /// How often the unit fires in a row, or how often the loop runs its entries.
    std::uint32_t repetitions;
    /// For a loop header, the number of entries after it that it repeats; 0 for a firing.
    std::uint32_t span;
  };
  typedef std::function<ActorExecutionSession*(const Actor*)> SessionLookup;

  /// Lays the schedule out; `sessionOf` gives each unit's session (null for none). A null schedule
  /// gives an empty plan.
  void build(const boost::shared_ptr<SDFScheduleNode>& schedule, std::uint64_t generation,
             const SessionLookup& sessionOf);
  /// Whether the plan was built from this schedule for this unit-set generation.
  bool isFor(const SDFScheduleNode* schedule, std::uint64_t generation) const {
    return _built && schedule == _schedule.get() && generation == _generation;
  }

  const std::vector<Entry>& entries() const { return _entries; }
  std::uint64_t getGeneration() const { return _generation; }

private:
  void append(const SDFScheduleNode& node, const SessionLookup& sessionOf);

  boost::shared_ptr<SDFScheduleNode> _schedule;
  std::uint64_t _generation = 0;
  bool _built = false;
  std::vector<Entry> _entries;
};

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin

#endif
