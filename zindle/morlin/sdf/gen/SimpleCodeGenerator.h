#ifndef MORLIN_SDF_GEN_SIMPLECODEGENERATOR_H
#define MORLIN_SDF_GEN_SIMPLECODEGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/sdf/gen/SDFVisitor.h"
#include "tessil/gen/c/CSourceFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}
} // namespace gen
namespace sdf {

/// Writes a program's buffer definitions followed by its step function into one source file,
/// without start and stop functions and without header. A derived class supplies the other visits.
class SimpleCodeGenerator : public tessil::gen::c::CSourceFileGenerator, public gen::SDFVisitor {
public:
  SimpleCodeGenerator(const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
                      const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  SimpleCodeGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                      const boost::filesystem::path& fileName,
                      const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);
  ~SimpleCodeGenerator() override;

  void visitModel(boost::shared_ptr<Model> model) override;

private:
  boost::shared_ptr<morlin::gen::session::CodegenSession> _session;
};

} // namespace sdf
} // namespace morlin

#endif
