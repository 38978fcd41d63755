/*
 * Walks the graph of a visited diagram and hands the unit of each vertex to the session given at
 * construction. The session gathers the result, so a caller visits the diagram first and reads the
 * session afterwards. Visits to several diagrams add to the same session.
 */
#include "morlin/sdf/model/ActiveActorTypeSpecializationGenerator.h"

#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace morlin {
namespace sdf {

ActiveActorTypeSpecializationGenerator::ActiveActorTypeSpecializationGenerator(
    const gen::session::ActorTypeSpecializationSessionPtr& session)
    : _session(session) {}

ActiveActorTypeSpecializationGenerator::~ActiveActorTypeSpecializationGenerator() = default;

void ActiveActorTypeSpecializationGenerator::visitActor(boost::shared_ptr<Actor>) {}

void ActiveActorTypeSpecializationGenerator::visitActorTypeSpecialization(
    boost::shared_ptr<ActorTypeSpecialization>) {}

void ActiveActorTypeSpecializationGenerator::visitModel(boost::shared_ptr<Model> model) {
  const SDFAdjacencyList& graph = model->getSDFGraph()->getGraph();
  // The pair of iterators is its own cursor: its first half moves up to the second, and an empty
  // graph adds nothing.
  for (auto range = boost::vertices(graph); range.first != range.second; ++range.first) {
    _session->addActorSpecialization(model->getSDFGraph()->getActor(*range.first));
  }
}

void ActiveActorTypeSpecializationGenerator::visitSDFGraph(boost::shared_ptr<SDFGraph>) {}

void ActiveActorTypeSpecializationGenerator::visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode>) {}

} // namespace sdf
} // namespace morlin
