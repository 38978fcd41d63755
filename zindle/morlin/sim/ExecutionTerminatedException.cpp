/*
 * Builds the exception with one fixed message, so that throw sites pass no arguments.
 */
#include "morlin/sim/ExecutionTerminatedException.h"

namespace morlin {
namespace sim {

ExecutionTerminatedException::ExecutionTerminatedException()
    : util::Exception(TYK_MESSAGE("morlin::sim::Simulation", "Simulation terminated")) {}

} // namespace sim
} // namespace morlin
