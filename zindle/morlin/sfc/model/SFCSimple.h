#ifndef MORLIN_SFC_MODEL_SFCSIMPLE_H
#define MORLIN_SFC_MODEL_SFCSIMPLE_H

#include "morlin/model/ProgramRef.h"
#include "morlin/sfc/model/SFCItem.h"
#include "tessil/XmlString.h"
#include "tessil/thread/XTime.h"
#include "tyk/core/List.h"

namespace morlin {
namespace sfc {

/// A step: runs its diagram (or nothing) with its own time slice while it is active. As a
/// program reference its parent program is the chart and its program the diagram.
///
/// A step hears its diagram's NAME_CHANGED (raising STEP_PROGRAM_CHANGED) and PROGRAM_CHANGED
/// (re-parsing the conditions of the transitions below it), and the chart's ITEM_INSERTED and
/// ITEM_REMOVED about itself.
class SFCSimple : private observer::Observer, public SFCItem, public model::ProgramRef {
public:
  typedef boost::shared_ptr<sdf::Model> SDFModelPtr;

  /// The longest time slice a step may have, in seconds (one day); a project file with a longer
  /// one is refused. Deadlines hold at the latest representable time rather than overflow, so a
  /// longer slice set by other means still waits, without end.
  static constexpr std::int64_t maxTimeSliceSeconds = 86400;

  /// A step without diagram named "Step" and the chart's step count, made unique.
  static SFCSimplePtr create(const ModelPtr& model, const util::XTime& timeSlice);
  /// The reader's step: diagram from md:sdfModel, name as read, slice from md:timeslice or the
  /// default. Defined with the chart's file form.
  static SFCSimplePtr create(const ModelPtr& model, XERCES_CPP_NAMESPACE::DOMElement* element,
                             const morlin::gen::session::SerializationIdSessionPtr& session,
                             const util::XTime& defaultTimeSlice);
  ~SFCSimple() override;

  /// "sfcitem_simple_" and the escaped, lower-cased name, numbered on a clash.
  std::string getIdentifier(morlin::gen::session::SerializationIdSession& session) override;
  /// Calls visitSFCSimple; throws gen::NoSFCVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  void on_notify(const observer::DataRole& role, const observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  const util::XmlString& getName() const { return _name; }
  /// Under the lock, the chart's unique name for `name` (the step's own name counts as taken);
  /// raises NAME_CHANGED with it.
  void setName(const util::XmlString& name);

  /// Empty when the step runs no diagram.
  SDFModelPtr getSDFModel() const;
  /// Moves the step's bookkeeping from the old diagram to the new one (either may be empty) and
  /// raises STEP_PROGRAM_ASSIGNED with the new one. Takes no lock.
  void setSDFModel(const SDFModelPtr& model);
  /// The diagram's name, or empty.
  util::XmlString getSDFName() const;

  const util::XTime& getTimeSlice() const { return _timeSlice; }
  /// A plain store, without lock or notification.
  void setTimeSlice(const util::XTime& timeSlice) { _timeSlice = timeSlice; }

  /// The transitions that can end this step: the transition behind it, or the transitions of the
  /// alternative behind it; behind the end of a branch, those behind the branching. Empty for any
  /// other shape.
  tyk::core::List<SFCTransitionPtr> getTransitionsBelow() const;

private:
  friend class Model;

  /// A step with these values; init() makes it hear its diagram and the chart.
  SFCSimple(const ModelPtr& model, const util::XmlString& name, const SDFModelPtr& sdfModel,
            const util::XTime& timeSlice);
  void init();
  void observeDiagram(const SDFModelPtr& model);
  void ignoreDiagram(const SDFModelPtr& model);
  /// Re-parses the conditions below; logs an Error when there are none.
  void refreshTransitionsBelow();

  util::XmlString _name;
  util::XTime _timeSlice;
  /// The diagram the step holds a parent entry on for the chart (null when none).
  sdf::Model* _attachedTo;
};

} // namespace sfc
} // namespace morlin

#endif
