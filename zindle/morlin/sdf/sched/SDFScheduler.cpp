#include "morlin/sdf/sched/SDFScheduler.h"

namespace morlin {
namespace sdf {

SDFScheduler::~SDFScheduler() = default;

} // namespace sdf
} // namespace morlin
