#ifndef MORLIN_SFC_MODEL_MODEL_H
#define MORLIN_SFC_MODEL_MODEL_H

#include <set>
#include <string>
#include <vector>

#include "morlin/model/Program.h"
#include "morlin/model/Protection.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sfc/model/SFCPointers.h"
#include "tessil/SharedForThisEnabled.h"
#include "tessil/XmlString.h"
#include "tessil/gen/c/CGeneratable.h"
#include "tessil/thread/XTime.h"
#include "tyk/core/Message.h"

namespace morlin {
namespace model {
class Project;
}
namespace sfc {

/// The sequence chart of a project: its items (steps, transitions, jumps, branchings), a program
/// lock node that edits and the chart interpreter share, and the observable that announces
/// structural edits (ITEM_INSERTED, ITEM_REMOVED, ROOT_ITEM_CHANGED, PROTECTION_CHANGED).
///
/// Every edit runs on the project's thread under the chart's exclusive lock (or that of the
/// innermost parallel, whose parent program the chart is). A step that runs a diagram and belongs
/// to the chart makes the chart one parent program of that diagram (one entry per step, however
/// often it is linked in) and is recorded in the project under the diagram; removing the step, or
/// giving it another diagram, takes both back.
///
/// Items are linked by strong next links and weak previous links; when the chart goes it unlinks
/// the items it still reaches, so that jumps back to earlier steps leave no reference cycle, and
/// lets go of every diagram it is a parent program of. Items must not be edited once their chart
/// is gone.
class Model : public model::Program,
              public observer::Observable,
              public util::SharedForThisEnabled<Model>,
              public tessil::gen::c::CGeneratable {
public:
  /// A new empty chart of the project: no root item, protection 0. The caller adds it to the
  /// project (Project::addSFCModel).
  static ModelPtr create(model::Project* project);
  /// Reads a chart from its md:sfc element; steps without a time slice get `defaultTimeSlice`.
  /// Defined with the chart's file form.
  static ModelPtr create(model::Project* project, XERCES_CPP_NAMESPACE::DOMElement* element,
                         const morlin::gen::session::SerializationIdSessionPtr& session,
                         const util::XTime& defaultTimeSlice);
  ~Model() override;

  /// Calls visitModel of an SFC visitor; throws gen::NoSFCVisitor for any other generator.
  void acceptGenerator(tessil::gen::Generator& generator) override;
  /// "sfcmodel_" and the session's number for charts.
  virtual std::string getIdentifier(morlin::gen::session::SerializationIdSession& session);

  model::Project* getProject() const { return _project; }

  // Structure.
  SFCItemPtr getRootItem() const { return _rootItem; }
  /// Makes the item the first of the top-level sequence and raises ROOT_ITEM_CHANGED (source the
  /// item). Links nothing: the caller links it to the rest.
  void setRootItem(const SFCItemPtr& item);
  /// The first step of the top-level sequence; empty when there is none.
  SFCSimplePtr getInitialState() const;
  /// The first step, depth first (branches before the items behind their branching), with
  /// exactly that name; empty when none.
  SFCSimplePtr findSFCSimple(const std::string& name) const;
  /// The first step running that program, in the same order; empty when none.
  SFCSimplePtr findSFCSimple(const model::ProgramPtr& program) const;
  /// The steps reachable from the initial step.
  unsigned numSFCSimples() const;
  /// The wanted name when no step bears it, else the name with a number appended.
  util::XmlString generateUniqueSimpleName(const util::XmlString& name) const;
  util::XmlString generateUniqueSimpleName(const std::string& name) const;

  /// Takes the item out of its sequence and repairs the sequence around it; raises
  /// ITEM_REMOVED, or BRANCH_REMOVED on the branching when the item was the only one of its
  /// branch. Jumps to a removed step fall back to the root step of their branch. Nothing for an
  /// empty pointer or the chart's root item (which stays the first item).
  void removeItem(const SFCItemPtr& item);
  /// Raises ITEM_INSERTED with the item.
  void itemInserted(const SFCItemPtr& item);
  /// Step bookkeeping for that one item (nothing unless it is a step running a diagram): the
  /// project record and the chart's parent entry on the diagram. Entries are made only here and
  /// by the step's own reactions, never with addParentProgram directly, so that each step holds
  /// at most one.
  void addSFCSimpleToProject(const SFCItemPtr& item);
  /// Appends the steps from `item` on, depth first; with `followSequence` false only the item
  /// itself (and its branches, when it is a branching). Walks without recursion.
  static void getSFCSimplesRec(const SFCItemPtr& item, std::vector<SFCSimplePtr>& steps, bool followSequence);

  /// One sentence for each transition, reachable from the root item, whose condition cannot be
  /// evaluated: the steps before it, its condition and why ("Transition after step \"Count\",
  /// condition \"dst >= 100\": Unknown variable \"dst\" at column 1."). Empty when every condition
  /// parses; a run of the chart needs that.
  std::vector<std::string> conditionFaults() const;
  /// The same as messages, to be shown in the chosen language.
  std::vector<tyk::core::Message> conditionFaultMessages() const;

  // Protection: stored, written and reported, not interpreted.
  /// Stores it under the exclusive lock and raises PROTECTION_CHANGED, also for an unchanged value.
  void setProtection(Protection_t protection);
  Protection_t protection() const { return _protection; }

  // Steps of the reader (defined with the chart's file form).
  void parseSFCSequences(SFCComplex* parent, XERCES_CPP_NAMESPACE::DOMElement* sequence,
                         const morlin::gen::session::SerializationIdSessionPtr& session,
                         const util::XTime& defaultTimeSlice);
  void fixComplexItemsRec(const SFCItemPtr& item);
  void resolveJumpDestinations(const SFCItemPtr& item,
                               const morlin::gen::session::SerializationIdSessionPtr& session);

private:
  friend class SFCSimple;

  explicit Model(model::Project* project);

  /// The chart becomes one parent program of the step's diagram (once per step) and the step
  /// hears the diagram's changes.
  void attachStep(SFCSimple* step);
  /// Takes both back, if the step holds them.
  void detachStep(SFCSimple* step);
  /// Points every jump of the chart whose destination is among the steps to its root step.
  void retargetJumps(const std::vector<SFCSimplePtr>& removed);
  /// Removes the project records and parent entries of removed steps.
  void forgetSteps(const std::vector<SFCSimplePtr>& removed);

  model::Project* _project;
  SFCItemPtr _rootItem;
  Protection_t _protection;
  /// Steps that hold a parent entry on their diagram.
  std::set<SFCSimple*> _attachedSteps;
};

} // namespace sfc
} // namespace morlin

#endif
