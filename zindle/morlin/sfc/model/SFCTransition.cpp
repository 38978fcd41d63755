#include "morlin/sfc/model/SFCTransition.h"

#include <mutex>

#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Program.h"
#include "morlin/model/Project.h"
#include "morlin/sfc/gen/NoSFCVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "morlin/sfc/model/Model.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sfc {

namespace {

/// The project roles after which a condition may name other things.
const observer::DataRole projectRoles[] = {observer::GLOBAL_VARIABLE_ADDED, observer::GLOBAL_VARIABLE_REMOVED,
                                           observer::GLOBAL_VARIABLE_RENAMED, observer::TYPE_CHANGED};

std::mutex& hookMutex() {
  static std::mutex mutex;
  return mutex;
}

SFCTransition::ParseHook& parseHook() {
  static SFCTransition::ParseHook hook;
  return hook;
}

} // namespace

SFCTransitionPtr SFCTransition::create(const ModelPtr& model) {
  SFCTransitionPtr transition(new SFCTransition(model));
  transition->init(util::XmlString("false"));
  return transition;
}

SFCTransition::SFCTransition(const ModelPtr& model) : SFCItem(model) {}

void SFCTransition::init(const util::XmlString& text) {
  setExprStr(text);
  if (model::Project* project = getModel()->getProject()) {
    for (const observer::DataRole role : projectRoles) {
      project->registerObserver(role, this);
    }
  }
}

SFCTransition::~SFCTransition() = default;

std::string SFCTransition::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addSFCItem(this, std::string("transition"), true, true);
}

void SFCTransition::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SFCVisitor, gen::NoSFCVisitor>(generator).visitSFCTransition(
      boost::static_pointer_cast<SFCTransition>(getPtr()));
}

void SFCTransition::on_notify(const observer::DataRole& role, const observer::Observable*, const Variant&) {
  switch (role) {
  case observer::GLOBAL_VARIABLE_ADDED:
  case observer::GLOBAL_VARIABLE_REMOVED:
  case observer::GLOBAL_VARIABLE_RENAMED:
  case observer::TYPE_CHANGED:
  case observer::STEP_PROGRAM_ASSIGNED:
    refresh();
    break;
  default:
    break;
  }
}

void SFCTransition::setExprStr(const util::XmlString& text) {
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  _exprStr = text;
  _expr.reset();
  notify(observer::GUARD_CHANGED, this, Variant());
}

void SFCTransition::refresh() { setExprStr(util::XmlString(_exprStr)); }

SFCTransition::ExpressionPtr SFCTransition::getExpr() {
  if (!_expr) {
    ParseHook hook;
    {
      std::lock_guard<std::mutex> lock(hookMutex());
      hook = parseHook();
    }
    if (hook) {
      _expr = hook(*this);
    }
  }
  return _expr;
}

void SFCTransition::setParseHook(const ParseHook& hook) {
  std::lock_guard<std::mutex> lock(hookMutex());
  parseHook() = hook;
}

} // namespace sfc
} // namespace morlin
