/*
 * Inserts a step and a transition as a pair, so that the two kinds keep alternating along the
 * sequence. isActionAllowed decides by the selected item's type and the wanted side whether a pair
 * fits there, and the editor model does the linking. The first redo receives the new pair from the
 * model; undo takes both out but keeps the pointers, which later redos hand back.
 */
#include "canvo/sfc/model/actions/InsertStepTransition.h"

#include <QCoreApplication>

#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCComplex.h"
#include "morlin/sfc/model/SFCSimple.h"

namespace canvo {
namespace sfc {
namespace model {
namespace actions {

bool InsertStepTransition::isActionAllowed(Model* model, const QList<ModelIndex>& selection, int side) {
  if (!model || !model->project() || model->project()->getMode() == project::Project::DebugMode ||
      selection.size() != 1) {
    return false;
  }
  const ModelItemPtr item = model->editableItem(selection.front());
  if (!item) {
    return false;
  }
  switch (item->type()) {
  // The chart begins with the initial step, so a pair can go after it but not in front.
  case ModelItem::InitialStep:
    return side == After;
  case ModelItem::Step:
    return true;
  case ModelItem::Transition: {
    if (side == After) {
      return true;
    }
    // More than one parent means that several paths meet at this transition, so there is no single
    // place in front of it.
    if (item->numParents() != 1) {
      return false;
    }
    ModelItem* parent = item->parent(0);
    // A parent with several children opens branches here, and a pair in front of this transition
    // would go into one of them. Directly behind the initial step, Before is refused as well;
    // After on the initial step covers that place.
    if (parent->type() == ModelItem::InitialStep || parent->numChildren() != 1) {
      return false;
    }
    // A transition that directly follows a branching has no step of its own in front of it: a
    // pair put there would leave two transitions in a row.
    const auto element = item->getSFCItem();
    return element && !boost::dynamic_pointer_cast<morlin::sfc::SFCComplex>(element->getPrev());
  }
  // A jump ends its branch, so nothing can follow it.
  case ModelItem::Jump:
    return side == Before;
  default:
    return false;
  }
}

InsertStepTransition::InsertStepTransition(Model* model, const QList<ModelIndex>& selection, int side)
    : Action(model, SfcInsertStepTransitionId, false),
      _insert(selection.isEmpty() ? ModelItemPtr() : model->item(selection.front())), _side(side) {
  const QString where =
      side == Before
          ? QCoreApplication::translate("canvo::sfc::model::actions::InsertStepTransition", "before")
          : QCoreApplication::translate("canvo::sfc::model::actions::InsertStepTransition", "after");
  setText(QCoreApplication::translate("canvo::sfc::model::actions::InsertStepTransition",
                                      "Insert step transition (%1).")
              .arg(where));
}

void InsertStepTransition::redo() {
  if (!_insert) {
    return;
  }
  if (!_step || !_transition) {
    _model->insertStepTransition(_insert, _side == Before, _step, _transition);
  } else {
    // The casts to const references choose the overload that links the given pair; without them
    // the call would go to the one that makes a new pair.
    _model->insertStepTransition(_insert, _side == Before, static_cast<const morlin::sfc::SFCItemPtr&>(_step),
                                 static_cast<const morlin::sfc::SFCItemPtr&>(_transition));
  }
  _model->layoutChanged();
}

void InsertStepTransition::undo() {
  // Removal needs both items, so an undo without a completed redo leaves the chart's items alone.
  if (_step && _transition) {
    _model->getModel()->removeItem(_step);
    _model->getModel()->removeItem(_transition);
  }
  _model->layoutChanged();
}

} // namespace actions
} // namespace model
} // namespace sfc
} // namespace canvo
