#ifndef TESSIL_EXECUTIONMODE_H
#define TESSIL_EXECUTIONMODE_H

#include <cstdint>

namespace tessil {

/// How a project runs. Other values may be stored; they count as simulation.
enum ExecutionMode_t : std::int32_t { SIMULATION = 0, INTERPRETATION = 1, CODE_GENERATION = 2 };

} // namespace tessil

#endif
