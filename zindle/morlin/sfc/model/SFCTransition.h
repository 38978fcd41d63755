#ifndef MORLIN_SFC_MODEL_SFCTRANSITION_H
#define MORLIN_SFC_MODEL_SFCTRANSITION_H

#include <functional>

#include "morlin/sfc/model/SFCItem.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace sfc {

/// A transition: its condition text and, once parsed, the condition. Every change of the text
/// empties the parsed condition, so that the next use parses it anew.
///
/// Parsing belongs to the condition language, which plugs in through setParseHook(); without a
/// hook every text is accepted as it is and no parsed condition exists. Global variables added,
/// removed or renamed, and type changes, all announced by the project, and a new diagram of the
/// step above (STEP_PROGRAM_ASSIGNED) make the transition parse again.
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

  /// The parsed condition, parsed through the hook on first use after a change; empty without a
  /// hook.
  ExpressionPtr getExpr();
  /// The hook every transition parses with (process-wide; an empty hook removes it).
  static void setParseHook(const ParseHook& hook);

private:
  SFCTransition(const ModelPtr& model);
  /// Sets the text and hears the project.
  void init(const util::XmlString& text);

  util::XmlString _exprStr;
  ExpressionPtr _expr;
};

} // namespace sfc
} // namespace morlin

#endif
