#ifndef MORLIN_GEN_CLEANUPGENERATOR_H
#define MORLIN_GEN_CLEANUPGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "tessil/gen/Generator.h"

namespace morlin {

/// Empties the C include lists that code generation left on the diagrams of a project and on the
/// unit type specialisations of their units, so that the next generation starts from empty
/// lists. Nothing else of the model changes; the chart, the devices and the project's own list
/// are not visited. Use: project->acceptGenerator(cleanup).
class CleanupGenerator : public tessil::gen::Generator,
                         public gen::ProjectVisitor,
                         public sdf::gen::SDFVisitor {
public:
  CleanupGenerator();
  ~CleanupGenerator() override;

  void visitActor(boost::shared_ptr<sdf::Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<sdf::ActorTypeSpecialization> specialization) override;
  /// Cleans the diagram's graph, then the diagram's own list.
  void visitModel(boost::shared_ptr<sdf::Model> model) override;
  /// Cleans every diagram of the project.
  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;
  /// Cleans the specialisation of every unit of the graph.
  void visitSDFGraph(boost::shared_ptr<sdf::SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<sdf::SDFScheduleNode> node) override;
};

} // namespace morlin

#endif
