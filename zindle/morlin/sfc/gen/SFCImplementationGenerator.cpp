/*
 * Writes the chart as a C state machine in which a function returns the address of the function to
 * call next, or 0 at the end. The model visit writes the entry function that makes one such call,
 * then walks the items. A step's start and stop functions are written when the step is visited,
 * but its step function may have to wait for the transition that holds its condition. The step
 * visit and the transition visit therefore divide that work between them, and a change to the rule
 * in one needs the matching change in the other.
 */
#include "morlin/sfc/gen/SFCImplementationGenerator.h"

#include <cstdint>

#include "morlin/expr/gen/CGenerator.h"
#include "morlin/expr/model/BooleanExpression.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/gen/session/StateSession.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/gen/SFCItemCallback.h"
#include "morlin/sfc/gen/SFCPrototypeGenerator.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCParallel.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/gen/c/CInclude.h"
#include "tessil/gen/oindentstream.h"

namespace morlin {
namespace sfc {
namespace gen {

using tessil::gen::c::CInclude;

namespace {

// A cast of a null pointer gives null, so this test and the two below answer false for no item,
// and callers pass them missing neighbours unchecked.
bool isStep(const SFCItemPtr& item) { return boost::dynamic_pointer_cast<SFCSimple>(item) != nullptr; }
bool isBranching(const SFCItemPtr& item) { return boost::dynamic_pointer_cast<SFCComplex>(item) != nullptr; }
bool isTransition(const SFCItemPtr& item) {
  return boost::dynamic_pointer_cast<SFCTransition>(item) != nullptr;
}

/// The item the chart goes on with after the item: its successor, or at the end of a branch the
/// item after the branching (out of nested ones, and with `parallels` out of parallels too); none
/// at the end of the chart.
SFCItemPtr itemAfter(const SFCItem& item, bool parallels) {
  SFCItemPtr next = item.getNext();
  const SFCItem* owner = item.getParent();
  // The last step of an alternative that itself ends a branch of another alternative climbs twice
  // and yields the item after the outer one. Without `parallels` the climb stops at a parallel and
  // the result is null, by which the step visit recognises the end of a parallel branch.
  while (!next && owner &&
         (dynamic_cast<const SFCAlternative*>(owner) ||
          (parallels && dynamic_cast<const SFCParallel*>(owner)))) {
    next = owner->getNext();
    owner = owner->getParent();
  }
  return next;
}

/// The item that follows a transition: the next item that is no transition; at the end of a branch
/// the item after the branching; at the end of the chart none.
SFCItemPtr nextAfter(const SFCItemPtr& transition) {
  SFCItemPtr next = itemAfter(*transition, true);
  // The climb out of branches happens before this loop, not within it: for a branch of two
  // transitions and nothing else the result is null, and the caller has to look behind the
  // alternative.
  while (next && isTransition(next)) {
    next = next->getNext();
  }
  return next;
}

/// Whole microseconds of the time slice.
std::uint64_t deadlineMicroseconds(const util::XTime& slice) {
  // Nanoseconds below a whole microsecond are cut off: 2 s and 500,900 ns give 2,000,000 + 500 =
  // 2,000,500.
  const std::int64_t micros = slice.getSec() * 1000000 + slice.getNanoSec() / 1000;
  // A negative slice becomes 0, since the conversion to unsigned would turn it into an enormous
  // deadline.
  return micros < 0 ? 0 : static_cast<std::uint64_t>(micros);
}

// Rounds down to one unit for the comment in the generated code: 999 gives "999us", 1500 gives
// "1ms" and 2500000 gives "2s". The generated call gets the exact number.
std::string deadlineText(std::uint64_t d) {
  if (d <= 999) {
    return std::to_string(d) + "us";
  }
  if (d > 999999) {
    return std::to_string(d / 1000000) + "s";
  }
  return std::to_string(d / 1000) + "ms";
}

} // namespace

SFCImplementationGenerator::SFCImplementationGenerator(
    const boost::shared_ptr<tessil::gen::c::CSourceFile>& file,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(file), _session(session) {}

SFCImplementationGenerator::SFCImplementationGenerator(
    const boost::filesystem::path& baseDir, const boost::filesystem::path& subDir,
    const boost::filesystem::path& fileName,
    const boost::shared_ptr<morlin::gen::session::CodegenSession>& session)
    : CSourceFileGenerator(baseDir, subDir, fileName), _session(session) {}

SFCImplementationGenerator::~SFCImplementationGenerator() = default;

// Looks only along the chart's top level, not into branches, and returns null when no step stands
// there.
SFCSimplePtr SFCImplementationGenerator::getInitialState(const ModelPtr& model) {
  for (SFCItemPtr item = model->getRootItem(); item; item = item->getNext()) {
    if (const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(item)) {
      return step;
    }
  }
  return SFCSimplePtr();
}

void SFCImplementationGenerator::visitModel(boost::shared_ptr<Model> model) {
  if (!model) {
    throw util::Exception("SFC code generation: no chart is given.");
  }
  // Found before anything is written, so a chart without an initial step is logged and adds no
  // text to the source file.
  const SFCSimplePtr initial = getInitialState(model);
  if (!initial) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("morlin::sfc::Model", "Unable to determine initial SFC state!")
                             << '\n';
    return;
  }
  tessil::gen::c::CSourceFile& out = *sourceFile();
  morlin::gen::session::CodegenSession& session = *_session;
  const std::string& prefix = session.prefix();
  const std::string type = sfcItemCallbackTypeName;
  out.addInclude(CInclude::create("sdf/" + prefix + "global.h", CInclude::USER_INCLUDE));
  out << "/* Execute one step of the SFC */\n";
  out << type << " " << prefix << "sfc_step (" << type << " current) {\n" << util::indent;
  out << "/* When the program starts, set the next\n";
  out << " * function to call to the init state.\n";
  out << " */\n";
  // A finished chart returns 0, so passing that result back in starts the chart again at its
  // initial step.
  out << "if (!current) {\n" << util::indent;
  out << "current = " << generateItemCallbackPointer(initial, ITEM_CALLBACK_START, session) << ";\n";
  out << util::rev_indent << "}\n\n";
  // A C function type cannot name itself as its own return type, hence the cast of what the
  // callback returns.
  out << "return (" << type << ")current();\n";
  out << util::rev_indent << "}\n\n";
  visitSequence(model->getRootItem(), *this);
}

void SFCImplementationGenerator::visitSFCSimple(boost::shared_ptr<SFCSimple> step) {
  tessil::gen::c::CSourceFile& out = *sourceFile();
  morlin::gen::session::CodegenSession& session = *_session;
  const std::string& prefix = session.prefix();
  const SFCSimple::SDFModelPtr program = step->getSDFModel();
  std::string pid;
  std::uint32_t state = 0;
  // Both values stay unset for a step without a program, and the code below uses them only under
  // the same test.
  if (program) {
    pid = program->getIdentifier(session.serializationIDs());
    state = session.stateSession()->getSubprogramSession(step->getModel()->getPtr())->getStateId(step);
  }
  out << generateItemCallbackSignature(step, ITEM_CALLBACK_START, session) << " {\n" << util::indent;
  if (program) {
    if (session.isDebugMode()) {
      out.addInclude(CInclude::create("qz/remote/debug.h", CInclude::USER_INCLUDE));
      out << "qz_debug_enterState(" << state << ");\n\n";
    }
    const std::uint64_t d = deadlineMicroseconds(step->getTimeSlice());
    out << "/* Call the SDF's initialization procedure (deadline " << deadlineText(d) << ") */\n";
    out << prefix << "start_" << pid << "(" << d << ");\n\n";
  } else {
    out << "/* No subprogram assigned */\n\n";
  }
  out << "/* Directly call the step() function */\n";
  // The start function runs straight into the step function, so the call that enters a step also
  // executes its first cycle. The returned value is already the step function's choice of what
  // comes next.
  out << "return " << generateItemCallbackReference(step, ITEM_CALLBACK_STEP, session) << "();\n";
  out << util::rev_indent << "}\n\n";
  // A stop function exists only for a step with a program. The places that write a call to it test
  // for the program as well; without that the generated code would call an undefined function.
  if (program) {
    out << generateItemCallbackSignature(step, ITEM_CALLBACK_STOP, session) << " {\n" << util::indent;
    out << "/* Call the SDF's finalization procedure */\n";
    out << prefix << "stop_" << pid << "();\n";
    if (session.isDebugMode()) {
      out << "\nqz_debug_leaveState(/*" << state << "*/);\n";
    }
    out << util::rev_indent << "}\n\n";
    out.addInclude(CInclude::create("sdf/" + sdf::gen::fileNameFor(pid) + "/" + prefix + "sdf.h",
                                    CInclude::USER_INCLUDE));
  }

  // A step that a transition follows gets its step function where the transition is visited (or,
  // before an alternative, at the first branch's condition). Any other step runs once and the
  // chart goes on as the chart interpreter goes on: out of ended alternative branches.
  const SFCItemPtr next = itemAfter(*step, false);
  // Without a direct successor, any item found lies beyond the enclosing branching, and a
  // transition there does not write this step's function when it is visited. At the end of the
  // chart nothing is found and the flag has no effect.
  const bool leftBranch = !step->getNext();
  // Entered only when nothing was found: a parallel among the owners then means that the step ends
  // a parallel branch, and its step function is left out with an error in the log.
  for (const SFCItem* owner = step->getParent(); !next && owner; owner = owner->getParent()) {
    if (dynamic_cast<const SFCParallel*>(owner)) {
      tessil::Log::singleton() << tessil::Log::Error
                               << "Code generation for SFCParallel items is currently not supported" << '\n';
      return;
    }
  }
  // In a chart of step A, a transition and step B, A returns here and the transition writes A's
  // step function; B, with nothing after it, goes on to the last line and gets a function that
  // returns 0.
  if (isBranching(next) || (isTransition(next) && !leftBranch)) {
    return;
  }
  if (const SFCTransitionPtr transition = boost::dynamic_pointer_cast<SFCTransition>(next)) {
    // The transition after an alternative writes nothing itself; each branch's last step
    // evaluates it.
    writeConditionalStep(step, transition, SFCAlternativePtr());
    return;
  }
  writeStepOnce(step, next);
}

// The caller supplies the message for a condition that yields no expression, because only the
// caller knows which step or branch it belongs to.
std::string SFCImplementationGenerator::conditionText(const SFCTransitionPtr& transition,
                                                      const std::string& failure) {
  const auto expression = transition->getExpr(_session);
  if (!expression) {
    throw util::Exception(failure);
  }
  morlin::expr::gen::CGenerator generator(_session);
  expression->acceptGenerator(generator);
  return generator.generatedText();
}

void SFCImplementationGenerator::visitSFCTransition(boost::shared_ptr<SFCTransition> transition) {
  SFCItemPtr prev = transition->getPrev();
  // Goes back past jumps and other transitions to the step or branching that the condition belongs
  // to.
  while (prev && !isStep(prev) && !isBranching(prev)) {
    prev = prev->getPrev();
  }
  SFCAlternativePtr alternative = boost::dynamic_pointer_cast<SFCAlternative>(prev);
  if (!isStep(prev) && !alternative) {
    tessil::Log::singleton() << tessil::Log::Error
                             << "Code generation for SFCParallel items is currently not supported" << '\n';
    return;
  }
  if (alternative) {
    // All conditions of an alternative go into one if-else chain, so only the transition that
    // starts the first branch goes on; one that starts a later branch, or follows the alternative,
    // writes nothing.
    if (alternative->getNumBranches() > 0 && alternative->getStartItem(0) != transition) {
      return;
    }
    prev = alternative->getPrev();
    if (boost::dynamic_pointer_cast<SFCAlternative>(prev)) {
      throw util::Exception("Two alternative branches in succession are not yet supported!");
    }
    if (boost::dynamic_pointer_cast<SFCParallel>(prev)) {
      throw util::Exception("Parallel branches after alternative branches are not yet supported!");
    }
  }
  // One test covers both failures, as the cast gives null for a missing item and for one that is
  // no step, such as a transition right before the alternative. The message tells them apart.
  const SFCSimplePtr step = boost::dynamic_pointer_cast<SFCSimple>(prev);
  if (!step) {
    throw util::Exception(
        prev ? "Internal error in SFC structure: the alternative branches follow no step!"
             : "Internal error in SFC structure: the alternative branches are the first item "
               "of the chart!");
  }
  writeConditionalStep(step, transition, alternative);
}

// Leaves the function's body open and indented; the caller has to write the return, take the
// indent back and close the brace.
void SFCImplementationGenerator::writeStepHead(const SFCSimplePtr& step) {
  morlin::gen::session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  const SFCSimple::SDFModelPtr program = step->getSDFModel();
  out << generateItemCallbackSignature(step, ITEM_CALLBACK_STEP, session) << " {\n" << util::indent;
  if (program) {
    out << "/* Call the SDF's step procedure */\n";
    out << session.prefix() << "step_" << program->getIdentifier(session.serializationIDs()) << "();\n\n";
  } else {
    out << "/* None or empty subprogram, hence no step procedure to be called */\n\n";
  }
}

void SFCImplementationGenerator::writeStepOnce(const SFCSimplePtr& step, const SFCItemPtr& next) {
  morlin::gen::session::CodegenSession& session = *_session;
  tessil::gen::c::CSourceFile& out = *sourceFile();
  writeStepHead(step);
  // The step is left after this single run, so its program is stopped before the function returns.
  if (step->getSDFModel()) {
    out << generateItemCallbackReference(step, ITEM_CALLBACK_STOP, session) << "();\n";
  }
  if (next) {
    out << "/* No condition follows: return the address of the next item's start() function */\n";
    // The start function is returned, not called, so it runs on the next call of the chart's entry
    // function.
    out << "return " << generateItemCallbackPointer(next, ITEM_CALLBACK_START, session) << ";\n";
  } else {
    out << "/* Nothing follows the step: the chart ends */\n";
    out << "return 0;\n";
  }
  out << util::rev_indent << "}\n\n";
}

void SFCImplementationGenerator::writeConditionalStep(const SFCSimplePtr& step,
                                                      const SFCTransitionPtr& transition,
                                                      const SFCAlternativePtr& alternative) {
  morlin::gen::session::CodegenSession& session = *_session;
  const std::string name = step->getName().toStdString();
  const SFCSimple::SDFModelPtr program = step->getSDFModel();
  const std::string programName = program ? program->getName().toStdString() : std::string("(unknown)");

  tessil::gen::c::CSourceFile& out = *sourceFile();
  // Writes the way out of the step: the program is stopped only in the branch whose condition
  // holds, and before the return, as nothing after the return would run.
  const auto writeBranch = [&](const SFCItemPtr& next) {
    out << "/* Return the address of the next item's start() function */\n";
    if (program) {
      out << generateItemCallbackReference(step, ITEM_CALLBACK_STOP, session) << "();\n";
    }
    out << "return " << generateItemCallbackPointer(next, ITEM_CALLBACK_START, session) << ";\n";
  };

  // Built before the function's head is written, so that a first condition without an expression
  // throws with no half-written function in the file.
  const std::string first = conditionText(
      transition, alternative
                      ? "Unable to parse Boolean expression of condition for alternative branch #1 after "
                        "SFC item \"" +
                            name + "\"!"
                      : "Unable to parse Boolean expression of transition after SFC item \"" + name + "\"!");
  writeStepHead(step);
  SFCItemPtr next = nextAfter(transition);
  // Covers a first branch that consists of several transitions only: the search ended inside the
  // branch, and the chart goes on behind the alternative.
  if (!next && alternative) {
    next = alternative->getNext();
  }
  out << "if (" << first << ") {\n" << util::indent;
  writeBranch(next);
  out << util::rev_indent;
  if (alternative) {
    // Branch 1 is the `if` above, so counting starts at 2, while start items count from 0: branch
    // #2 is start item 1. The order decides between conditions that hold together: if those of #1
    // and #2 are both true, #1 is taken.
    for (unsigned k = 2; k <= alternative->getNumBranches(); ++k) {
      const SFCTransitionPtr condition =
          boost::dynamic_pointer_cast<SFCTransition>(alternative->getStartItem(k - 1));
      if (!condition) {
        throw util::Exception(
            "Internal error in SFC structure: expected condition as first element in branch #" +
            std::to_string(k) + " after SDF model \"" + programName + "\"!");
      }
      const std::string text = conditionText(
          condition, "Unable to parse Boolean expression of condition for alternative branch #" +
                         std::to_string(k) + " after SDF model \"" + programName + "\"!");
      // This search stays inside the branch, so a branch with nothing but conditions ends at null
      // and takes the item after the alternative.
      SFCItemPtr branchNext = condition->getNext();
      while (branchNext && isTransition(branchNext)) {
        branchNext = branchNext->getNext();
      }
      if (!branchNext) {
        branchNext = alternative->getNext();
      }
      out << "} else if (" << text << ") {\n" << util::indent;
      writeBranch(branchNext);
      out << util::rev_indent;
    }
  }
  // No condition holds: the step returns its own step function without stopping the program, so
  // the next call runs another cycle without a new start.
  out << "} else {\n" << util::indent;
  out << "/* Return the address of the step() function */\n";
  out << "return " << generateItemCallbackPointer(step, ITEM_CALLBACK_STEP, session) << ";\n";
  out << util::rev_indent << "}\n";
  // Takes back the indent that writeStepHead opened and closes the function itself.
  out << util::rev_indent << "}\n\n";
}

// A jump gets a start function only. With a destination it calls that item's start function at
// once instead of returning its address, so the jump uses up no call of the chart's entry
// function.
void SFCImplementationGenerator::visitSFCJump(boost::shared_ptr<SFCJump> jump) {
  tessil::gen::c::CSourceFile& out = *sourceFile();
  out << generateItemCallbackSignature(jump, ITEM_CALLBACK_START, *_session) << " {\n" << util::indent;
  const SFCItemPtr destination = jump->getJumpDestination();
  if (!destination) {
    out << "/* Terminate the application */\n";
    out << "return 0;\n";
  } else {
    out << "/* Directly call the jump target's SDF start() procedure */\n";
    out << "return " << generateItemCallbackReference(destination, ITEM_CALLBACK_START, *_session) << "();\n";
  }
  out << util::rev_indent << "}\n";
}

// Writes no function for the parallel itself, only those of the items in its branches, one branch
// after the other.
void SFCImplementationGenerator::visitSFCParallel(boost::shared_ptr<SFCParallel> parallel) {
  for (auto it = parallel->getStartItemsBegin(); it != parallel->getStartItemsEnd(); ++it) {
    visitSequence(SFCComplex::startItemFromIterator(it), *this);
  }
}

// The alternative has no function of its own, because its conditions belong to the step function
// of the step before it. Visiting the first branch's opening transition writes that function; the
// remaining visits supply the functions of the items in the branches.
void SFCImplementationGenerator::visitSFCAlternative(boost::shared_ptr<SFCAlternative> alternative) {
  for (auto it = alternative->getStartItemsBegin(); it != alternative->getStartItemsEnd(); ++it) {
    visitSequence(SFCComplex::startItemFromIterator(it), *this);
  }
}

} // namespace gen
} // namespace sfc
} // namespace morlin
