/*
 * Removes a subprogram from the project it belongs to and adds the same object back on undo,
 * optionally raising its view.
 */
#include "canvo/project/actions/RemoveSDFModel.h"

#include <QCoreApplication>

#include "canvo/project/View.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"

namespace canvo {
namespace project {
namespace actions {

RemoveSDFModel::RemoveSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, bool raise,
                               View* view)
    : Action(RemoveSDFModelId, false), _subprogram(subprogram), _raise(raise), _view(view) {
  setText(QCoreApplication::translate("canvo::project::actions::RemoveSDFModel", "Remove subprogram \"%1\".")
              .arg(QString::fromStdString(_subprogram->getName().toStdString())));
}

void RemoveSDFModel::redo() { _subprogram->getProject()->removeSDFModel(_subprogram); }

// The project is asked of the removed subprogram, so that link must survive the removal. Adding
// comes before raising, so the view is asked for a subprogram the project holds again; without a
// view that step is skipped.
void RemoveSDFModel::undo() {
  _subprogram->getProject()->addSDFModel(_subprogram);
  if (_raise && _view) {
    _view->on_raiseView(_subprogram, true);
  }
}

} // namespace actions
} // namespace project
} // namespace canvo
