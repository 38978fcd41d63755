#include "canvo/sfc/schematic/StepItem.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QPolygonF>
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

  _renameAct = new QAction(this);
  // Both act after the menu has closed (the chart is rebuilt by an insertion, and the name's edit
  // needs the focus the menu has taken).
  connect(_renameAct, &QAction::triggered, this, [this] {
    const QPointer<StepItemEditor> editor(_nameEditor);
    QMetaObject::invokeMethod(
        _scene,
        [editor] {
          if (editor)
            editor->startEdit();
        },
        Qt::QueuedConnection);
  });
  _contextActions.append(_renameAct);
  _insertAfterAct = new QAction(this);
  connect(_insertAfterAct, &QAction::triggered, this, [this] {
    Model* const scene = _scene;
    QMetaObject::invokeMethod(
        scene, [scene] { scene->insertStepTransitionAfter(); }, Qt::QueuedConnection);
  });
  _contextActions.append(_insertAfterAct);

  _nameEditor = new StepItemEditor(scene, this);
  _sdfEditor = new SDFEditor(this, scene);
  layoutBox();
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
  _renameAct->setText(tr("&Rename step"));
  _renameAct->setShortcut(QKeySequence(Qt::Key_F2));
  _renameAct->setStatusTip(tr("Type a new name for the step"));
  _insertAfterAct->setText(tr("&Insert step after"));
  _insertAfterAct->setStatusTip(tr("Insert a step with its transition after this step"));
}

double StepItem::textWidthIn(const QGraphicsTextItem* editor, double boxWidth) {
  // The texts may fill the box up to its selection frame (2 points inside its right edge). An
  // editor shortens its text to its width less 4, measured with its document's margins on both
  // sides, of which the left one lies inside the box.
  return boxWidth - 3 - 2 + editor->document()->documentMargin() + 4;
}

void StepItem::layoutBox() {
  // A name too long for the box widens it on both sides (the step stays centred on its lines) up
  // to its cell less a gap to the next column; what still does not fit is drawn smaller.
  const double widest = ModelItem::cellWidth - 6;
  const double wanted = _nameEditor->wholeNameWidth() - textWidthIn(_nameEditor, width);
  const double extra = std::max(0.0, std::min(widest - width, wanted));
  if (extra != _box.width() - width) {
    prepareGeometryChange();
    _box = QRectF(-extra / 2, 0, width + extra, height);
    _rect.setLeft(_box.left());
    _rect.setRight(_box.right());
  }
  _nameEditor->setTextWidth(textWidthIn(_nameEditor, _box.width()));
  _nameEditor->fitName();
  // A name on two lines starts higher and pushes the subprogram's line down a little.
  const bool wrapped = _nameEditor->isWrapped();
  _nameEditor->setPos(_box.x() + 3, _box.y() + (wrapped ? -1 : 3));
  _sdfEditor->setPos(_box.x() + 3, _box.y() + (wrapped ? subprogramTopWrapped : subprogramTop));
  // The subprogram's text leaves room for the arrow that opens its list.
  _sdfEditor->setTextWidth(textWidthIn(_sdfEditor, _box.width()) - listArrowWidth);
  update();
}

QRectF StepItem::listArrowRect() const {
  // Level with the subprogram's line, clear of the box's bottom edge.
  return QRectF(_box.right() - 3 - listArrowWidth, _sdfEditor->y() + 2, listArrowWidth, 12);
}

void StepItem::openSubprogramList(QWidget* viewport) {
  if (_sdfEditor->isChangeable()) {
    _sdfEditor->openList(viewport);
  }
}

void StepItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event) {
  // The menu follows a right press, which has made this step the selection.
  _renameAct->setEnabled(!_scene->isProtected());
  _insertAfterAct->setEnabled(_scene->possibleActions().contains(Model::StepTransitionAfter));
  ModelItem::contextMenuEvent(event);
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
    layoutBox();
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
  _rect = QRectF(_box.left(), 0, _box.width(), height);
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
  // The arrow of the subprogram's list, at the right end of its line.
  const QRectF arrow = listArrowRect();
  const QPointF centre = arrow.center();
  const double half = listArrowWidth / 2 - 1;
  QPolygonF triangle;
  triangle << QPointF(centre.x() - half, centre.y() - half / 2)
           << QPointF(centre.x() + half, centre.y() - half / 2) << QPointF(centre.x(), centre.y() + half / 2);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(_sdfEditor->isChangeable() ? QColor(60, 60, 60) : QColor(170, 170, 170));
  painter->drawPolygon(triangle);
  painter->restore();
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
