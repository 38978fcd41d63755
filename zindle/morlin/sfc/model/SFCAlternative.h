#ifndef MORLIN_SFC_MODEL_SFCALTERNATIVE_H
#define MORLIN_SFC_MODEL_SFCALTERNATIVE_H

#include "morlin/sfc/model/SFCComplex.h"
#include "tyk/core/List.h"

namespace morlin {
namespace sfc {

/// An alternative branching: the first branch whose opening transition holds is taken.
class SFCAlternative : public SFCComplex {
public:
  /// An alternative without branches.
  static SFCAlternativePtr create(const ModelPtr& model);
  /// The same for the reader; the element's branches are read by the chart reader. Defined with
  /// the chart's file form.
  static SFCAlternativePtr create(const ModelPtr& model, XERCES_CPP_NAMESPACE::DOMElement* element,
                                  const morlin::gen::session::SerializationIdSessionPtr& session);
  ~SFCAlternative() override;

  /// "sfcitem_alternative", numbered on a clash.
  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override;
  /// Calls visitSFCAlternative; throws gen::NoSFCVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;

  /// The transitions that decide between the branches, in branch order: a branch's first item
  /// when it is a transition, the transitions of a nested alternative that starts it, nothing
  /// for other first items.
  tyk::core::List<SFCTransitionPtr> getTransitions() const;

private:
  explicit SFCAlternative(const ModelPtr& model);
};

} // namespace sfc
} // namespace morlin

#endif
