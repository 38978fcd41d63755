/*
 * Clears collected include lists by walking from the project to its diagrams and from each diagram
 * to its graph. Each step goes through acceptGenerator(), which calls back the matching visit
 * method here. The graph's visit clears the units' specialisations itself instead of visiting
 * them, which is why the unit and specialisation visits are empty.
 */
#include "morlin/gen/CleanupGenerator.h"

#include <boost/graph/adjacency_list.hpp>

#include "morlin/model/Project.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"

namespace morlin {

CleanupGenerator::CleanupGenerator() = default;

CleanupGenerator::~CleanupGenerator() = default;

void CleanupGenerator::visitActor(boost::shared_ptr<sdf::Actor>) {}

void CleanupGenerator::visitActorTypeSpecialization(boost::shared_ptr<sdf::ActorTypeSpecialization>) {}

void CleanupGenerator::visitModel(boost::shared_ptr<sdf::Model> model) {
  // A diagram may have no graph; its own list is cleared all the same.
  if (const sdf::SDFGraphPtr& graph = model->getSDFGraph()) {
    graph->acceptGenerator(*this);
  }
  model->clearIncludes();
}

void CleanupGenerator::visitProject(boost::shared_ptr<model::Project> project) {
  for (auto it = project->getSDFModelsBegin(); it != project->getSDFModelsEnd(); ++it) {
    model::Project::sdfModelFromIterator(it)->acceptGenerator(*this);
  }
}

void CleanupGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

void CleanupGenerator::visitSDFGraph(boost::shared_ptr<sdf::SDFGraph> graph) {
  const sdf::SDFAdjacencyList& vertices = graph->getGraph();
  for (auto range = boost::vertices(vertices); range.first != range.second; ++range.first) {
    const boost::shared_ptr<sdf::Actor>& unit = graph->getActor(*range.first);
    // A vertex without a unit, or a unit without a specialisation, has no list to clear. Units
    // sharing one specialisation clear it repeatedly, which does no harm.
    if (unit && unit->getActorTypeSpecialization()) {
      unit->getActorTypeSpecialization()->clearIncludes();
    }
  }
}

void CleanupGenerator::visitSDFScheduleNode(boost::shared_ptr<sdf::SDFScheduleNode>) {}

} // namespace morlin
