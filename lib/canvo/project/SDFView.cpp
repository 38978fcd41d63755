#include "canvo/project/SDFView.h"

#include <algorithm>

#include <QApplication>
#include <QDockWidget>
#include <QHideEvent>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>

#include "canvo/Actions.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/componentlibrary/LibraryWidget.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/View.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/ActorItem.h"
#include "canvo/sdf/schematic/LineItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/TextItem.h"
#include "canvo/sdf/schematic/View.h"
#include "canvo/sdf/unitdialog/UnitDialog.h"
#include "tyk/qt/ToolWindow.h"

namespace canvo {
namespace project {

namespace {
// Version of the saved dock layout.
constexpr int LayoutVersion = 0;
} // namespace

SDFView::SDFView(View* view, const boost::shared_ptr<sdf::model::Model>& model)
    : TabView(view), _model(model) {
  Actions* const actions = Actions::singleton();
  _library =
      new componentlibrary::LibraryWidget(this, _model->componentLibrary(), view ? view->project() : nullptr);

  _splitter = new QSplitter();
  _splitter->setHandleWidth(1);
  _splitter->setOrientation(Qt::Horizontal);
  setCentralWidget(_splitter);

  _scene = sdf::schematic::Model::create(_model);
  _diagramView = new sdf::schematic::View(_scene.get(), nullptr);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  policy.setHorizontalStretch(5);
  _diagramView->setSizePolicy(policy);
  _splitter->addWidget(_diagramView);

  // Dialogs that were open when the project was saved open again.
  const auto all = _model->data(sdf::model::ModelIndex::null, sdf::model::AllItemsRole)
                       .value<sdf::model::ModelIndexList>();
  for (const sdf::model::ModelIndex& index : all) {
    if (_model->data(index, sdf::model::ItemTypeRole).toInt() == sdf::model::ActorType) {
      on_modelChanged(_model.get(), index, sdf::model::DialogVisibleRole);
    }
  }
  connect(_model.get(), &sdf::model::Model::modelChanged, this, &SDFView::on_modelChanged);
  _splitter->addWidget(_library);

  connect(&actions->removeAction, &QAction::triggered, this, &SDFView::on_removeAction_triggered);
  connect(&actions->copyAction, &QAction::triggered, this, &SDFView::on_copyAction_triggered);
  connect(&actions->cutAction, &QAction::triggered, this, &SDFView::on_cutAction_triggered);
  connect(&actions->pasteAction, &QAction::triggered, this, [this] { on_pasteAction_triggered(false); });
  connect(&actions->pasteHereAction, &QAction::triggered, this, &SDFView::on_pasteHereAction_triggered);
  connect(&actions->closeAllDialogsAction, &QAction::triggered, this,
          &SDFView::on_closeAllDialogsAction_triggered);
  connect(Manager::singleton(), &Manager::activeProjectChanged, this, &SDFView::on_activeProjectChanged);

  if (Project* const owner = project()) {
    Project::ItemList blocks;
    Project::ItemList nets;
    Project::EdgeRateMap rates;
    Project::ItemList texts;
    owner->getClipboard(&blocks, &nets, &rates, &texts);
    actions->setPasteDisabled(blocks.isEmpty() && texts.isEmpty());
  }

  // QMainWindow ignores a layout it cannot read, keeping the default one.
  restoreState(_model->viewLayoutData(), LayoutVersion);
  setMagnifierEnabled(actions->magnifierAction.isChecked());
}

SDFView::~SDFView() {
  // The library widget shows the editor model's library: it goes first. No view may refer to a
  // destroyed scene: detach, delete the view, then release the scene.
  delete _library;
  _library = nullptr;
  _diagramView->setScene(nullptr);
  delete _diagramView;
  _diagramView = nullptr;
  _scene.reset();
}

Project* SDFView::project() const { return _model ? _model->project() : nullptr; }

bool SDFView::isActive() const {
  return view() && view()->isActive(_model) && Manager::singleton()->activeProject() == project();
}

void SDFView::setMagnifierEnabled(bool enabled) { applyMagnifier(_diagramView, enabled); }
void SDFView::zoomIn() { _diagramView->zoomIn(); }
void SDFView::zoomOut() { _diagramView->zoomOut(); }
void SDFView::fit() { _diagramView->fit(); }

void SDFView::updateActions() { setEditActionsEnabled(!_scene->isProtected()); }

QList<QWidget*> SDFView::dialogs() const {
  QList<QWidget*> result;
  for (QDockWidget* dock : findChildren<QDockWidget*>()) {
    result.append(dock);
  }
  return result;
}

void SDFView::showDialogs() {
  // The dialogs of a hidden diagram would show what the protection hides.
  if (_scene->isHidden()) {
    return;
  }
  for (QDockWidget* dock : findChildren<QDockWidget*>()) {
    if (dock->isFloating()) {
      dock->show();
    }
  }
}

void SDFView::hideDialogs() {
  for (QDockWidget* dock : findChildren<QDockWidget*>()) {
    if (dock->isFloating()) {
      dock->hide();
    }
  }
}

void SDFView::createDialog(const sdf::model::ModelIndex& index) {
  QString name = _model->data(index, sdf::model::DialogObjectNameRole).toString();
  if (name.isEmpty()) {
    name = uniqueObjectName();
  }
  auto* dialog = findChild<sdf::unitdialog::UnitDialog*>(name);
  const bool made = !dialog;
  if (!dialog) {
    // At every skill level: a block whose plug-in brings no dialog widget shows the table of its
    // inputs, outputs and internal state, where its settings (a sensor's number, …) are typed in.
    dialog = new sdf::unitdialog::UnitDialog(name, _scene, index, nullptr);
  }
  dialog->setAllowedAreas(Qt::NoDockWidgetArea);
  addDockWidget(Qt::BottomDockWidgetArea, dialog);
  dialog->setFloating(true);
  // Above the main window, also when it opens while the tab is being built (a reopened project).
  tyk::qt::keepWithOwner(dialog);
  if (made) {
    // A dialog the user moved opens where it was left; one left where it opened opens beside its
    // block again, wherever the block is now.
    const auto known = _dialogPlaces.find(index);
    const QPoint placed = known != _dialogPlaces.end() ? known->second : dialogPlace(index, dialog);
    dialog->move(placed);
    connect(dialog, &QDockWidget::visibilityChanged, this, [this, dialog, index, placed](bool visible) {
      if (!visible && dialog->isFloating() && dialog->pos() != placed) {
        _dialogPlaces[index] = dialog->pos();
      }
    });
  }
  if (Project* const owner = project()) {
    owner->setLayoutModified(true);
  }
}

QPoint SDFView::dialogPlace(const sdf::model::ModelIndex& index, const QWidget* dialog) const {
  const QPoint corner = _diagramView->mapFromScene(_diagramView->getDialogPosition(index));
  const QPoint fallback = mapToGlobal(_diagramView->mapTo(this, corner));
  const QRectF area = _diagramView->blockArea(index);
  if (area.isEmpty()) {
    return fallback;
  }
  const QRect shown = _diagramView->mapFromScene(area).boundingRect();
  const QPoint topRight = _diagramView->viewport()->mapToGlobal(shown.topRight());
  const int gap = 8;
  // The place is the frame's, which move() sets. A dock not shown yet has neither a size nor a
  // frame of its own: its hint is what it will take, in a frame like the main window's.
  const QSize frame = window()->frameGeometry().size() - window()->size();
  QRect place(QPoint(topRight.x() + gap, topRight.y()),
              dialog->isVisible() ? dialog->frameGeometry().size() : dialog->sizeHint() + frame);
  QList<QRect> others;
  for (const sdf::unitdialog::UnitDialog* other : findChildren<sdf::unitdialog::UnitDialog*>()) {
    if (other != dialog && other->isVisible() && other->isFloating()) {
      others.append(other->frameGeometry());
    }
  }
  // A block partly off the screen still has its dialog placed on the screen of its tab.
  const QScreen* screen = QGuiApplication::screenAt(topRight);
  screen = screen ? screen : QGuiApplication::screenAt(mapToGlobal(rect().center()));
  screen = screen ? screen : QGuiApplication::primaryScreen();
  QRect free = screen ? screen->availableGeometry() : QRect();
  if (!free.isEmpty()) {
    // Never above the tab: the main window's menu and tool bar stay free.
    free.setTop(qBound(free.top(), mapToGlobal(QPoint(0, 0)).y(), free.bottom()));
  }
  // Each step moves below one dialog in the way, or beside it when below leaves the screen, so as
  // many steps as dialogs settle it.
  for (int i = 0; i <= others.size(); ++i) {
    const auto covered = std::find_if(others.begin(), others.end(),
                                      [&](const QRect& other) { return other.intersects(place); });
    if (covered == others.end()) {
      break;
    }
    if (free.isEmpty() || covered->bottom() + gap + place.height() <= free.bottom()) {
      place.moveTop(covered->bottom() + gap);
    } else {
      place.moveTopLeft(QPoint(covered->right() + gap, topRight.y()));
    }
  }
  if (!free.isEmpty()) {
    // Too far right or down for the screen: back inside it, as little as needed.
    place.moveRight(qMin(place.right(), free.right()));
    place.moveBottom(qMin(place.bottom(), free.bottom()));
    place.moveLeft(qMax(place.left(), free.left()));
    place.moveTop(qMax(place.top(), free.top()));
  }
  return place.topLeft();
}

QString SDFView::uniqueObjectName() const {
  QString name;
  do {
    name.clear();
    for (int i = 0; i < 8; ++i) {
      name += QString::number(QRandomGenerator::global()->generate(), 16);
    }
  } while (findChild<QObject*>(name));
  return name;
}

void SDFView::setFocus() {
  if (_scene) {
    _scene->setFocus(Qt::OtherFocusReason);
  }
}

void SDFView::on_modelChanged(sdf::model::Model*, const sdf::model::ModelIndex& index,
                              sdf::model::DataRole role) {
  if (role == sdf::model::DialogVisibleRole) {
    if (_model->data(index, sdf::model::DialogVisibleRole).toBool()) {
      createDialog(index);
    }
  } else if (role == sdf::model::ProtectionRole) {
    _diagramView->updateBackground();
    updateActions();
  }
}

void SDFView::on_removeAction_triggered() {
  if (isActive()) {
    _scene->removeSelection();
  }
}

void SDFView::on_copyAction_triggered() {
  if (isActive()) {
    Actions::singleton()->setPasteEnabled(_scene->copySelection());
  }
}

void SDFView::on_cutAction_triggered() {
  if (isActive()) {
    Actions::singleton()->setPasteEnabled(_scene->cutSelection());
  }
}

void SDFView::on_pasteAction_triggered(bool here) {
  if (!isActive()) {
    return;
  }
  Project::ItemList blocks;
  Project::ItemList nets;
  Project::EdgeRateMap rates;
  Project::ItemList texts;
  project()->getClipboard(&blocks, &nets, &rates, &texts);
  const int count = blocks.size();
  const int unpastable = _model->numUnpastable();
  if (unpastable > 0 && unpastable >= count) {
    QMessageBox::information(this, tr("Paste"), tr("The function blocks cannot be inserted."),
                             QMessageBox::Ok);
    return;
  }
  if (unpastable > 0 &&
      QMessageBox::question(this, tr("Paste"),
                            // The verb agrees with the number of blocks left out.
                            tr("%n of %1 function blocks cannot be inserted. Do you want to continue?", nullptr,
                               unpastable)
                                .arg(count),
                            QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    return;
  }
  _scene->clearSelection();
  const sdf::model::ModelIndexList pasted =
      here ? _model->pasteHere(_scene->contextMenuPosition()) : _model->pasteWithOffset();
  for (const sdf::model::ModelIndex& index : pasted) {
    sdf::schematic::ModelItem* const item = _scene->item(index);
    auto* const graphics = dynamic_cast<QGraphicsItem*>(item);
    if (!graphics) {
      continue;
    }
    graphics->clearFocus();
    if (dynamic_cast<sdf::schematic::ActorItem*>(item) || dynamic_cast<sdf::schematic::LineItem*>(item) ||
        dynamic_cast<sdf::schematic::TextItem*>(item)) {
      graphics->setSelected(true);
    }
  }
}

void SDFView::on_pasteHereAction_triggered() { on_pasteAction_triggered(true); }

void SDFView::on_closeAllDialogsAction_triggered() {
  if (!isActive()) {
    return;
  }
  for (QWidget* dialog : dialogs()) {
    dialog->close();
  }
}

void SDFView::on_activeProjectChanged(Project* active) {
  // Only the current page of the tab widget may be shown; the others stay hidden by it.
  if (active && active == project()) {
    if (!view() || view()->currentWidget() == this) {
      show();
    }
    // Those left open over another tab come back with the project.
    const QList<QPointer<QWidget>> reopen = _openWithProject;
    _openWithProject.clear();
    if (!_scene->isHidden()) {
      for (const QPointer<QWidget>& dialog : reopen) {
        if (dialog) {
          dialog->show();
        }
      }
    }
  } else {
    // Also those left open over another tab of the project go.
    for (QDockWidget* dock : findChildren<QDockWidget*>()) {
      if (dock->isFloating() && dock->isVisible() && !isVisible()) {
        _openWithProject.append(dock);
      }
    }
    hide();
    hideDialogs();
  }
}

void SDFView::showEvent(QShowEvent* event) {
  showDialogs();
  event->accept();
  updateActions();
}

void SDFView::hideEvent(QHideEvent* event) {
  _model->setViewLayoutData(saveState(LayoutVersion));
  // Another tab of the same project leaves the diagram's dialogs open over it (an oscilloscope
  // is watched beside the chart that runs); another project hides them.
  if (!project() || Manager::singleton()->activeProject() != project()) {
    hideDialogs();
  }
  event->accept();
}

} // namespace project
} // namespace canvo
