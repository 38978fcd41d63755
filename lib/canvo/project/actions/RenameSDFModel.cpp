/*
 * Renames a subprogram and notes its current name on each redo, so that undo can set that name
 * again.
 */
#include "canvo/project/actions/RenameSDFModel.h"

#include <QCoreApplication>

#include "morlin/sdf/model/Model.h"
#include "tessil/XmlString.h"

namespace canvo {
namespace project {
namespace actions {

namespace {
QString nameOf(const morlin::sdf::Model& subprogram) {
  return QString::fromStdString(subprogram.getName().toStdString());
}
} // namespace

// The subprogram must not be null. The text uses the name it has now, while undo uses the one redo
// finds, so the two can differ.
RenameSDFModel::RenameSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, const QString& name)
    : Action(RenameSDFModelId, false), _subprogram(subprogram), _name(name) {
  setText(QCoreApplication::translate("canvo::project::actions::RenameSDFModel",
                                      "Rename subprogram \"%1\" to \"%2\".")
              .arg(nameOf(*_subprogram))
              .arg(_name));
}

void RenameSDFModel::redo() {
  // Must precede setName(), otherwise the new name would be stored as the old one.
  _oldName = nameOf(*_subprogram);
  _subprogram->setName(util::XmlString(_name.toStdString()));
}

void RenameSDFModel::undo() { _subprogram->setName(util::XmlString(_oldName.toStdString())); }

} // namespace actions
} // namespace project
} // namespace canvo
