#ifndef MORLIN_SIM_SIMULATOR_H
#define MORLIN_SIM_SIMULATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "morlin/model/Program.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sim/ExecutionState.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/gen/Generator.h"
#include "tessil/thread/XTime.h"

namespace morlin {
namespace sim {

/// Runs the program of a run over its session tree, on the execution thread. A diagram: start pass,
/// steps at the time slice until the run state says terminated, stop pass, each run framed by
/// PROGRAM_STARTED and PROGRAM_STOPPED on this observable. A chart runs through the chart
/// interpreter. Any other program returns at once.
///
/// An error of a step leaves at once, without stop pass and without PROGRAM_STOPPED; the execution
/// thread handles it.
class Simulator : public tessil::gen::Generator, public gen::ProjectVisitor, public observer::Observable {
public:
  Simulator(const ExecutionState& state, const session::ExecutionSessionPtr& session,
            const model::Project::ProgramPtr& program, const util::XTime& timeSlice);
  ~Simulator() override;

  /// Runs the program; the project itself is not consulted.
  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

private:
  void runDiagram(const boost::shared_ptr<sdf::Model>& diagram);
  void runChart(const boost::shared_ptr<sfc::Model>& chart);
  void notifyProgram(observer::DataRole role);

  const ExecutionState& _state;
  session::ExecutionSessionPtr _session;
  model::Project::ProgramPtr _program;
  util::XTime _timeSlice;
};

} // namespace sim
} // namespace morlin

#endif
