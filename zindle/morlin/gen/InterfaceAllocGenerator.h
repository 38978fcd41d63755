#ifndef MORLIN_GEN_INTERFACEALLOCGENERATOR_H
#define MORLIN_GEN_INTERFACEALLOCGENERATOR_H

#include <stack>

#include "morlin/gen/ProjectVisitor.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/InterfaceSessionContainer.h"
#include "morlin/sdf/gen/SDFVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "tessil/gen/Generator.h"

namespace morlin {
namespace sfc {
class SFCComplex;
}

namespace gen {

/// Collects the interface units of diagrams: each input interface unit's first output connector
/// (by connector name) goes to the input container, each output interface unit's first input
/// connector to the output container, under the unit's name in the table of its diagram. A null
/// container switches that kind off. Charts are walked through their branches; steps add nothing.
class InterfaceAllocGenerator : public tessil::gen::Generator,
                                public ProjectVisitor,
                                public sfc::gen::SFCVisitor,
                                public sdf::gen::SDFVisitor {
public:
  InterfaceAllocGenerator(const session::CodegenSessionPtr& session,
                          session::InterfaceSessionContainer* inputs,
                          session::InterfaceSessionContainer* outputs);
  ~InterfaceAllocGenerator() override;

  /// Adds the unit's interface connector; two output units of one name and different types
  /// throw InterfaceTypeMismatchException.
  void visitActor(boost::shared_ptr<sdf::Actor> actor) override;
  void visitActorTypeSpecialization(boost::shared_ptr<sdf::ActorTypeSpecialization> specialization) override;
  void visitModel(boost::shared_ptr<sdf::Model> model) override;
  /// Walks the chart from its first step; logs an Error when it has none.
  void visitModel(boost::shared_ptr<sfc::Model> model) override;
  /// Every chart, then every diagram, that the code-generation session references.
  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;
  void visitSDFGraph(boost::shared_ptr<sdf::SDFGraph> graph) override;
  void visitSDFScheduleNode(boost::shared_ptr<sdf::SDFScheduleNode> node) override;
  void visitSFCSimple(boost::shared_ptr<sfc::SFCSimple> step) override;
  void visitSFCTransition(boost::shared_ptr<sfc::SFCTransition> transition) override;
  void visitSFCJump(boost::shared_ptr<sfc::SFCJump> jump) override;
  void visitSFCParallel(boost::shared_ptr<sfc::SFCParallel> parallel) override;
  void visitSFCAlternative(boost::shared_ptr<sfc::SFCAlternative> alternative) override;
  virtual void visitSFCComplex(boost::shared_ptr<sfc::SFCComplex> complex);

private:
  session::CodegenSessionPtr _session;
  session::InterfaceSessionContainer* _inputs;
  session::InterfaceSessionContainer* _outputs;
  std::stack<const model::Interfaceable*> _parentStack;
};

} // namespace gen
} // namespace morlin

#endif
