/*
 * Flattens the schedule tree depth first into a vector, so that entries stand in firing order. A
 * loop's header is written before its contents and gets its span afterwards. A loop run twice over
 * A three times and B once becomes header (2, span 2), A (3), B (1).
 */
#include "morlin/sdf/sim/session/FiringPlan.h"

#include <limits>
#include <stdexcept>

#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/sched/SDFScheduleNode.h"
#include "tyk/core/MessageHolder.h"

namespace morlin {
namespace sdf {
namespace sim {
namespace session {

void FiringPlan::build(const boost::shared_ptr<SDFScheduleNode>& schedule, std::uint64_t generation,
                       const SessionLookup& sessionOf) {
  _entries.clear();
  _schedule = schedule;
  _generation = generation;
  // Stays false if a look-up or append throws, so isFor never accepts a half-filled plan.
  _built = false;
  if (schedule) {
    append(*schedule, sessionOf);
  }
  _entries.shrink_to_fit();
  _built = true;
}

void FiringPlan::append(const SDFScheduleNode& node, const SessionLookup& sessionOf) {
  const std::uint32_t repetitions = node.getRepetitions();
  if (repetitions == 0) {
    return;
  }
  if (const boost::shared_ptr<Actor>& actor = node.getActor()) {
    _entries.push_back(Entry{actor.get(), sessionOf(actor.get()), repetitions, 0});
    return;
  }
  if (repetitions == 1) {
    for (auto child = node.getChildrenBegin(); child != node.getChildrenEnd(); ++child) {
      append(**child, sessionOf);
    }
    return;
  }
  const std::size_t header = _entries.size();
  _entries.push_back(Entry{nullptr, nullptr, repetitions, 0});
  for (auto child = node.getChildrenBegin(); child != node.getChildrenEnd(); ++child) {
    append(**child, sessionOf);
  }
  // Counts nested headers too: a header at index 4 and a final size of 7 give 2. A loop that added
  // nothing loses its header.
  const std::size_t span = _entries.size() - header - 1;
  if (span == 0) {
    _entries.pop_back();
  } else if (span > std::numeric_limits<std::uint32_t>::max()) {
    throw tyk::core::WithMessage<std::length_error>(
        TYK_MESSAGE("morlin::sdf::sim::session::FiringPlan", "schedule loop too long for a firing plan"));
  } else {
    _entries[header].span = static_cast<std::uint32_t>(span);
  }
}

} // namespace session
} // namespace sim
} // namespace sdf
} // namespace morlin
