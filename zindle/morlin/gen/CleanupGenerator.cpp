#include "morlin/gen/CleanupGenerator.h"

namespace morlin {

CleanupGenerator::CleanupGenerator() = default;

CleanupGenerator::~CleanupGenerator() = default;

void CleanupGenerator::visitActor(boost::shared_ptr<sdf::Actor>) {}

void CleanupGenerator::visitActorTypeSpecialization(boost::shared_ptr<sdf::ActorTypeSpecialization>) {}

void CleanupGenerator::visitModel(boost::shared_ptr<sdf::Model>) {}

void CleanupGenerator::visitProject(boost::shared_ptr<model::Project>) {}

void CleanupGenerator::visitProjectSettings(boost::shared_ptr<model::ProjectSettings>) {}

void CleanupGenerator::visitSDFGraph(boost::shared_ptr<sdf::SDFGraph>) {}

void CleanupGenerator::visitSDFScheduleNode(boost::shared_ptr<sdf::SDFScheduleNode>) {}

} // namespace morlin
