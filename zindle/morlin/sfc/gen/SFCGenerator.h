#ifndef MORLIN_SFC_GEN_SFCGENERATOR_H
#define MORLIN_SFC_GEN_SFCGENERATOR_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/sfc/gen/SFCVisitor.h"
#include "tessil/gen/PathGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CMakeSession;
class CodegenSession;
} // namespace session
} // namespace gen
namespace sfc {
namespace gen {

/// Writes a chart's header and source (prefix + "sfc.h" and "sfc.c" in folder "sfc") and books
/// both with the CMake session under the unnamed section.
class SFCGenerator : public tessil::gen::PathGenerator, public SFCVisitor {
public:
  SFCGenerator(const boost::filesystem::path& baseDir,
               const boost::shared_ptr<morlin::gen::session::CMakeSession>& cmakeSession,
               const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~SFCGenerator() override;

  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSFCSimple(boost::shared_ptr<SFCSimple> step) override;
  void visitSFCTransition(boost::shared_ptr<SFCTransition> transition) override;
  void visitSFCJump(boost::shared_ptr<SFCJump> jump) override;
  void visitSFCParallel(boost::shared_ptr<SFCParallel> parallel) override;
  void visitSFCAlternative(boost::shared_ptr<SFCAlternative> alternative) override;

private:
  boost::shared_ptr<morlin::gen::session::CMakeSession> _cmakeSession;
  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
};

} // namespace gen
} // namespace sfc
} // namespace morlin

#endif
