#ifndef MORLIN_GEN_WEBPAGEPROTOTYPEGENERATOR_H
#define MORLIN_GEN_WEBPAGEPROTOTYPEGENERATOR_H

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/gen/ProjectVisitor.h"
#include "tessil/gen/c/CHeaderFileGenerator.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
}

/// Writes the body of the web-page header: the WLAN settings of the project's first "Zindle Mini"
/// board device as preprocessor definitions (defaults without one). The header holds the WLAN key.
class WebPagePrototypeGenerator : public tessil::gen::c::CHeaderFileGenerator, public ProjectVisitor {
public:
  WebPagePrototypeGenerator(const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
                            const boost::shared_ptr<session::CodegenSession>& session);
  WebPagePrototypeGenerator(const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
                            const boost::filesystem::path& fileName,
                            const boost::shared_ptr<session::CodegenSession>& session);
  ~WebPagePrototypeGenerator() override;

  /// Throws util::Exception when a WLAN text holds a line break or a NUL character (it would end
  /// the definition and turn the rest into code); the message never holds the text itself.
  void visitProject(boost::shared_ptr<model::Project> project) override;
  void visitProjectSettings(boost::shared_ptr<model::ProjectSettings> settings) override;

private:
  boost::shared_ptr<session::CodegenSession> _session;
};

} // namespace gen
} // namespace morlin

#endif
