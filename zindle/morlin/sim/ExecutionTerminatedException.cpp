#include "morlin/sim/ExecutionTerminatedException.h"

namespace morlin {
namespace sim {

ExecutionTerminatedException::ExecutionTerminatedException() : util::Exception("Simulation terminated") {}

} // namespace sim
} // namespace morlin
