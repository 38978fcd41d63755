#ifndef MORLIN_SFC_MODEL_SFCJUMP_H
#define MORLIN_SFC_MODEL_SFCJUMP_H

#include "morlin/sfc/model/SFCItem.h"
#include "tessil/XmlString.h"

namespace morlin {
namespace sfc {

/// A jump to a step of the chart, or nowhere (the chart ends there). It follows its destination:
/// a new name of the step is passed on as its own NAME_CHANGED, and when the step is removed the
/// jump falls back to the root step of its branch.
class SFCJump : public SFCItem, public observer::Observer {
public:
  /// A jump to the step (or nowhere).
  static SFCJumpPtr create(const ModelPtr& model, const SFCItemPtr& destination);
  /// The reader's jump: keeps the text of md:dest until resolveJumpDestination. Defined with the
  /// chart's file form.
  static SFCJumpPtr create(const ModelPtr& model, XERCES_CPP_NAMESPACE::DOMElement* element,
                           const morlin::gen::session::SerializationIdSessionPtr& session);
  ~SFCJump() override;

  /// "sfcitem_jump", numbered on a clash.
  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override;
  /// Calls visitSFCJump; throws gen::NoSFCVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  SFCItemPtr getJumpDestination() const { return _destination; }
  /// Under the lock: follows the new step (or none) and raises JUMP_DESTINATION_CHANGED.
  void setJumpDestination(const SFCItemPtr& destination);
  /// Looks the read destination id up in the session (Error line and no destination when it is
  /// unknown). Defined with the chart's file form.
  void resolveJumpDestination(const morlin::gen::session::SerializationIdSessionPtr& session);
  /// Whether the chart has a step of that name.
  bool isValidJumpDestination(const std::string& name) const;

  /// The destination id read from the file; empty for jumps made in the editor.
  const util::XmlString& getJumpDestinationId() const { return _destinationId; }

private:
  friend class Model;

  explicit SFCJump(const ModelPtr& model);

  SFCItemPtr _destination;
  util::XmlString _destinationId;
};

} // namespace sfc
} // namespace morlin

#endif
