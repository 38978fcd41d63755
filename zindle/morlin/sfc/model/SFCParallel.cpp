/*
 * Joins a branching and a lock node in one object, so that items inside the branches find it as
 * their program when they climb their parents.
 */
#include "morlin/sfc/model/SFCParallel.h"

#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/sfc/gen/NoSFCVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "morlin/sfc/model/Model.h"

namespace morlin {
namespace sfc {

SFCParallelPtr SFCParallel::create(const ModelPtr& model) { return SFCParallelPtr(new SFCParallel(model)); }

// The Program base starts without a parent, and the body adds the chart. An enclosing parallel is
// not known at this point anyway, since an item gets its parent only when it is linked in.
SFCParallel::SFCParallel(const ModelPtr& model) : model::Program(nullptr, 1), SFCComplex(model) {
  // Also inside another parallel: the chart is its one parent program.
  addParentProgram(model.get());
}

SFCParallel::~SFCParallel() = default;

std::string SFCParallel::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addSFCItem(this, std::string("parallel"), true, true);
}

void SFCParallel::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SFCVisitor, gen::NoSFCVisitor>(generator).visitSFCParallel(
      boost::static_pointer_cast<SFCParallel>(getPtr()));
}

} // namespace sfc
} // namespace morlin
