#ifndef MORLIN_GEN_WEBPAGEIMPLEMENTATIONGENERATOR_H
#define MORLIN_GEN_WEBPAGEIMPLEMENTATIONGENERATOR_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "tessil/gen/c/CSourceFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}

/// Writes the body of the web-page source: a function `page` that assembles a fixed HTML page in a
/// 1024-byte buffer; the body is the same for every project.
class WebPageImplementationGenerator : public tessil::gen::c::CSourceFileGenerator, public ProjectVisitor {
public:
  WebPageImplementationGenerator(const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
                                 const boost::shared_ptr<session::CodegenSession>& session);
  WebPageImplementationGenerator(const boost::filesystem::path& baseDir,
                                 const boost::filesystem::path& subDir,
                                 const boost::filesystem::path& fileName,
                                 const boost::shared_ptr<session::CodegenSession>& session);
  ~WebPageImplementationGenerator() override;

  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

private:
  boost::shared_ptr<session::CodegenSession> _session;
};

} // namespace gen
} // namespace morlin

#endif
