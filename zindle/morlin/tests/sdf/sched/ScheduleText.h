#ifndef MORLIN_TESTS_SDF_SCHED_SCHEDULETEXT_H
#define MORLIN_TESTS_SDF_SCHED_SCHEDULETEXT_H

#include <string>

#include "morlin/sdf/sched/SDFScheduleNode.h"

namespace sdftest {

/// A schedule tree as text: a leaf as its unit's name and count ("A3"), a loop node as its count
/// followed by its children in brackets ("1[A3,B2]"); "-" for no schedule.
std::string scheduleText(const morlin::sdf::SDFScheduleNode::Ptr& node);

} // namespace sdftest

#endif
