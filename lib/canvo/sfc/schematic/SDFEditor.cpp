/*
 * Lets the subprogram of a step be chosen from a list shown on the step. getList() offers the
 * project's subprogram names followed by two fixed entries, and setValue() turns the choice into
 * an undoable SetData command or a request for a new subprogram. A protected chart accepts no
 * choice. In debug mode, too, the mouse opens no list, and a double click asks the step to show
 * its subprogram instead.
 */
#include "canvo/sfc/schematic/SDFEditor.h"

#include <algorithm>

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

#include "canvo/sdf/model/Model.h"
#include "canvo/sfc/model/actions/SetData.h"
#include "canvo/sfc/schematic/JumpItemEditor.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/StepItem.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"

namespace canvo {
namespace sfc {
namespace schematic {

namespace {
// A step without a subprogram shows the same dashes that getList() offers as an entry.
QString shownName(const QString& name) { return name.isEmpty() ? QStringLiteral("---") : name; }
} // namespace

SDFEditor::SDFEditor(StepItem* step, Model* scene)
    : graphics::ComboBox(step, shownName(scene->data(step->index(), sfc::model::SubprogramRole).toString()),
                         false),
      _step(step), _scene(scene) {}

void SDFEditor::getList() {
  if (!comboBox()) {
    return;
  }
  QStringList names;
  if (project::Project* const project = _scene->model()->project()) {
    for (const auto& subprogram : project->sdfModels()) {
      names.append(subprogram->data(sdf::model::ModelIndex::null, sdf::model::NameRole).toString());
    }
  }
  names = JumpItemEditor::sortedNames(names);
  // Measured over the subprogram names only, before the fixed entries join the list.
  int longest = 0;
  for (const QString& name : names) {
    longest = std::max(longest, name.size());
  }
  names.append(tr("---"));
  // Must stay the last entry, because setValue() recognises it by position as well as text. With
  // two subprograms the list has 4 entries and this one has index 3.
  names.append(newSubprogramEntry());
  comboBox()->clear();
  comboBox()->addItems(names);
  comboBox()->setMinimumContentsLength(longest);
}

QString SDFEditor::newSubprogramEntry() { return tr("New subprogram…"); }

bool SDFEditor::acceptableValue() const { return !_scene->isProtected(); }

void SDFEditor::setValue() {
  const sfc::model::ModelPtr model = _scene->model();
  const sfc::model::ModelItemPtr item = model->item(_step->index());
  if (!item || _scene->isProtected()) {
    return;
  }
  const auto step = boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item->getSFCItem());
  if (!step) {
    return;
  }
  // The last entry, not a subprogram of that name.
  if (comboBox() && comboBox()->currentIndex() == comboBox()->count() - 1 && _text == newSubprogramEntry()) {
    // No name to commit: the step keeps what it runs until the new subprogram is made. The
    // dialog opens after the list's own handling is over.
    _text = _previousText;
    // Index and chart are copied for the queued call, which must not rely on this editor still
    // existing. With the chart as context object, Qt drops the call if the chart is destroyed
    // first.
    const sfc::model::ModelIndex index = _step->index();
    sfc::model::Model* const chart = model.get();
    QMetaObject::invokeMethod(
        chart, [chart, index] { chart->on_newSDFRequested(index); }, Qt::QueuedConnection);
    return;
  }
  // The program about to be left by its only step is shown first.
  const auto current = step->getSDFModel();
  project::Project* const project = model->project();
  if (current && project && project->morlinProject() &&
      project->morlinProject()
              ->getSFCSimples(boost::static_pointer_cast<morlin::model::Program>(current))
              .size() < 2) {
    // Has to precede the command below, after which the step would no longer refer to the old
    // program. A program used by two steps gives a size of 2 and is not raised.
    model->on_raiseSDFView(_step->index());
  }
  const QString text = tr("Set subprogram name to \"%1\"").arg(_text, 0, QLatin1Char(' '));
  model->pushUndoAction(
      new sfc::model::actions::SetData(model.get(), item, _text, sfc::model::SubprogramRole, text));
}

bool SDFEditor::isChangeable() const {
  // Without a project, protection alone decides.
  const project::Project* const project = _scene->model()->project();
  return !(project && project->getMode() == project::Project::DebugMode) && !_scene->isProtected();
}

void SDFEditor::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (!isChangeable()) {
    // Goes past graphics::ComboBox to the plain text item, so its handling of the press is
    // skipped.
    QGraphicsTextItem::mousePressEvent(event);
    return;
  }
  graphics::ComboBox::mousePressEvent(event);
}

void SDFEditor::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  event->accept();
  // The list of subprograms where it can be changed; else the subprogram itself.
  if (isChangeable()) {
    openList(event->widget());
    return;
  }
  _step->emit_raiseSDFView();
}

// An ignored event is offered to the next item under the pointer, so the step can open its own
// menu.
void SDFEditor::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) { event->ignore(); }

} // namespace schematic
} // namespace sfc
} // namespace canvo
