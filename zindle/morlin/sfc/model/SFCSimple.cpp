/*
 * Implements a chart step that may refer to a diagram. The step listens to the chart for its own
 * insertion and removal, and attaches or detaches itself accordingly if it has a diagram. Changes
 * of the diagram are passed to the transitions below the step, which getTransitionsBelow finds
 * afresh each time from the current links. setSDFModel exchanges the diagram and moves the
 * subscription and the project's bookkeeping with it.
 */
#include "morlin/sfc/model/SFCSimple.h"

#include <string>

#include "morlin/gen/VisitorCast.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/Project.h"
#include "morlin/model/TimeSlice.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/gen/NoSFCVisitor.h"
#include "morlin/sfc/gen/SFCVisitor.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCAlternative.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/CIdentifier.h"
#include "tessil/Log.h"

using tyk::core::variant::Variant;

namespace morlin {
namespace sfc {

SFCSimplePtr SFCSimple::create(const ModelPtr& model, const util::XTime& timeSlice) {
  // The count only proposes a name: with three steps in the chart it is "Step3", which
  // generateUniqueSimpleName may still change.
  const util::XmlString name =
      model->generateUniqueSimpleName("Step" + std::to_string(model->numSFCSimples()));
  SFCSimplePtr step(new SFCSimple(model, name, SDFModelPtr(), timeSlice));
  step->init();
  return step;
}

SFCSimple::SFCSimple(const ModelPtr& model, const util::XmlString& name, const SDFModelPtr& sdfModel,
                     const util::XTime& timeSlice)
    : SFCItem(model), model::ProgramRef(model.get(), sdfModel), _name(name),
      _timeSlice(model::TimeSlice::nonNegative(timeSlice)), _attachedTo(nullptr) {}

void SFCSimple::init() {
  getModel()->registerObserver(observer::ITEM_INSERTED, this);
  getModel()->registerObserver(observer::ITEM_REMOVED, this);
  // A step from create has no diagram yet, so this applies only to a step constructed with one;
  // later diagrams are subscribed to by setSDFModel.
  if (const SDFModelPtr diagram = getSDFModel()) {
    diagram->registerObserver(observer::NAME_CHANGED, this);
  }
}

SFCSimple::~SFCSimple() {
  // Calls into the chart through a plain pointer, so the chart must outlive an attached step.
  if (_attachedTo) {
    getModel()->detachStep(this);
  }
}

std::string SFCSimple::getIdentifier(morlin::gen::session::SerializationIdSession& session) {
  return session.addSFCItem(this, "simple_" + util::escapeCIdentifier(_name.toStdString()), true, true);
}

void SFCSimple::acceptGenerator(tessil::gen::Generator& generator) {
  morlin::gen::visitorCast<gen::SFCVisitor, gen::NoSFCVisitor>(generator).visitSFCSimple(
      boost::static_pointer_cast<SFCSimple>(getPtr()));
}

void SFCSimple::on_notify(const observer::DataRole& role, const observer::Observable* source,
                          const Variant& value) {
  const SDFModelPtr diagram = getSDFModel();
  const observer::Observable* chart = getModel();
  const observer::Observable* program = diagram.get();
  switch (role) {
  case observer::ITEM_INSERTED:
  case observer::ITEM_REMOVED:
    // The chart announces every inserted or removed item to all its subscribers; only the step
    // that is the item reacts, and only if it has a diagram.
    if (source == chart && diagram && value.get<SFCItemPtr>().get() == this) {
      if (role == observer::ITEM_INSERTED) {
        getModel()->attachStep(this);
      } else {
        getModel()->detachStep(this);
      }
    }
    break;
  case observer::NAME_CHANGED:
    if (program && source == program) {
      notify(observer::STEP_PROGRAM_CHANGED, this, value);
      // A renamed diagram changes no condition: the last step of a chart, with none below, is no
      // fault here (renaming its subprogram must not report one).
      if (_attachedTo) {
        for (const SFCTransitionPtr& transition : getTransitionsBelow()) {
          transition->refresh();
        }
      }
    }
    break;
  case observer::PROGRAM_CHANGED:
    if (program && source == program) {
      refreshTransitionsBelow();
    }
    break;
  default:
    break;
  }
}

void SFCSimple::refreshTransitionsBelow() {
  const tyk::core::List<SFCTransitionPtr> transitions = getTransitionsBelow();
  // A changed diagram may affect the conditions that follow, so finding none is logged as an error
  // here, unlike on a rename.
  if (transitions.isEmpty()) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("morlin::sfc::SFCSimple",
                                            "Unable to find transition condition for modified SFCSimple!")
                             << '\n';
    return;
  }
  for (const SFCTransitionPtr& transition : transitions) {
    transition->refresh();
  }
}

void SFCSimple::setName(const util::XmlString& name) {
  model::Program::ScopedLock lock;
  getSFCParentProgram()->getExclusiveLock(lock);
  // The stored name can differ from the one asked for, so the notification carries the stored one.
  // Jumps to this step pass it on.
  _name = getModel()->generateUniqueSimpleName(name);
  notify(observer::NAME_CHANGED, this, Variant(_name.toStdString()));
}

SFCSimple::SDFModelPtr SFCSimple::getSDFModel() const {
  // The cast is unchecked; it holds because the constructor and setSDFModel accept only an
  // sdf::Model as the reference.
  return boost::static_pointer_cast<sdf::Model>(getProgramRef());
}

void SFCSimple::setSDFModel(const SDFModelPtr& model) {
  const SFCSimplePtr self = boost::static_pointer_cast<SFCSimple>(getPtr());
  // The old diagram is released completely before setProgramRef, because getSDFModel reads that
  // reference and would return the new diagram afterwards. The chart may have no project, in which
  // case there is nothing to remove there.
  if (const SDFModelPtr old = getSDFModel()) {
    old->deregisterObserver(observer::NAME_CHANGED, this);
    getModel()->detachStep(this);
    if (getModel()->getProject()) {
      getModel()->getProject()->removeSFCSimple(old, self);
    }
  }
  setProgramRef(model);
  // An empty model leaves the step without a diagram; the notification below is raised all the
  // same.
  if (model) {
    model->registerObserver(observer::NAME_CHANGED, this);
    getModel()->addSFCSimpleToProject(self);
  }
  notify(observer::STEP_PROGRAM_ASSIGNED, this, Variant(model));
}

util::XmlString SFCSimple::getSDFName() const {
  const SDFModelPtr diagram = getSDFModel();
  return diagram ? diagram->getName() : util::XmlString();
}

tyk::core::List<SFCTransitionPtr> SFCSimple::getTransitionsBelow() const {
  // Behind the end of a branch the chart goes on behind the branching (behind the outer one when
  // the branching itself ends a branch).
  SFCItemPtr below = getNext();
  // Climbs until some enclosing branching has an item behind it. For a step ending a branch of an
  // alternative that itself ends a branch of a parallel followed by transition T, the step and the
  // alternative have no next item, the parallel has T, and the result is T alone.
  for (const SFCItem* owner = getParent(); !below && owner; owner = owner->getParent()) {
    below = owner->getNext();
  }
  if (const SFCAlternativePtr alternative = boost::dynamic_pointer_cast<SFCAlternative>(below)) {
    return alternative->getTransitions();
  }
  tyk::core::List<SFCTransitionPtr> transitions;
  // Any other kind of item below, such as a jump or a step, gives an empty list, as does the end
  // of the chart.
  if (const SFCTransitionPtr transition = boost::dynamic_pointer_cast<SFCTransition>(below)) {
    transitions.append(transition);
  }
  return transitions;
}

} // namespace sfc
} // namespace morlin
