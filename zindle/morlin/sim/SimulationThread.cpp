/*
 * Builds the Simulation of a project's program and hands it, wrapped in an ExecutionPtr, to the
 * ExecutionThread base.
 */
#include "morlin/sim/SimulationThread.h"

namespace morlin {
namespace sim {

SimulationThread::SimulationThread(const model::ProjectPtr& project,
                                   const model::Project::ProgramPtr& program, const util::XTime& timeSlice)
    : ExecutionThread(ExecutionPtr(new Simulation(project, program, timeSlice))) {}

} // namespace sim
} // namespace morlin
