#include "canvo/sfc/schematic/StepItem.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QTextDocument>

#include "canvo/gui/TimeSliceDialog.h"
#include "canvo/sfc/model/actions/SetData.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/ParallelBranchCloseItem.h"
#include "canvo/sfc/schematic/ParallelBranchOpenItem.h"
#include "canvo/sfc/schematic/SDFEditor.h"
#include "canvo/sfc/schematic/StepItemEditor.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace sfc {
namespace schematic {

using namespace sfc::model;

const double StepItem::width = 0.8 * ModelItem::cellWidth;
const double StepItem::height = ModelItem::cellHeight;

StepItem::StepItem(Model* scene, const ModelIndex& index)
    : ModelItem(scene, index, QRectF(0, 0, width, height)), _box(0, 0, width, height) {
  _initial = chartData(ItemTypeRole).toInt() == sfc::model::ModelItem::InitialStep;
  _name = chartData(NameRole).toString();

  _goToAct = new QAction(this);
  // The pictures are read once: a chart makes these actions for every step on every rebuild.
  // They are kept to the end of the process, past the application object.
  static const QIcon* const goToIcon = new QIcon(QStringLiteral(":/canvo_lib/icons/go_to_subprogram16.png"));
  static const QIcon* const clockIcon = new QIcon(QStringLiteral(":/canvo_lib/icons/clock16.png"));
  _goToAct->setIcon(*goToIcon);
  connect(_goToAct, &QAction::triggered, this, &StepItem::emit_raiseSDFView);
  _contextActions.append(_goToAct);

  _timeSliceAct = new QAction(this);
  _timeSliceAct->setIcon(*clockIcon);
  _timeSliceAct->setEnabled(!chartData(SubprogramRole).toString().isEmpty());
  connect(_timeSliceAct, &QAction::triggered, this, &StepItem::on_timeSliceAct_triggered);
  // Offered right after the subprogram action, so that a step's time slice can be changed.
  _contextActions.append(_timeSliceAct);

  _nameEditor = new StepItemEditor(scene, this);
  _nameEditor->setPos(_box.x() + 3, _box.y() + 3);
  _sdfEditor = new SDFEditor(this, scene);
  _sdfEditor->setPos(_box.x() + 3, _box.y() + 18);
  // The texts may fill the box up to its selection frame (2 points inside its right edge). An
  // editor shortens its text to its width less 4, measured with its document's margins on both
  // sides, of which the left one lies inside the box.
  const auto boxWidth = [](const QGraphicsTextItem* editor) {
    return width - 3 - 2 + editor->document()->documentMargin() + 4;
  };
  _nameEditor->setTextWidth(boxWidth(_nameEditor));
  _sdfEditor->setTextWidth(boxWidth(_sdfEditor));
  updateToolTip();

  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &StepItem::translate);
  translate();
}

void StepItem::translate() {
  _goToAct->setText(tr("&Go to subprogram"));
  _goToAct->setShortcut(QKeySequence(tr("Ctrl+G")));
  _goToAct->setStatusTip(tr("Switch to or create new subprogram"));
  _timeSliceAct->setText(tr("Set &timeslice..."));
  _timeSliceAct->setShortcut(QKeySequence(tr("Ctrl+T")));
  _timeSliceAct->setStatusTip(tr("Set timeslice for the subprogram"));
}

void StepItem::updateToolTip() { setToolTip(plainToolTip(_name + "\n" + _sdfEditor->toPlainText())); }

void StepItem::emit_raiseSDFView() {
  // A protected chart only shows an existing subprogram; it never gets a new one.
  if (_scene->isProtected() && chartData(SubprogramRole).toString().isEmpty()) {
    return;
  }
  emit raiseSDFView(_index);
}

void StepItem::on_timeSliceAct_triggered() {
  if (_scene->isProtected()) {
    return;
  }
  const double seconds = chartData(TimeSliceRole).toDouble();
  gui::TimeSliceDialog dialog(QApplication::activeWindow(), seconds);
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  const sfc::model::ModelPtr model = _scene->model();
  const sfc::model::ModelItemPtr item = model->item(_index);
  if (!item) {
    return;
  }
  model->pushUndoAction(new actions::SetData(model.get(), item, dialog.getTime().toSeconds(), TimeSliceRole,
                                             tr("Set time slice")));
}

void StepItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent*) { emit_raiseSDFView(); }

void StepItem::dataChanged(const QVariant& value, int role) {
  switch (role) {
  case NameRole:
    _nameEditor->setPlainText(value.toString());
    _name = value.toString();
    updateToolTip();
    break;
  case SubprogramRole: {
    const QString subprogram = value.toString();
    _timeSliceAct->setEnabled(!subprogram.isEmpty());
    _sdfEditor->setPlainText(subprogram.isEmpty() ? QStringLiteral("---") : subprogram);
    updateToolTip();
    break;
  }
  case ActiveRole:
    _penWidth = value.toBool() ? 3.0 : 1.0;
    prepareGeometryChange();
    if (scene()) {
      scene()->update();
    }
    break;
  default:
    break;
  }
  ModelItem::dataChanged(value, role);
}

void StepItem::updateLayout() {
  if (_initial) {
    update();
    return;
  }
  prepareGeometryChange();
  _rect = QRectF(0, 0, width, height);
  _lineBelow = 0;
  _lineAbove = 0;
  const QVariantList children = chartData(ChildrenRole).toList();
  if (children.isEmpty()) {
    update();
    return;
  }
  const int ownRow = row();
  const int ownCol = col();
  const ModelIndex child = ModelIndex::fromUnsignedInt(children.first().toUInt());
  const int childRow = _scene->data(child, RowRole).toInt();
  const int childCol = _scene->data(child, ColumnRole).toInt();
  const QVariantList parents = chartData(ParentsRole).toList();
  if (_scene->data(child, ItemTypeRole).toInt() == sfc::model::ModelItem::ParallelBranchClose) {
    _rect.setHeight(height * (childRow - ownRow + 1));
    if (childCol == ownCol) {
      _lineBelow = int(height / 2 + height * (childRow - ownRow - 1));
    } else {
      _lineBelow = int(ParallelBranchCloseItem::lineDelta + ParallelBranchCloseItem::py +
                       height * (childRow - ownRow - 1));
    }
  }
  if (!parents.isEmpty()) {
    const ModelIndex parent = ModelIndex::fromUnsignedInt(parents.first().toUInt());
    if (_scene->data(parent, ItemTypeRole).toInt() == sfc::model::ModelItem::ParallelBranchOpen &&
        _scene->data(parent, ColumnRole).toInt() != ownCol) {
      _lineAbove = int(height - ParallelBranchOpenItem::py);
      _rect.setTop(-_lineAbove);
    }
  }
  update();
}

void StepItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  QPen pen = painter->pen();
  pen.setColor(Qt::black);
  painter->setPen(pen);
  if (_initial) {
    painter->drawRect(_box.adjusted(2, 2, -2, -2));
  }
  pen.setWidth(int(_penWidth));
  painter->setPen(pen);
  const double a = (_penWidth - 1) / 2;
  painter->drawRect(_box.adjusted(-a, -a, a, a));
  pen.setWidth(1);
  painter->setPen(pen);
  const int middle = int(width / 2);
  const int bottom = int(height);
  if (_lineBelow) {
    painter->drawLine(middle, bottom, middle, bottom + _lineBelow);
  }
  if (_lineAbove) {
    painter->drawLine(middle, 0, middle, -_lineAbove);
  }
  ModelItem::paint(painter, option, widget);
}

QRectF StepItem::boundingRect() const { return penBoundingRect(); }

QPainterPath StepItem::shape() const {
  QPainterPath path;
  path.addRect(_box.adjusted(-2, -2, 2, 2));
  return path;
}

} // namespace schematic
} // namespace sfc
} // namespace canvo
