#ifndef MORLIN_SFC_MODEL_SFCPARALLEL_H
#define MORLIN_SFC_MODEL_SFCPARALLEL_H

#include "morlin/model/Program.h"
#include "morlin/sfc/model/SFCComplex.h"

namespace morlin {
namespace sfc {

/// A parallel branching: all branches run side by side. It is a lock node of its own, a child of
/// the chart's, so that the interpreter locks its branches as a whole and edits inside them wait.
class SFCParallel : public model::Program, public SFCComplex {
public:
  /// A parallel without branches, already a child lock node of the chart.
  static SFCParallelPtr create(const ModelPtr& model);
  /// The same for the reader; the element's branches are read by the chart reader. Defined with
  /// the chart's file form.
  static SFCParallelPtr create(const ModelPtr& model, XERCES_CPP_NAMESPACE::DOMElement* element,
                               const morlin::gen::session::SerializationIdSessionPtr& session);
  ~SFCParallel() override;

  /// "sfcitem_parallel", numbered on a clash.
  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override;
  /// Calls visitSFCParallel; throws gen::NoSFCVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;

private:
  explicit SFCParallel(const ModelPtr& model);
};

} // namespace sfc
} // namespace morlin

#endif
