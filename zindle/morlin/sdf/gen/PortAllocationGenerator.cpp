#include "morlin/sdf/gen/PortAllocationGenerator.h"

#include "morlin/sdf/gen/session/PortMappingSession.h"

namespace morlin {
namespace sdf {
namespace gen {

PortAllocationGenerator::PortAllocationGenerator(
    const boost::shared_ptr<session::PortMappingSession>& session, morlin::gen::ServiceLevel serviceLevel)
    : _session(session), _serviceLevel(serviceLevel) {}

PortAllocationGenerator::~PortAllocationGenerator() = default;

void PortAllocationGenerator::visitActor(boost::shared_ptr<Actor>) {}
void PortAllocationGenerator::visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization>) {}
void PortAllocationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}
void PortAllocationGenerator::visitModel(boost::shared_ptr<Model>) {}
void PortAllocationGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

} // namespace gen
} // namespace sdf
} // namespace morlin
