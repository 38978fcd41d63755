#ifndef MORLIN_SIM_EXECUTIONTERMINATEDEXCEPTION_H
#define MORLIN_SIM_EXECUTIONTERMINATEDEXCEPTION_H

#include "tessil/Exception.h"

namespace morlin {
namespace sim {

/// Unwinds the execution thread when its run was terminated. It marks the orderly end of a run and
/// is never reported as an error.
class ExecutionTerminatedException : public util::Exception {
public:
  ExecutionTerminatedException();
};

} // namespace sim
} // namespace morlin

#endif
