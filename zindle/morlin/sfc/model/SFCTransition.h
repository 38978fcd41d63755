#ifndef MORLIN_SFC_MODEL_SFCTRANSITION_H
#define MORLIN_SFC_MODEL_SFCTRANSITION_H

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "morlin/sfc/model/SFCItem.h"
#include "morlin/sfc/model/SFCSimpleSet.h"
#include "tessil/XmlString.h"
#include "tyk/core/Message.h"

namespace morlin {
namespace gen {
namespace session {
class CodegenSession;
class InterfaceSession;
} // namespace session
} // namespace gen
} // namespace morlin

namespace morlin {
namespace sfc {

/// A transition: its condition text and, once parsed, the condition. Every change of the text
/// empties the parsed condition, so that the next use parses it anew.
///
/// A condition may name the output interface units of the diagrams of the steps before the
/// transition and the project's global variables (an interface name hides a global of the same
/// name). Global variables added, removed or renamed, and type changes, all announced by the
/// project, a new diagram of a step above (STEP_PROGRAM_ASSIGNED) and a content change of such a
/// diagram (through the step) make the transition parse again. A text that does not parse gives
/// no condition, which never holds.
///
/// The parsed condition is read on the execution thread and the editor's thread; its own mutex
/// guards it. A process-wide parse hook, when set, replaces the parser (a test seam).
class SFCTransition : public SFCItem, public observer::Observer {
public:
  typedef boost::shared_ptr<expr::model::BooleanExpression> ExpressionPtr;
  /// Turns the transition's text into its condition; may return empty.
  typedef std::function<ExpressionPtr(SFCTransition& transition)> ParseHook;

  /// A transition with the condition "false".
  static SFCTransitionPtr create(const ModelPtr& model);
  /// The reader's transition with the text of md:guard, unparsed. Defined with the chart's file
  /// form.
  static SFCTransitionPtr create(const ModelPtr& model, XERCES_CPP_NAMESPACE::DOMElement* element,
                                 const morlin::gen::session::SerializationIdSessionPtr& session);
  ~SFCTransition() override;

  /// "sfcitem_transition", numbered on a clash.
  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override;
  /// Calls visitSFCTransition; throws gen::NoSFCVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  const util::XmlString& getExprStr() const { return _exprStr; }
  /// Under the lock: stores the text, empties the parsed condition and raises GUARD_CHANGED,
  /// also for the same text.
  void setExprStr(const util::XmlString& text);
  /// Sets the text again to itself, so that it is parsed anew.
  void refresh();

  /// The parsed condition, parsed on first use after a change (also when that gave none); null
  /// when the text does not parse or there is no step before the transition. A text beyond the
  /// parser's bounds gives a Warning, once per change. With a code-generation session the names come
  /// from its tables. Two steps before the transition offering one name give null and an Error
  /// line, once per change; an interface name declared with two types throws
  /// InterfaceTypeMismatchException.
  ExpressionPtr getExpr(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session =
                            boost::shared_ptr<morlin::gen::session::CodegenSession>());
  /// Why the transition has no condition, as a sentence that ends with the column of the fault
  /// ("Unknown variable \"dst\" at column 1"), an ambiguous interface name, or no step before the
  /// transition; empty when the condition parses. Logs nothing and leaves the parsed condition as
  /// it is.
  std::string getExprError();
  /// The same as a message, to be shown in the chosen language.
  tyk::core::Message getExprErrorMessage();
  /// The same fault as one sentence that names the transition by the steps before it and its
  /// condition ("Transition after step \"Count\", condition \"dst >= 100\": Unknown variable
  /// \"dst\" at column 1."); empty when the condition parses.
  std::string getExprFault();
  /// The same as a message, to be shown in the chosen language.
  tyk::core::Message getExprFaultMessage();
  /// The hook every transition parses with instead of the parser (process-wide; an empty hook
  /// removes it).
  static void setParseHook(const ParseHook& hook);

  /// The steps whose diagrams' output interfaces the condition sees: the step before the
  /// transition (through any alternatives), or the last steps of the branches of a parallel
  /// before it.
  SFCSimpleSet getSFCSimples() const;
  /// The last steps of the sequences that begin at the items (a final parallel contributes the
  /// last steps of its branches; alternatives and jumps contribute nothing).
  static SFCSimpleSet findLastItems(const SFCItemPtr& start);
  static SFCSimpleSet findLastItems(const std::vector<SFCItemPtr>& starts);

private:
  SFCTransition(const ModelPtr& model);
  /// Sets the text and hears the project.
  void init(const util::XmlString& text);

  /// The names the condition may use: the output interfaces of the diagrams of the steps before
  /// the transition and the global variables (both from the code-generation session, when given).
  /// False, with the reason, when two steps offer one name.
  bool collectNames(const boost::shared_ptr<morlin::gen::session::CodegenSession>& session,
                    boost::shared_ptr<morlin::gen::session::InterfaceSession>& interfaces,
                    boost::shared_ptr<morlin::gen::session::InterfaceSession>& globals,
                    std::string* ambiguity);
  /// Parses the text with the names of the steps before the transition; null on any failure.
  ExpressionPtr parse(const util::XmlString& text,
                      const boost::shared_ptr<morlin::gen::session::CodegenSession>& session);

  util::XmlString _exprStr;
  ExpressionPtr _expr;
  /// Guards the text, the parsed condition and the logging flag.
  mutable std::recursive_mutex _exprMutex;
  /// An ambiguous name was reported since the text or the names last changed.
  bool _ambiguityReported = false;
  /// The parser saw the text (without a code-generation session) since it or the names last
  /// changed; a text that gave no condition is not parsed again until then.
  bool _parsed = false;
};

} // namespace sfc
} // namespace morlin

#endif
