/*
 * Drives the program of a run: visitProject() picks the diagram or the chart path by the program's
 * dynamic type. A diagram is driven here, with a start pass, a loop of step passes and a stop pass
 * over the same diagram session; a chart is handed to its own interpreter, whose notifications are
 * relayed. Both paths leave by exception when the run is terminated or fails, so the caller has to
 * catch.
 */
#include "morlin/sim/Simulator.h"

#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/sim/SimulationStartGenerator.h"
#include "morlin/sdf/sim/SimulationStepGenerator.h"
#include "morlin/sdf/sim/SimulationStopGenerator.h"
#include "morlin/sdf/sim/session/ExecutionSession.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/sim/Simulator.h"
#include "morlin/sim/ExecutionTerminatedException.h"
#include "tessil/Exception.h"

namespace morlin {
namespace sim {

using tyk::core::variant::Variant;

Simulator::Simulator(const ExecutionState& state, const session::ExecutionSessionPtr& session,
                     const model::Project::ProgramPtr& program, const util::XTime& timeSlice)
    : _state(state), _session(session), _program(program), _timeSlice(timeSlice) {}

Simulator::~Simulator() {}

void Simulator::visitProject(boost::shared_ptr<model::Project>) {
  if (const auto diagram = boost::dynamic_pointer_cast<sdf::Model>(_program)) {
    runDiagram(diagram);
    return;
  }
  if (const auto chart = boost::dynamic_pointer_cast<sfc::Model>(_program)) {
    runChart(chart);
    return;
  }
}

void Simulator::runChart(const boost::shared_ptr<sfc::Model>& chart) {
  // The interpreter's notifications (steps entered and left, diagrams started and stopped)
  // reach the execution's observers through this visitor's observable.
  sfc::sim::Simulator interpreter(_state, _session);
  // The interpreter lives on this stack frame, so it must be taken out of the observable on both
  // ways out, before it is destroyed.
  addChildObservable(&interpreter);
  notifyProgram(observer::PROGRAM_STARTED);
  try {
    chart->acceptGenerator(interpreter);
  } catch (...) {
    notifyProgram(observer::PROGRAM_STOPPED);
    removeChildObservable(&interpreter);
    throw;
  }
  notifyProgram(observer::PROGRAM_STOPPED);
  removeChildObservable(&interpreter);
}

void Simulator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

void Simulator::runDiagram(const boost::shared_ptr<sdf::Model>& diagram) {
  const sdf::sim::session::ExecutionSessionPtr session = _session->getSDFSession(diagram);
  // Checked before PROGRAM_STARTED, so a diagram without a session fails without a started
  // notification that nothing would close.
  if (!session) {
    throw util::Exception(TYK_MESSAGE("morlin::sim::Simulator", "Program \"%1\" has no run-time session!")
                              .arg(diagram->getName().toStdString()));
  }
  notifyProgram(observer::PROGRAM_STARTED);
  sdf::sim::SimulationStartGenerator start(session);
  diagram->acceptGenerator(start);
  // The loop has no exit of its own; only an exception ends it. The state is looked at after a
  // step, so even a run terminated during the start pass still makes one step.
  for (;;) {
    sdf::sim::SimulationStepGenerator step(session, _timeSlice);
    diagram->acceptGenerator(step);
    try {
      _state.eval();
    } catch (const ExecutionTerminatedException&) {
      sdf::sim::SimulationStopGenerator stop(session);
      try {
        diagram->acceptGenerator(stop);
      } catch (...) {
        // The program has stopped all the same; the stop pass's error goes on to be logged.
        notifyProgram(observer::PROGRAM_STOPPED);
        throw;
      }
      notifyProgram(observer::PROGRAM_STOPPED);
      // Passed on so that the caller learns that the run was terminated.
      throw;
    }
  }
}

void Simulator::notifyProgram(observer::DataRole role) { notify(role, this, Variant(_program)); }

} // namespace sim
} // namespace morlin
