/*
 * Lets the user pick the destination of a jump from a drop-down list. A press opens the list,
 * getList fills it with sorted names from the scene, acceptableValue judges the choice and
 * setValue pushes it as an undoable action on the chart model. One special entry stands for a jump
 * without a named destination.
 */
#include "canvo/sfc/schematic/JumpItemEditor.h"

#include <algorithm>

#include <QGraphicsSceneMouseEvent>

#include "canvo/sfc/model/actions/SetData.h"
#include "canvo/sfc/schematic/JumpItem.h"
#include "canvo/sfc/schematic/Model.h"

namespace canvo {
namespace sfc {
namespace schematic {

namespace {
const QString kTerminate = QStringLiteral("TERMINATE");
}

JumpItemEditor::JumpItemEditor(Model* scene, JumpItem* jump)
    : graphics::ComboBox(jump, scene->data(jump->index(), sfc::model::JumpDestinationRole).toString(), false),
      _scene(scene), _jump(jump) {}

// Sorts a copy without regard to case, so that "a" comes before "B". Names that differ just in
// case keep their given order.
QStringList JumpItemEditor::sortedNames(QStringList names) {
  std::stable_sort(names.begin(), names.end(),
                   [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
  return names;
}

bool JumpItemEditor::acceptableValue() const {
  if (_scene->isProtected()) {
    return false;
  }
  // This entry is accepted before the destination check, which is meant for the edited text.
  if (comboBox() && comboBox()->currentText() == kTerminate) {
    return true;
  }
  // The cast gives null if the index no longer leads to a jump, and the value is then refused.
  const auto jump = boost::dynamic_pointer_cast<sfc::model::JumpItem>(_scene->model()->item(_jump->index()));
  return jump && jump->isValidJumpDestination(_text);
}

void JumpItemEditor::setValue() {
  const sfc::model::ModelPtr model = _scene->model();
  const sfc::model::ModelItemPtr item = model->item(_jump->index());
  // Without a chart item there is nothing to change, so no undo step is made.
  if (!item) {
    return;
  }
  namespace actions = sfc::model::actions;
  if (comboBox() && comboBox()->currentText() == kTerminate) {
    // The special entry is stored as an empty destination and not as its display text.
    model->pushUndoAction(new actions::SetData(model.get(), item, QString(), sfc::model::JumpDestinationRole,
                                               tr("Set jump destination")));
    return;
  }
  const QString text = tr("Set jump destination to \"%1\"").arg(_text, 0, QLatin1Char(' '));
  model->pushUndoAction(
      new actions::SetData(model.get(), item, _text, sfc::model::JumpDestinationRole, text));
}

void JumpItemEditor::getList() {
  if (!comboBox()) {
    return;
  }
  const QStringList names =
      sortedNames(_scene->data(_jump->index(), sfc::model::JumpDestinationsRole).toStringList());
  // The length of the longest name becomes the minimum width of the box in characters; an empty
  // list gives 0.
  int longest = 0;
  for (const QString& name : names) {
    longest = std::max(longest, name.size());
  }
  // Old entries are dropped first, so filling the list again does not double the names.
  comboBox()->clear();
  comboBox()->addItems(names);
  comboBox()->setMinimumContentsLength(longest);
}

void JumpItemEditor::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  const project::Project* const project = _scene->model()->project();
  // In the debugging mode and on a protected chart no list opens.
  if ((project && project->getMode() == project::Project::DebugMode) || _scene->isProtected()) {
    // Calls the text item's handler directly, passing over the combo box's own.
    QGraphicsTextItem::mousePressEvent(event);
    return;
  }
  // One click opens the list of destinations, as the arrow of a step's subprogram line does.
  event->accept();
  openList(event->widget());
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
