/*
 * Turns one chart into a header and a source file, each written by a generator of its own that
 * shares this object's code generation session. The header comes first, because both the chart
 * model and the source then get an include that refers to it. Only the model visit does work here;
 * the file generators handle the chart's items.
 */
#include "morlin/sfc/gen/SFCGenerator.h"

#include "morlin/gen/GenerateFile.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sfc/gen/SFCImplementationGenerator.h"
#include "morlin/sfc/gen/SFCPrototypeGenerator.h"
#include "morlin/sfc/model/Model.h"
#include "tessil/Exception.h"
#include "tessil/gen/c/CHeaderFile.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/gen/c/CSourceFile.h"

namespace morlin {
namespace sfc {
namespace gen {

using tessil::gen::c::CInclude;

SFCGenerator::SFCGenerator(const boost::filesystem::path& baseDir,
                           const boost::shared_ptr<morlin::gen::session::CMakeSession>& cmakeSession,
                           const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : PathGenerator(baseDir), _cmakeSession(cmakeSession), _session(session) {}

SFCGenerator::~SFCGenerator() = default;

void SFCGenerator::visitModel(boost::shared_ptr<Model> model) {
  if (!model) {
    throw util::Exception("SFC code generation: no chart is given.");
  }
  // The session's prefix starts both file names: with the prefix "a_" they are "a_sfc.h" and
  // "a_sfc.c".
  const std::string& prefix = _session->prefix();
  const boost::shared_ptr<tessil::gen::c::CHeaderFile> header =
      tessil::gen::c::CHeaderFile::create(path(), "sfc", prefix + "sfc.h");
  SFCPrototypeGenerator prototypes(header, _session);
  morlin::generateHeaderFile(prototypes, _cmakeSession, *model, "");
  // The include goes to the model, not to the source, which gets its own below.
  model->addInclude(CInclude::create(header, CInclude::USER_INCLUDE));

  const boost::shared_ptr<tessil::gen::c::CSourceFile> source =
      tessil::gen::c::CSourceFile::create(path(), "sfc", prefix + "sfc.c");
  SFCImplementationGenerator implementation(source, _session);
  morlin::generateSourceFile(implementation, _cmakeSession, *model, "");
  source->addInclude(CInclude::create("qz/stdtypes.h", CInclude::USER_INCLUDE));
  source->addInclude(CInclude::create(header, CInclude::USER_INCLUDE));
}

// The item visits are empty because the implementation generator walks the chart itself, starting
// from the model's root item.
void SFCGenerator::visitSFCSimple(boost::shared_ptr<SFCSimple>) {}
void SFCGenerator::visitSFCTransition(boost::shared_ptr<SFCTransition>) {}
void SFCGenerator::visitSFCJump(boost::shared_ptr<SFCJump>) {}
void SFCGenerator::visitSFCParallel(boost::shared_ptr<SFCParallel>) {}
void SFCGenerator::visitSFCAlternative(boost::shared_ptr<SFCAlternative>) {}

} // namespace gen
} // namespace sfc
} // namespace morlin
