/*
 * Adds the subprogram to the project it names itself and removes it from there on undo, holding it
 * by shared pointer in between so that redo can add the same one.
 */
#include "canvo/project/actions/AddSDFModel.h"

#include <QCoreApplication>

#include "canvo/project/View.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"

namespace canvo {
namespace project {
namespace actions {

AddSDFModel::AddSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, View* view)
    : Action(AddSDFModelId, false), _subprogram(subprogram), _view(view) {
  setText(QCoreApplication::translate("canvo::project::actions::AddSDFModel", "Add subprogram \"%1\".")
              .arg(QString::fromStdString(_subprogram->getName().toStdString())));
}

void AddSDFModel::redo() {
  _subprogram->getProject()->addSDFModel(_subprogram);
  // Without a view the subprogram is still added, just not shown.
  if (_view) {
    _view->on_raiseView(_subprogram, true);
  }
}

void AddSDFModel::undo() { _subprogram->getProject()->removeSDFModel(_subprogram); }

} // namespace actions
} // namespace project
} // namespace canvo
