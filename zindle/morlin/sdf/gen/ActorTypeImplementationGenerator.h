#ifndef MORLIN_SDF_GEN_ACTORTYPEIMPLEMENTATIONGENERATOR_H
#define MORLIN_SDF_GEN_ACTORTYPEIMPLEMENTATIONGENERATOR_H

#include <string>

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sdf/model/ActorType.h"
#include "morlin/sdf/model/ActorTypeSpecialization.h"
#include "tessil/gen/c/CSourceFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sdf {

/// Writes the source of one unit-type specialisation: the unit functions that some program calls,
/// with the unit type's templates as bodies, and its local-scope code where that is kept here. Also
/// writes the local-scope code of inlined templates into a program's source.
class ActorTypeImplementationGenerator : public tessil::gen::c::CSourceFileGenerator, public gen::SDFVisitor {
public:
  ActorTypeImplementationGenerator(const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
                                   const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ActorTypeImplementationGenerator(const boost::filesystem::path& baseDir,
                                   const boost::filesystem::path& subDir,
                                   const boost::filesystem::path& fileName,
                                   const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~ActorTypeImplementationGenerator() override;

  void visitActor(boost::shared_ptr<Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSDFGraph(boost::shared_ptr<SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<SDFScheduleNode> node) override;

  /// The role's template as local-scope code, when the template is inlined (`inlined`) or kept in
  /// the unit type's source (not `inlined`).
  void generateLocal(const ActorTypeSpecializationPtr& specialization, ActorType::CodeTemplateRole role,
                     bool inlined);
  /// One unit function with the role's template as body (empty without template).
  void generateFunction(const ActorTypeSpecializationPtr& specialization, ActorType::CodeTemplateRole role,
                        const std::string& signature);

private:
  void expand(const ActorTypeSpecializationPtr& specialization, ActorType::CodeTemplateRole role);

  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
};

} // namespace sdf
} // namespace morlin

#endif
