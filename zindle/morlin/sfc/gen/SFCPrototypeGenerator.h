#ifndef MORLIN_SFC_GEN_SFCPROTOTYPEGENERATOR_H
#define MORLIN_SFC_GEN_SFCPROTOTYPEGENERATOR_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/sfc/gen/SFCVisitor.h"
#include "tessil/gen/c/CHeaderFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sfc {
class SFCItem;
namespace gen {

/// Writes the declarations of a chart's functions: the entry function and the functions of every item.
class SFCPrototypeGenerator : public tessil::gen::c::CHeaderFileGenerator, public SFCVisitor {
public:
  SFCPrototypeGenerator(const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
                        const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  SFCPrototypeGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                        const boost::filesystem::path& fileName,
                        const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~SFCPrototypeGenerator() override;

  void visitModel(boost::shared_ptr<Model> model) override;
  void visitSFCSimple(boost::shared_ptr<SFCSimple> step) override;
  void visitSFCTransition(boost::shared_ptr<SFCTransition> transition) override;
  void visitSFCJump(boost::shared_ptr<SFCJump> jump) override;
  void visitSFCParallel(boost::shared_ptr<SFCParallel> parallel) override;
  void visitSFCAlternative(boost::shared_ptr<SFCAlternative> alternative) override;

private:
  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
};

/// Lets every item of the sequence, from `first` on, accept the generator.
void visitSequence(const boost::shared_ptr<SFCItem>& first, tessil::gen::Generator& generator);

} // namespace gen
} // namespace sfc
} // namespace morlin

#endif
