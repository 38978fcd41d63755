/*
 * Keeps a jump tied to its destination step through notifications. The constructor subscribes to
 * removals on the chart, and setJumpDestination moves the rename subscription from the old step to
 * the new one. on_notify then either redirects the jump or passes the new name on. The jump owns a
 * reference to its destination, so a removed step stays alive at least until the jump lets go of
 * it.
 */
#include "morlin/sfc/model/SFCJump.h"

#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Program.h"
#include "morlin/sfc/gen/NoSFCVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sfc {

SFCJumpPtr SFCJump::create(const ModelPtr& model, const SFCItemPtr& destination) {
  SFCJumpPtr jump(new SFCJump(model));
  jump->setJumpDestination(destination);
  return jump;
}

SFCJump::SFCJump(const ModelPtr& model) : SFCItem(model) {
  model->registerObserver(observer::ITEM_REMOVED, this);
}

SFCJump::~SFCJump() = default;

std::string SFCJump::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addSFCItem(this, std::string("jump"), true, true);
}

void SFCJump::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SFCVisitor, gen::NoSFCVisitor>(generator).visitSFCJump(
      boost::static_pointer_cast<SFCJump>(getPtr()));
}

void SFCJump::on_notify(const observer::DataRole& role, const observer::Observable* source,
                        const Variant& value) {
  switch (role) {
  case observer::ITEM_REMOVED:
    if (source == static_cast<const observer::Observable*>(getModel()) && _destination &&
        value.get<SFCItemPtr>() == _destination) {
      // In a parallel branch without a step before the jump, getRootStep returns nothing and the
      // jump then leads nowhere.
      setJumpDestination(getRootStep());
    }
    break;
  case observer::NAME_CHANGED:
    if (_destination && source == static_cast<const observer::Observable*>(_destination.get())) {
      notify(observer::NAME_CHANGED, this, value);
    }
    break;
  default:
    break;
  }
}

void SFCJump::setJumpDestination(const SFCItemPtr& destination) {
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  if (_destination) {
    // Must come before the pointer is overwritten, as the jump remembers its old step nowhere
    // else.
    _destination->deregisterObserver(observer::NAME_CHANGED, this);
  }
  _destination = destination;
  if (_destination) {
    _destination->registerObserver(observer::NAME_CHANGED, this);
  }
  // Raised on every call, also when the destination is the same as before or empty.
  notify(observer::JUMP_DESTINATION_CHANGED, this, Variant(_destination));
}

bool SFCJump::isValidJumpDestination(const std::string& name) const {
  return bool(getModel()->findSFCSimple(name));
}

} // namespace sfc
} // namespace morlin
