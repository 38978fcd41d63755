#ifndef MORLIN_SFC_GEN_SFCIMPLEMENTATIONGENERATOR_H
#define MORLIN_SFC_GEN_SFCIMPLEMENTATIONGENERATOR_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/sfc/gen/SFCVisitor.h"
#include "tessil/gen/c/CSourceFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sfc {
class SFCAlternative;
class SFCItem;
class SFCSimple;
class SFCTransition;
namespace gen {

/// Writes the functions that run a chart: the entry function, which starts at the first step, and
/// the start, step and stop functions of every step and the start function of every jump.
class SFCImplementationGenerator : public tessil::gen::c::CSourceFileGenerator, public SFCVisitor {
public:
  SFCImplementationGenerator(const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
                             const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  SFCImplementationGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                             const boost::filesystem::path& fileName,
                             const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~SFCImplementationGenerator() override;

  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSFCSimple(boost::shared_ptr<SFCSimple> step) override;
  void visitSFCTransition(boost::shared_ptr<SFCTransition> transition) override;
  void visitSFCJump(boost::shared_ptr<SFCJump> jump) override;
  void visitSFCParallel(boost::shared_ptr<SFCParallel> parallel) override;
  void visitSFCAlternative(boost::shared_ptr<SFCAlternative> alternative) override;

  /// The first step of the chart's top-level sequence; null when there is none.
  static boost::shared_ptr<SFCSimple> getInitialState(const boost::shared_ptr<Model>& model);

private:
  /// The condition of the transition as C text; throws util::Exception with `failure` when it
  /// does not parse.
  std::string conditionText(const boost::shared_ptr<SFCTransition>& transition, const std::string& failure);
  /// The step function's signature and the call of one step of the step's diagram.
  void writeStepHead(const boost::shared_ptr<SFCSimple>& step);
  /// The step function of a step that a transition follows (or, with `alternative`, the conditions
  /// of all the alternative's branches): one step of its diagram, then the next item's start when
  /// a condition holds, else the step again.
  void writeConditionalStep(const boost::shared_ptr<SFCSimple>& step,
                            const boost::shared_ptr<SFCTransition>& transition,
                            const boost::shared_ptr<SFCAlternative>& alternative);
  /// The step function of a step that no transition follows: as the chart interpreter does, one
  /// step of its diagram, then the next item's start, or the end of the chart when nothing follows.
  void writeStepOnce(const boost::shared_ptr<SFCSimple>& step, const boost::shared_ptr<SFCItem>& next);

  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
};

} // namespace gen
} // namespace sfc
} // namespace morlin

#endif
