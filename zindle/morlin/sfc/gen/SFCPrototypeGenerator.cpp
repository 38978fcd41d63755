/*
 * Writes the C prototypes of a chart by walking its items. visitModel emits the include and the
 * entry prototype, then visitSequence hands each item back to this generator through
 * acceptGenerator. Branchings lead through visitBranches into the same walk, so nested steps and
 * jumps are declared too. The names come from the session, so the definitions must be generated
 * with the same prefix and identifiers.
 */
#include "morlin/sfc/gen/SFCPrototypeGenerator.h"

#include "morlin/gen/session/CodegenSession.h"
#include "morlin/sfc/gen/SFCItemCallback.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/gen/c/CInclude.h"

namespace morlin {
namespace sfc {
namespace gen {

// Ends only at an item without a next link, so the sequence must not lead back into itself. An
// empty first item writes nothing.
void visitSequence(const boost::shared_ptr<SFCItem>& first, tessil::gen::Generator& generator) {
  for (SFCItemPtr item = first; item; item = item->getNext()) {
    item->acceptGenerator(generator);
  }
}

namespace {

// Each start item heads one branch, which is walked as a sequence of its own; nested branchings
// therefore use the call stack, one level per nesting.
void visitBranches(const SFCComplex& branching, tessil::gen::Generator& generator) {
  for (auto it = branching.getStartItemsBegin(); it != branching.getStartItemsEnd(); ++it) {
    visitSequence(SFCComplex::startItemFromIterator(it), generator);
  }
}

} // namespace

SFCPrototypeGenerator::SFCPrototypeGenerator(
    const boost::shared_ptr<tessil::gen::c::CHeaderFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CHeaderFileGenerator(file), _session(session) {}

SFCPrototypeGenerator::SFCPrototypeGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CHeaderFileGenerator(baseDir, subDir, fileName), _session(session) {}

SFCPrototypeGenerator::~SFCPrototypeGenerator() = default;

void SFCPrototypeGenerator::visitModel(boost::shared_ptr<Model> model) {
  tessil::gen::c::CHeaderFile& out = *headerFile();
  // The prototypes below use the callback type from this header, so the include has to be part of
  // the output.
  out.addInclude(tessil::gen::c::CInclude::create("qz/codegen.h", tessil::gen::c::CInclude::USER_INCLUDE));
  const std::string type = sfcItemCallbackTypeName;
  out << "/* Forward declarations */\n";
  // With prefix "ab_" the line reads "qz_sfc_itemCallback_t ab_sfc_step (qz_sfc_itemCallback_t
  // current);".
  out << type << " " << _session->prefix() << "sfc_step (" << type << " current);\n\n";
  visitSequence(model->getRootItem(), *this);
}

void SFCPrototypeGenerator::visitSFCSimple(boost::shared_ptr<SFCSimple> step) {
  tessil::gen::c::CHeaderFile& out = *headerFile();
  out << generateItemCallbackSignature(step, ITEM_CALLBACK_START, *_session) << ";\n";
  out << generateItemCallbackSignature(step, ITEM_CALLBACK_STEP, *_session) << ";\n";
  // Without a diagram no stop function is declared, so generated code may refer to one only under
  // this same condition.
  if (step->getSDFModel()) {
    out << generateItemCallbackSignature(step, ITEM_CALLBACK_STOP, *_session) << ";\n";
  }
  out << "\n";
}

// A transition has no function of its own: its condition goes into the step function of the step
// it follows.
void SFCPrototypeGenerator::visitSFCTransition(boost::shared_ptr<SFCTransition>) {}

void SFCPrototypeGenerator::visitSFCJump(boost::shared_ptr<SFCJump> jump) {
  *headerFile() << generateItemCallbackSignature(jump, ITEM_CALLBACK_START, *_session) << ";\n";
}

void SFCPrototypeGenerator::visitSFCParallel(boost::shared_ptr<SFCParallel> parallel) {
  visitBranches(*parallel, *this);
}

void SFCPrototypeGenerator::visitSFCAlternative(boost::shared_ptr<SFCAlternative> alternative) {
  visitBranches(*alternative, *this);
}

} // namespace gen
} // namespace sfc
} // namespace morlin
