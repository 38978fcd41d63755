/*
 * Joins the failed step and its detail into one message while keeping both readable separately.
 */
#include "morlin/model/SDFScheduleLoopsException.h"

#include <sstream>

namespace morlin {

SDFScheduleLoopsException::SDFScheduleLoopsException(std::uint32_t step, const std::string& detail)
    : _step(step), _detail(detail) {
  std::ostringstream message;
  // The detail starts on its own line, below the step number.
  message << "Error in step " << step << " of ScheduleLoops:" << '\n' << detail;
  setMessage(message.str());
}

} // namespace morlin
