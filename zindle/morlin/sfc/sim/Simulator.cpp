#include "morlin/sfc/sim/Simulator.h"

#include "morlin/sim/session/ExecutionSession.h"
#include "tessil/Exception.h"

namespace morlin {
namespace sfc {
namespace sim {

boost::shared_ptr<Simulator::CoSimulationInfo> Simulator::CoSimulationInfo::create() {
  return boost::shared_ptr<CoSimulationInfo>(new CoSimulationInfo());
}

Simulator::Simulator(const morlin::sim::ExecutionState& state,
                     const boost::shared_ptr<morlin::sim::session::ExecutionSession>& execSession)
    : _state(state), _execSession(execSession), _readDevices(true), _writeDevices(true) {}

Simulator::~Simulator() = default;

void Simulator::visitModel(boost::shared_ptr<Model>) {
  throw util::Exception("The chart interpreter is not built yet.");
}
void Simulator::visitSFCSimple(boost::shared_ptr<SFCSimple>) {}
void Simulator::visitSFCTransition(boost::shared_ptr<SFCTransition>) {}
void Simulator::visitSFCJump(boost::shared_ptr<SFCJump>) {}
void Simulator::visitSFCParallel(boost::shared_ptr<SFCParallel>) {}
void Simulator::visitSFCAlternative(boost::shared_ptr<SFCAlternative>) {}
bool Simulator::evalTransition(const SFCTransitionPtr&) { return false; }

} // namespace sim
} // namespace sfc
} // namespace morlin
