#ifndef MORLIN_GEN_PROGRAMALLOCGENERATOR_H
#define MORLIN_GEN_PROGRAMALLOCGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace model {
class Program;
}
namespace sfc {
class SFCItem;
}
namespace gen {
namespace session {
class CodegenSession;
class SubprogramSession;
} // namespace session

/// The first pass of a generation run: walks the project from its main program down, collects the
/// programs that get code (in walk order, each at its first visit) and numbers the states of each
/// program (the project at the top level, chart steps, schedule firings) from 1.
class ProgramAllocGenerator : public tessil::gen::Generator,
                              public ProjectVisitor,
                              public sdf::gen::SDFVisitor,
                              public sfc::gen::SFCVisitor {
public:
  explicit ProgramAllocGenerator(const boost::shared_ptr<session::CodegenSession>& session);
  ~ProgramAllocGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

  void visitActor(boost::shared_ptr<sdf::Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<sdf::ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<sdf::Model> model) override;
  void visitSDFGraph(boost::shared_ptr<sdf::SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<sdf::SDFScheduleNode> node) override;

  void visitModel(boost::shared_ptr<sfc::Model> model) override;
  void visitSFCSimple(boost::shared_ptr<sfc::SFCSimple> step) override;
  void visitSFCTransition(boost::shared_ptr<sfc::SFCTransition> transition) override;
  void visitSFCJump(boost::shared_ptr<sfc::SFCJump> jump) override;
  void visitSFCParallel(boost::shared_ptr<sfc::SFCParallel> parallel) override;
  void visitSFCAlternative(boost::shared_ptr<sfc::SFCAlternative> alternative) override;

private:
  /// Makes the program's numbering current and lets the program accept the pass; an empty
  /// program does nothing. The numbering is not switched back.
  void visitProgram(const boost::shared_ptr<model::Program>& program);
  /// Walks one sequence of chart items from `first` along their successors.
  void walkSequence(boost::shared_ptr<sfc::SFCItem> first);
  void addReferenced(const model::Program* program);

  boost::shared_ptr<session::CodegenSession> _session;
  boost::shared_ptr<session::SubprogramSession> _current;
};

} // namespace gen
} // namespace morlin

#endif
