#ifndef MORLIN_SIM_SIMULATIONTHREAD_H
#define MORLIN_SIM_SIMULATIONTHREAD_H

#include "morlin/sim/ExecutionThread.h"
#include "morlin/sim/Simulation.h"

namespace morlin {
namespace sim {

/// What a front end creates to run a program: a Simulation of the project, the program and the
/// time slice, and the thread that runs it. The thread waits at the first barrier until the
/// creator's sync().
class SimulationThread : public ExecutionThread {
public:
  SimulationThread(const model::ProjectPtr& project, const model::Project::ProgramPtr& program,
                   const util::XTime& timeSlice);
};

} // namespace sim
} // namespace morlin

#endif
