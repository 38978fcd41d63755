#ifndef MORLIN_GEN_CODETEMPLATEGENERATOR_H
#define MORLIN_GEN_CODETEMPLATEGENERATOR_H

#include <boost/shared_ptr.hpp>

#include "morlin/model/GenericVisitor.h"
#include "tessil/gen/Generator.h"

namespace tessil {
namespace gen {
namespace c {
class CFile;
}
} // namespace gen
} // namespace tessil

namespace morlin {
namespace sdf {
class ActorTypeSpecialization;
}
namespace gen {
namespace session {
class CodegenSession;
}

/// Expands the code templates it visits into one C file, for one specialisation and the run's tool
/// chain, at the file's current indentation.
class CodeTemplateGenerator : public tessil::gen::Generator, public GenericVisitor {
public:
  CodeTemplateGenerator(tessil::gen::c::CFile& file,
                        const boost::shared_ptr<sdf::ActorTypeSpecialization>& specialization,
                        session::CodegenSession& session);
  ~CodeTemplateGenerator() override;

  void visitCodeTemplate(boost::shared_ptr<CodeTemplate> codeTemplate) override;

private:
  tessil::gen::c::CFile& _file;
  boost::shared_ptr<sdf::ActorTypeSpecialization> _specialization;
  session::CodegenSession& _session;
};

} // namespace gen
} // namespace morlin

#endif
