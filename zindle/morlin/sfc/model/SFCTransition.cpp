/*
 * Keeps a transition's condition text and turns it into a parsed condition when one is asked for.
 * setExprStr() stores the text and empties the cache; getExpr() fills it again through parse(),
 * which gets the usable names from collectNames(), which in turn finds the steps through
 * getSFCSimples(). Notifications from the project and from the steps come back through refresh(),
 * so a cached condition does not outlive the names it was parsed with. The error and fault
 * messages take the same path over the names but leave the cache alone. Where the chart's lock and
 * the expression mutex are both needed, the chart's lock is taken first.
 */
#include "morlin/sfc/model/SFCTransition.h"

#include <algorithm>
#include <mutex>

#include "morlin/expr/model/Parser.h"
#include "morlin/gen/InterfaceAllocGenerator.h"
#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/InterfaceSession.h"
#include "morlin/gen/session/InterfaceSessionContainer.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/InterfaceNotUniqueException.h"
#include "morlin/model/Program.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/gen/NoSFCVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tessil/Log.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sfc {

namespace {

/// The project roles after which a condition may name other things.
const observer::DataRole projectRoles[] = {observer::GLOBAL_VARIABLE_ADDED, observer::GLOBAL_VARIABLE_REMOVED,
                                           observer::GLOBAL_VARIABLE_RENAMED, observer::TYPE_CHANGED};

// Guards parseHook(). Being a function-local static it is built on first use, so a hook can be set
// while other statics are still being initialised.
std::mutex& hookMutex() {
  static std::mutex mutex;
  return mutex;
}

// Hands out a reference to the shared hook, so callers hold hookMutex() for as long as they use
// it; getExpr() copies the hook out and setParseHook() assigns it under that lock.
SFCTransition::ParseHook& parseHook() {
  static SFCTransition::ParseHook hook;
  return hook;
}

} // namespace

// The shared pointer owns the transition before init() runs, because init() raises a notification
// and hands `this` to the project as an observer.
SFCTransitionPtr SFCTransition::create(const ModelPtr& model) {
  SFCTransitionPtr transition(new SFCTransition(model));
  transition->init(util::XmlString("false"));
  return transition;
}

SFCTransition::SFCTransition(const ModelPtr& model) : SFCItem(model) {}

void SFCTransition::init(const util::XmlString& text) {
  setExprStr(text);
  // A chart may have no project; the transition then hears no project roles, and collectNames()
  // gives it no global variables.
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

// Source and value are ignored, since any of these roles can change what a name in the text means
// and the answer is the same: drop the parsed condition. A step is heard once collectNames() has
// registered with it, which happens before parse() can give a condition that rests on its diagram.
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
  {
    // The chart's lock comes before the expression mutex. Code that holds the mutex and then asks
    // for the chart's lock would reverse the order and could deadlock with this method.
    model::Program::ScopedLock lock;
    getSFCParentProgram()->getExclusiveLock(lock);
    std::lock_guard<std::recursive_mutex> guard(_exprMutex);
    _exprStr = text;
    _expr.reset();
    _parsed = false;
    // A new text, or the old one set again, may log its ambiguity once more.
    _ambiguityReported = false;
  }
  // Raised after the block has released both locks, so an observer may call getExpr() or take
  // locks of its own from its handler.
  notify(observer::GUARD_CHANGED, this, Variant());
}

// Copies the text and lets go of the mutex before calling setExprStr(), which takes the chart's
// lock first. Calling it with the mutex held would break that order.
void SFCTransition::refresh() {
  util::XmlString text;
  {
    std::lock_guard<std::recursive_mutex> guard(_exprMutex);
    text = _exprStr;
  }
  setExprStr(text);
}

SFCTransition::ExpressionPtr
SFCTransition::getExpr(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session) {
  // Held through the whole parse, so two threads do not parse the same text at once. The mutex is
  // recursive, so a hook may call back into this transition on the same thread.
  std::lock_guard<std::recursive_mutex> guard(_exprMutex);
  // A code-generation session brings names of its own: its parse is tried whatever the last one
  // gave.
  if (!_expr && (session || !_parsed)) {
    // The hook is copied under its lock and called outside it, so a hook may call setParseHook()
    // without blocking on itself. A hook does not set _parsed: when it gives an empty condition,
    // it is asked again at the next call.
    ParseHook hook;
    {
      std::lock_guard<std::mutex> lock(hookMutex());
      hook = parseHook();
    }
    _expr = hook ? hook(*this) : parse(_exprStr, session);
  }
  return _expr;
}

void SFCTransition::setParseHook(const ParseHook& hook) {
  std::lock_guard<std::mutex> lock(hookMutex());
  parseHook() = hook;
}

// With a session the names come from its tables; without one, a collector visits each step's
// diagram and gathers its outputs. A name offered by two steps is caught here and returned as
// text. A name declared with two types is not caught: getExprErrorMessage() turns it into a
// message, while getExpr() lets it through with _parsed still false, so the next call tries again.
bool SFCTransition::collectNames(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session,
                                 morlin::gen::session::InterfaceSessionPtr& interfaces,
                                 morlin::gen::session::InterfaceSessionPtr& globals, std::string* ambiguity) {
  using morlin::gen::session::InterfaceSession;

  // The output interfaces of the diagrams of the steps before the transition.
  interfaces = InterfaceSession::create();
  const SFCSimpleSet steps = getSFCSimples();
  for (auto it = steps.begin(); it != steps.end(); ++it) {
    const SFCSimplePtr& step = SFCSimpleSet::sfcSimpleFromIterator(it);
    // A set registration: registering again changes nothing.
    step->registerObserver(observer::STEP_PROGRAM_ASSIGNED, this);
    const SFCSimple::SDFModelPtr diagram = step->getSDFModel();
    if (session) {
      interfaces->addInterfaces(*session->outputInterfaces(diagram.get()), false);
    } else if (diagram) {
      morlin::gen::session::InterfaceSessionContainer outputs;
      morlin::gen::InterfaceAllocGenerator collector(morlin::gen::session::CodegenSessionPtr(), nullptr,
                                                     &outputs);
      collector.visitModel(diagram);
      try {
        interfaces->addInterfaces(*outputs[diagram.get()], true);
      } catch (const InterfaceNotUniqueException& e) {
        *ambiguity = e.what();
        return false;
      }
    }
  }

  // The global variables.
  if (session) {
    globals = session->globalVariables();
  } else {
    globals = InterfaceSession::create();
    if (const model::Project* project = getModel()->getProject()) {
      for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
        globals->addInterface(it->first, it->second, false);
      }
    }
  }
  return true;
}

SFCTransition::ExpressionPtr
SFCTransition::parse(const util::XmlString& text,
                     const boost::shared_ptr<morlin::gen::session::CodegenSession>& session) {
  const SFCItemPtr prev = getPrev();
  // No step can come before the transition when it is the first item, or when it starts a branch
  // of an alternative that is itself first. _parsed stays false here, so the condition is parsed
  // at the first use after the transition is linked behind a step, without a change of text.
  if (!prev || (dynamic_cast<const SFCAlternative*>(prev.get()) && !prev->getPrev())) {
    return ExpressionPtr();
  }

  morlin::gen::session::InterfaceSessionPtr interfaces;
  morlin::gen::session::InterfaceSessionPtr globals;
  std::string ambiguity;
  if (!collectNames(session, interfaces, globals, &ambiguity)) {
    // Reported once until the text or the names change; the condition stays without parse.
    if (!_ambiguityReported) {
      _ambiguityReported = true;
      tessil::Log::singleton() << tessil::Log::Error << ambiguity << '\n';
    }
    // _parsed is still false, so the names are collected again at the next call; only the log line
    // is held back by the flag.
    return ExpressionPtr();
  }

  // A text the parser refuses stays refused until it or the names change: it is not parsed again
  // at every evaluation, and its refusal is reported once.
  if (!session) {
    // Left unset for a session, whose names may differ: a text that fails with them is still tried
    // with the names of the diagrams.
    _parsed = true;
  }
  std::string refused;
  const ExpressionPtr parsed =
      expr::model::Parser::singleton().parseBooleanExpression(text, *globals, *interfaces, true, &refused);
  // A null condition by itself logs nothing; the warning depends on the parser having filled in a
  // refusal.
  if (!refused.empty()) {
    tessil::Log::singleton() << tessil::Log::Warning << refused << '\n';
  }
  return parsed;
}

std::string SFCTransition::getExprError() { return getExprErrorMessage().english(); }

tyk::core::Message SFCTransition::getExprErrorMessage() {
  std::lock_guard<std::recursive_mutex> guard(_exprMutex);
  const SFCItemPtr prev = getPrev();
  // The same test as in parse(). The two must change together, or the message would give another
  // reason than the one that left the condition empty.
  if (!prev || (dynamic_cast<const SFCAlternative*>(prev.get()) && !prev->getPrev())) {
    return TYK_MESSAGE("morlin::sfc::SFCTransition", "The transition has no step before it");
  }
  morlin::gen::session::InterfaceSessionPtr interfaces;
  morlin::gen::session::InterfaceSessionPtr globals;
  std::string ambiguity;
  try {
    if (!collectNames(boost::shared_ptr<morlin::gen::session::CodegenSession>(), interfaces, globals,
                      &ambiguity)) {
      return tyk::core::Message::verbatim(ambiguity);
    }
  } catch (const util::Exception& e) {
    // An interface name declared with two types.
    return tyk::core::Message::verbatim(e.what());
  }
  return expr::model::Parser::diagnosis(_exprStr, *globals, *interfaces);
}

std::string SFCTransition::getExprFault() { return getExprFaultMessage().english(); }

tyk::core::Message SFCTransition::getExprFaultMessage() {
  const tyk::core::Message why = getExprErrorMessage();
  if (why.empty()) {
    return why;
  }
  std::vector<std::string> names;
  const SFCSimpleSet steps = getSFCSimples();
  for (auto it = steps.begin(); it != steps.end(); ++it) {
    names.push_back(SFCSimpleSet::sfcSimpleFromIterator(it)->getName().toStdString());
  }
  // The set is ordered by identity: the names are told in the order of the alphabet.
  std::sort(names.begin(), names.end());
  // A condition too long to read in one line is told by its beginning.
  std::string text = getExprStr().toStdString();
  // A text of 60 characters is shown whole; one of 75 becomes its first 60 and "...".
  const std::size_t shown = 60;
  if (text.size() > shown) {
    text = text.substr(0, shown) + "...";
  }
  // The fault's own full stop or exclamation mark ends the sentence.
  const std::string english = why.english();
  // Judged by the English text. "Unknown variable \"dst\" at column 1" has no end mark, so the
  // template with a full stop is taken; a fault that ends in "!" gets the one without.
  const bool ended = !english.empty() && (english.back() == '.' || english.back() == '!');
  if (names.empty()) {
    return (ended ? TYK_MESSAGE("morlin::sfc::SFCTransition",
                                "Transition at the start of the chart, condition \"%1\": %2")
                  : TYK_MESSAGE("morlin::sfc::SFCTransition",
                                "Transition at the start of the chart, condition \"%1\": %2."))
        .arg(text)
        .arg(why);
  }
  return (ended ? TYK_MESSAGE_N("morlin::sfc::SFCTransition",
                                "Transition after step(s) %1, condition \"%2\": %3")
                : TYK_MESSAGE_N("morlin::sfc::SFCTransition",
                                "Transition after step(s) %1, condition \"%2\": %3."))
      .counting(static_cast<long long>(names.size()))
      .names(names)
      .arg(text)
      .arg(why);
}

// For a step A followed by an alternative, a transition that starts one of its branches goes from
// the alternative back to A and gives {A}. Behind a parallel the last steps of the branches are
// collected instead. With nothing before the transition the casts give null and the set is empty.
SFCSimpleSet SFCTransition::getSFCSimples() const {
  SFCItemPtr item = getPrev();
  // A transition that starts a branch of an alternative sees the step before the alternative.
  while (item && dynamic_cast<const SFCAlternative*>(item.get())) {
    item = item->getPrev();
  }
  if (const SFCParallel* parallel = dynamic_cast<const SFCParallel*>(item.get())) {
    return findLastItems(
        std::vector<SFCItemPtr>(parallel->getStartItemsBegin(), parallel->getStartItemsEnd()));
  }
  SFCSimpleSet steps;
  if (const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(item)) {
    steps.insert(step);
  }
  return steps;
}

SFCSimpleSet SFCTransition::findLastItems(const SFCItemPtr& start) {
  return findLastItems(std::vector<SFCItemPtr>{start});
}

// Walks with an explicit stack instead of recursion, so nested parallels do not deepen the call
// stack. For branches A, t, C and B the result is {C, B}: one last step from each.
SFCSimpleSet SFCTransition::findLastItems(const std::vector<SFCItemPtr>& starts) {
  SFCSimpleSet steps;
  // Sequences still to walk; a final parallel adds its branches. Each sequence is walked once, so
  // a broken chain cannot make the walk loop.
  std::vector<SFCItemPtr> pending(starts.rbegin(), starts.rend());
  std::set<const SFCItem*> seen;
  while (!pending.empty()) {
    SFCItemPtr item = pending.back();
    pending.pop_back();
    if (!item || !seen.insert(item.get()).second) {
      continue;
    }
    std::set<const SFCItem*> walked{item.get()};
    // Stops at the last item, or at the first one already met in this sequence when the chain
    // leads back into itself.
    while (item->getNext() && walked.insert(item->getNext().get()).second) {
      item = item->getNext();
    }
    if (const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(item)) {
      steps.insert(step);
    } else if (const SFCParallel* parallel = dynamic_cast<const SFCParallel*>(item.get())) {
      // Pushed from last to first, so the stack gives the branches back in their own order.
      for (auto it = parallel->getStartItemsEnd(); it != parallel->getStartItemsBegin();) {
        pending.push_back(*--it);
      }
    }
  }
  return steps;
}

} // namespace sfc
} // namespace morlin
