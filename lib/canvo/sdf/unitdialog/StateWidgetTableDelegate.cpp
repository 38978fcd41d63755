/*
 * Opens editors in the cells of a state table and turns what they hold into changes of the project
 * or the diagram model. The view calls createEditor, then setEditorData, and setModelData on a
 * commit; each picks its value or type method by column. A value field commits on each change it
 * signals and closes when it loses the focus, while the type choice relies on QItemDelegate's own
 * commit handling. A commit goes to the project's undo stack for a global variable, otherwise to
 * the model's undo or, for some values, straight to the variable.
 */
#include "canvo/sdf/unitdialog/StateWidgetTableDelegate.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Project.h"
#include "canvo/project/actions/SetGlobalVariableValue.h"
#include "canvo/project/actions/SetVariableType.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/StateVariableItem.h"
#include "canvo/sdf/model/VariableItem.h"
#include "canvo/sdf/model/actions/SetData.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/sdf/model/Actor.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "tessil/Log.h"

namespace canvo {
namespace sdf {
namespace unitdialog {

using plugin::gui::widgets::ValueEdit;

StateWidgetTableDelegate::StateWidgetTableDelegate(const model::ModelPtr& model,
                                                   const std::vector<model::ModelIndex>& indexes,
                                                   QObject* parent)
    : QItemDelegate(parent), _model(model), _indexes(indexes) {}

// With three rows, 0 to 2 give their index, while -1 and 3 give the null index.
model::ModelIndex StateWidgetTableDelegate::indexOf(int row) const {
  return row >= 0 && row < int(_indexes.size()) ? _indexes[row] : model::ModelIndex::null;
}

// The null index asks for the diagram's own protection. A nonzero value locks unless a project
// exists and its password was validated, so a protected diagram without a project stays locked.
bool StateWidgetTableDelegate::isLocked() const {
  project::Project* const project = _model->project();
  return _model->data(model::ModelIndex::null, model::ProtectionRole).toInt() != 0 &&
         !(project && project->passwordValidated());
}

QWidget* StateWidgetTableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                const QModelIndex& index) const {
  if (isLocked()) {
    return nullptr;
  }
  switch (index.column()) {
  case 0:
    return createValueEditor(index.row(), parent);
  case 1:
    return createTypeEditor(index.row(), parent);
  default:
    return nullptr;
  }
}

void StateWidgetTableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  switch (index.column()) {
  case 0:
    setValueEditorData(index.row(), editor);
    break;
  case 1:
    setTypeEditorData(index.row(), editor);
    break;
  default:
    break;
  }
}

void StateWidgetTableDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                            const QModelIndex& index) const {
  // Checked again at the commit, since the diagram can have become protected after the editor
  // opened.
  if (isLocked()) {
    return;
  }
  switch (index.column()) {
  case 0:
    setModelDataValue(index.row(), editor);
    break;
  case 1:
    setModelDataType(index.row(), editor);
    break;
  default:
    break;
  }
}

void StateWidgetTableDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                    const QModelIndex&) const {
  // Covers the whole cell, where QItemDelegate would fit the editor to the text area.
  editor->setGeometry(option.rect);
}

QWidget* StateWidgetTableDelegate::createValueEditor(int row, QWidget* parent) const {
  // Starts with an empty value and the variable's type; the view's setEditorData call that follows
  // brings in the value.
  auto* const editor =
      new ValueEdit(tyk::core::variant::Variant(), _model->data(indexOf(row), model::TypeNameRole).toString(),
                    true, true, parent);
  connect(editor, &ValueEdit::valueChanged, this, &StateWidgetTableDelegate::on_valueChanged);
  connect(editor, &ValueEdit::lostFocus, this, &StateWidgetTableDelegate::on_lostFocus);
  return editor;
}

QWidget* StateWidgetTableDelegate::createTypeEditor(int, QWidget* parent) const {
  return new QComboBox(parent);
}

void StateWidgetTableDelegate::setValueEditorData(int row, QWidget* editor) const {
  auto* const valEdit = qobject_cast<ValueEdit*>(editor);
  Q_ASSERT_X(valEdit, "setValueEditorData", "valEdit");
  if (!valEdit) {
    return;
  }
  const model::ModelIndex index = indexOf(row);
  // Showing the model's value is no edit: the page switch it causes must not write it back.
  const QSignalBlocker blocker(valEdit);
  valEdit->update(_model->data(index, model::ValueRole).value<tyk::core::variant::Variant>(),
                  _model->data(index, model::TypeNameRole).toString(), true);
}

void StateWidgetTableDelegate::setTypeEditorData(int row, QWidget* editor) const {
  auto* const comboBox = qobject_cast<QComboBox*>(editor);
  Q_ASSERT_X(comboBox, "setTypeEditorData", "comboBox");
  if (!comboBox) {
    return;
  }
  const model::ModelIndex index = indexOf(row);
  // The view can call setEditorData again while the editor is open, for example when the cell's
  // text changes. Filling only an empty box keeps the types from being listed twice.
  if (comboBox->count() == 0) {
    comboBox->addItems(_model->data(index, model::AllowedTypesRole).toStringList());
  }
  // A current type missing from the allowed ones selects nothing, so that nothing is pushed until
  // the user picks an entry.
  comboBox->setCurrentIndex(comboBox->findText(_model->data(index, model::TypeNameRole).toString(),
                                               Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// Both the block's device and the variable's name must match: a "value" on a block with another
// device gives false, and so does any other name on a block with a VariableDevice.
bool StateWidgetTableDelegate::isGlobalVariableValue(const model::ModelIndex& variable) const {
  auto* const varItem = dynamic_cast<model::VariableItem*>(_model->item(variable).get());
  model::ActorItem* const block = varItem ? varItem->actorItem() : nullptr;
  if (!block ||
      !dynamic_cast<morlin::device::model::VariableDevice*>(block->getActor()->getDeviceInstance())) {
    return false;
  }
  const QString name = _model->data(variable, model::NameRole).toString();
  return name == QLatin1String("value") || name == QLatin1String("new_value");
}

namespace {

/// The global variable a reader or writer block stands for (named like the block); null, with an
/// Error line, when the project has none of that name any more.
project::GlobalVariablePtr globalVariableOf(project::Project* project, model::ActorItem* block) {
  const QString name = block->data(model::NameRole).toString();
  project::GlobalVariablePtr variable =
      project ? project->getGlobalVariable(name) : project::GlobalVariablePtr();
  if (!variable) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE(
                                    "canvo::sdf::unitdialog::StateWidgetTableDelegate",
                                    "The global variable \"%1\" does not exist; the edit is not made.")
                                    .arg(name.toStdString())
                             << '\n';
  }
  return variable;
}

} // namespace

// Tries three targets in order: the global variable, the undoable setting of an internal state,
// and last a direct write. The first two branches return, even when the global variable is
// missing, so a value reaches one target at most.
void StateWidgetTableDelegate::setModelDataValue(int row, QWidget* editor) const {
  auto* const valEdit = qobject_cast<ValueEdit*>(editor);
  Q_ASSERT_X(valEdit, "setModelDataValue", "valEdit");
  const model::ModelIndex index = indexOf(row);
  // The variable's block may be gone while its editor was open: the edit is dropped.
  auto* const varItem = dynamic_cast<model::VariableItem*>(_model->item(index).get());
  if (!valEdit || !varItem) {
    return;
  }
  // Closing an editor commits it: the value it still shows unchanged is no edit.
  const tyk::core::variant::Variant value = valEdit->getValue();
  // The comparison is by text: a shown 7 over a stored 7 ends here, an 8 goes on. An empty value
  // is dropped as well.
  if (value.isEmpty() ||
      value.toString() ==
          _model->data(index, model::ValueRole).value<tyk::core::variant::Variant>().toString()) {
    return;
  }
  if (isGlobalVariableValue(index)) {
    project::Project* const project = _model->project();
    // A variable is found only through a project, so the pointer is not null where its undo stack
    // is used.
    if (const project::GlobalVariablePtr variable = globalVariableOf(project, varItem->actorItem())) {
      project->undoStack()->push(new project::actions::SetGlobalVariableValue(variable, value));
    }
    return;
  }
  // A block's internal state (a sensor's number, …) is its setting: while editing, the table
  // sets it as one step of Undo. A running program's state is its own.
  auto* const stateItem = dynamic_cast<model::StateVariableItem*>(varItem);
  if (stateItem && stateItem->isEditing()) {
    _model->pushUndoAction(new model::actions::SetData(_model.get(), _model->item(index),
                                                       QVariant::fromValue(value), model::ValueRole,
                                                       stateItem->setValueText(value)));
    return;
  }
  // Reached by the remaining variables and by internal state that is not being edited; no undo
  // command is created here.
  varItem->write(value);
}

void StateWidgetTableDelegate::setModelDataType(int row, QWidget* editor) const {
  auto* const comboBox = qobject_cast<QComboBox*>(editor);
  Q_ASSERT_X(comboBox, "setModelDataType", "comboBox");
  const model::ModelIndex index = indexOf(row);
  const model::ModelItemPtr item = _model->item(index);
  // A current index of -1 means that the current type was not among the allowed ones and nothing
  // was picked.
  if (!comboBox || !item || comboBox->currentIndex() < 0) {
    return;
  }
  const QString type = comboBox->currentText();
  if (type == _model->data(index, model::TypeNameRole).toString()) {
    return;
  }
  if (isGlobalVariableValue(index)) {
    project::Project* const project = _model->project();
    // The cast succeeds because isGlobalVariableValue returns true only for a VariableItem.
    auto* const varItem = dynamic_cast<model::VariableItem*>(item.get());
    if (const project::GlobalVariablePtr variable = globalVariableOf(project, varItem->actorItem())) {
      project->undoStack()->push(new project::actions::SetVariableType(variable, type));
    }
    return;
  }
  // The three-argument arg fills the placeholders in one pass, so a variable name that contains
  // "%2" is kept as it is.
  _model->pushUndoAction(new model::actions::SetData(
      _model.get(), item, type, model::TypeNameRole,
      tr("Set type of \"%1\" to \"%2\" in \"%3\".")
          .arg(_model->data(index, model::NameRole).toString(), type,
               _model->data(model::ModelIndex::null, model::NameRole).toString())));
}

// The view answers commitData by calling setModelData for this editor, so the edit is stored while
// the field stays open. The field is found through sender(), so the slot has to be run by the
// field's signal.
void StateWidgetTableDelegate::on_valueChanged(const tyk::core::variant::Variant&) {
  if (auto* const editor = qobject_cast<QWidget*>(sender())) {
    emit commitData(editor);
  }
}

// Closes without a commit of its own, as on_valueChanged has already passed on each signalled
// change. NoHint keeps the view from opening a neighbouring cell.
void StateWidgetTableDelegate::on_lostFocus() {
  if (auto* const editor = qobject_cast<QWidget*>(sender())) {
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

} // namespace unitdialog
} // namespace sdf
} // namespace canvo
