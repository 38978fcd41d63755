/*
 * Shows a project as a row of tabs, with the chart in an SFCView and subprograms in SDFViews.
 * Requests to show a program end in the on_raiseView overloads, which build a missing tab, enter
 * it in the maps from model address to tab index and bring it to the front unless raising is
 * blocked. Switching tabs reconnects the application-wide actions to the new page's scene and
 * tells the project which program is active. Because tabs are known by index, the maps must be
 * rebuilt whenever a tab goes. View and project are tied for life: deleting the view deletes the
 * project, and a destroyed project closes the view.
 */
#include "canvo/project/View.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QRadialGradient>
#include <QTabBar>

#include "canvo/Actions.h"
#include "canvo/gui/RenameDialog.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/RenameSDFValidator.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/SFCView.h"
#include "canvo/project/ViewCloseButton.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sfc/model/ModelItem.h"
#include "canvo/sfc/schematic/Model.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tessil/XmlString.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace project {

namespace {
// Protection levels of the model programs.
constexpr int Unprotected = 0;
constexpr int ReadOnly = 1;
constexpr int Hidden = 2;

/// The chart step behind a chart item; null for a null item or another element.
boost::shared_ptr<morlin::sfc::SFCSimple> stepOf(const sfc::model::ModelItemPtr& item) {
  // Only the wrapper needs a test, because the cast passes a null chart element through as null.
  return item ? boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item->getSFCItem())
              : boost::shared_ptr<morlin::sfc::SFCSimple>();
}
} // namespace

// Remembers the flag as it was instead of assuming true, so that blockers can be nested: the inner
// one puts back false, and the outer one restores the value from before both. They must therefore
// end in reverse order of creation.
View::RaiseTabBlocker::RaiseTabBlocker(View* view)
    : _view(view), _raise(view ? view->raiseTabOnModelChange() : true) {
  if (_view) {
    _view->setRaiseTabOnModelChange(false);
  }
}

View::RaiseTabBlocker::~RaiseTabBlocker() {
  if (_view) {
    _view->setRaiseTabOnModelChange(_raise);
  }
}

View::View(Project* project) : QTabWidget(nullptr), _project(project) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("ProjectView"));
  if (_project) {
    _project->setView(this);
  }

  _closeButton = new ViewCloseButton(this);
  setCornerWidget(_closeButton, Qt::TopRightCorner);
  connect(_closeButton, &QPushButton::clicked, this, &View::on_closeClicked);

  // Connected before the first tab exists, so that adding that tab already runs on_currentChanged.
  connect(this, &QTabWidget::currentChanged, this, &View::on_currentChanged);
  if (_project) {
    connect(_project, &Project::destroyed, this, &View::on_projectDestroyed);
  }
  connect(Manager::singleton(), &Manager::activeProjectChanged, this, &View::on_activeProjectChanged);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &View::translate);

  auto* const previous = new QAction(this);
  previous->setShortcut(QKeySequence(QStringLiteral("Ctrl+PgUp")));
  connect(previous, &QAction::triggered, this, &View::on_prevTabAction_triggered);
  addAction(previous);
  auto* const next = new QAction(this);
  next->setShortcut(QKeySequence(QStringLiteral("Ctrl+PgDown")));
  connect(next, &QAction::triggered, this, &View::on_nextTabAction_triggered);
  addAction(next);

  // The icons must be drawn before the first on_raiseView below, which puts the idle icon on the
  // tab it adds.
  _idleIcon = drawIcon(Qt::darkGray, Qt::lightGray);
  _suspendedIcon = drawIcon(Qt::darkBlue, QColor(190, 190, 255));
  _runningIcon = drawIcon(Qt::darkGreen, Qt::green);

  if (_project && _project->sfcModel()) {
    // The chart's tab is added to an empty row and so gets index 0, the index that
    // on_executionStateChanged treats as the main program.
    on_raiseView(_project->sfcModel()->getModel());
    connect(_project->sfcModel().get(), &sfc::model::Model::dataChanged, this,
            &View::on_sfcModel_dataChanged);
  }
  // Adding the first tab has already emitted this signal, but before the tab was in the maps. The
  // handling is repeated now that they are filled. The flag is cleared only afterwards, so that
  // opening a view does not mark the layout as modified.
  emit currentChanged(currentIndex());
  _constructing = false;
}

View::~View() {
  // The list is gathered from the SDF tabs, so the dialogs have to go before the tabs do.
  for (QWidget* dialog : dialogs()) {
    delete dialog;
  }
  // The tabs hold the project's editing models: they go while the project is still there.
  deleteTabs();
  if (_project) {
    Project* const project = _project;
    // Disconnected before the project is deleted, or its destroyed signal would call
    // on_projectDestroyed on a view that is itself being destroyed. The view is also taken out of
    // the project first, unless the project already has another one.
    disconnect(project, nullptr, this, nullptr);
    if (project->view() == this) {
      project->setView(nullptr);
    }
    _project = nullptr;
    delete project;
  }
}

QIcon View::drawIcon(const QColor& outline, const QColor& inner) {
  QPixmap pixmap(16, 16);
  // A new pixmap has undefined content, so it is cleared before the disc is painted.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QRadialGradient gradient(QPointF(8, 8), 8);
  gradient.setColorAt(0.1, inner);
  gradient.setColorAt(1.0, outline);
  painter.setPen(QPen(outline));
  painter.setBrush(QBrush(gradient));
  // At 15 pixels instead of 16, the ellipse leaves room for the outline, which would otherwise be
  // cut off at the right and bottom edges.
  painter.drawEllipse(QRect(0, 0, 15, 15));
  painter.end();
  return QIcon(pixmap);
}

void View::deleteTabs() {
  // The tabs go one by one; none of them is to become current on the way.
  disconnect(this, &QTabWidget::currentChanged, this, &View::on_currentChanged);
  // Taking the last tab each time leaves the indexes of the others alone. removeTab() only
  // detaches the page, so it is deleted separately. The signal disconnected above is not connected
  // again, which makes this method fit only for a view that is going away.
  while (count() > 0) {
    QWidget* const tab = widget(count() - 1);
    removeTab(count() - 1);
    delete tab;
  }
  _sdfTabs.clear();
  _sfcTabs.clear();
}

void View::on_projectDestroyed() {
  deleteTabs();
  // Cleared before close(), because closing deletes the view (WA_DeleteOnClose) and the destructor
  // would otherwise delete the project a second time.
  _project = nullptr;
  _activePrograms.clear();
  close();
}

void View::closeEvent(QCloseEvent* event) {
  event->accept();
  // The project may have been given another view in the meantime, and that one must stay
  // registered.
  if (_project && _project->view() == this) {
    _project->setView(nullptr);
  }
}

// ---------------------------------------------------------------------------------------------
// Tabs

void View::updateTabMaps() {
  // Rebuilt as a whole because removing a tab shifts those behind it: with tabs 0 to 3, taking out
  // tab 1 turns 2 into 1 and 3 into 2. The keys are plain addresses and keep no model alive.
  _sdfTabs.clear();
  _sfcTabs.clear();
  for (int i = 0; i < count(); ++i) {
    if (auto* const sfcTab = qobject_cast<SFCView*>(widget(i))) {
      _sfcTabs.insert(sfcTab->editorModel().get(), i);
    } else if (auto* const sdfTab = qobject_cast<SDFView*>(widget(i))) {
      _sdfTabs.insert(sdfTab->editorModel().get(), i);
    }
  }
}

int View::getTab(const boost::shared_ptr<sdf::model::Model>& model) const {
  // Gives -1 for a model that has no tab; callers test for a negative index.
  return _sdfTabs.value(model.get(), -1);
}

int View::getTab(const boost::shared_ptr<sfc::model::Model>& model) const {
  return _sfcTabs.value(model.get(), -1);
}

bool View::isActive(const boost::shared_ptr<sdf::model::Model>& model) const { return isActive(model.get()); }

bool View::isActive(const boost::shared_ptr<sfc::model::Model>& model) const { return isActive(model.get()); }

bool View::isActive(const Program* program) const {
  if (!program) {
    return false;
  }
  int tab = -1;
  if (auto* const sdfModel = qobject_cast<const sdf::model::Model*>(program)) {
    tab = _sdfTabs.value(sdfModel, -1);
  } else if (auto* const sfcModel = qobject_cast<const sfc::model::Model*>(program)) {
    tab = _sfcTabs.value(sfcModel, -1);
  }
  // The first test matters because currentIndex() is also -1 when there are no tabs, which would
  // otherwise match a program without a tab.
  return tab >= 0 && tab == currentIndex();
}

SDFView* View::sdfView(const boost::shared_ptr<sdf::model::Model>& model) const {
  const int tab = getTab(model);
  return tab < 0 ? nullptr : qobject_cast<SDFView*>(widget(tab));
}

void View::removeSDFView(const boost::shared_ptr<sdf::model::Model>& model) {
  const int tab = getTab(model);
  if (tab < 0) {
    return;
  }
  // The page is fetched first, since after removeTab() the same index means the next tab. The
  // model is still used after the page is deleted, so the caller must pass a pointer of its own
  // and not a reference into the page, as closeSDFTab does with its local copy.
  QWidget* const page = widget(tab);
  removeTab(tab);
  delete page;
  _sdfTabs.remove(model.get());
  updateTabMaps();
  if (_project) {
    _project->setLayoutModified(true);
  }
}

QGraphicsScene* View::currentScene() const {
  if (auto* const sfcTab = qobject_cast<SFCView*>(currentWidget())) {
    return sfcTab->model().get();
  }
  if (auto* const sdfTab = qobject_cast<SDFView*>(currentWidget())) {
    return sdfTab->model().get();
  }
  return nullptr;
}

QList<QWidget*> View::dialogs() const {
  QList<QWidget*> result;
  for (int i = 0; i < count(); ++i) {
    if (auto* const sdfTab = qobject_cast<SDFView*>(widget(i))) {
      result += sdfTab->dialogs();
    }
  }
  return result;
}

void View::raiseView(int index) {
  // Code that changes the models without wanting the tabs to jump holds a RaiseTabBlocker, which
  // clears this flag.
  if (_raiseTabOnModelChange) {
    setCurrentIndex(index);
  }
}

void View::translate() {
  // Only the chart's title is read anew here. Subprogram titles follow their NameRole changes in
  // on_modelChanged.
  const boost::shared_ptr<sfc::model::Model> chart = _project ? _project->sfcModel() : nullptr;
  const int tab = chart ? getTab(chart) : -1;
  if (tab >= 0) {
    setTabText(tab, chart->data(sfc::model::ModelIndex::null, sfc::model::NameRole).toString());
  }
}

void View::on_raiseView(const boost::shared_ptr<morlin::sfc::Model>&) {
  if (!_raiseTabOnModelChange || !_project || !_project->sfcModel()) {
    return;
  }
  // The argument is ignored: the tab is always that of the project's own chart.
  const boost::shared_ptr<sfc::model::Model> model = _project->sfcModel();
  int tab = getTab(model);
  if (tab < 0) {
    // Building the chart scene changes the chart's layout: the change notifications are heard
    // from when the tab exists, or they would ask for the tab again while it is being built.
    auto* const page = new SFCView(this, model);
    tab = addTab(page, _idleIcon, model->data(sfc::model::ModelIndex::null, sfc::model::NameRole).toString());
    _sfcTabs.insert(model.get(), tab);
    updateTabMaps();
    // These connections belong to the model and not to the page, so they outlast a tab.
    // UniqueConnection keeps a repeated connect from delivering each signal twice.
    connect(
        model.get(), &sfc::model::Model::modelChanged, this,
        static_cast<void (View::*)(sfc::model::Model*, sfc::model::ModelIndex, int)>(&View::on_modelChanged),
        Qt::UniqueConnection);
    connect(model.get(), &sfc::model::Model::raiseSDFView, this,
            static_cast<void (View::*)(sfc::model::ModelItemPtr)>(&View::on_raiseView), Qt::UniqueConnection);
    connect(model.get(), &sfc::model::Model::newSDFRequested, this, &View::on_newSdfForStep,
            Qt::UniqueConnection);
    connect(
        page, &SFCView::raiseSDFView, this,
        static_cast<void (View::*)(const boost::shared_ptr<morlin::sdf::Model>&, bool)>(&View::on_raiseView));
  }
  raiseView(tab);
}

void View::on_raiseView(const boost::shared_ptr<morlin::sdf::Model>& subprogram, bool setActive) {
  if (!_raiseTabOnModelChange || !_project) {
    return;
  }
  // Tabs are keyed by the editing model and not by the subprogram itself; without an editing model
  // there is nothing to show.
  const boost::shared_ptr<sdf::model::Model> model = _project->getModelController(subprogram);
  if (!model) {
    return;
  }
  const auto slot =
      static_cast<void (View::*)(sdf::model::Model*, const sdf::model::ModelIndex&, sdf::model::DataRole)>(
          &View::on_modelChanged);
  int tab = getTab(model);
  if (tab < 0) {
    // When the tab of a subprogram still in use is closed, this connection stays, so that a later
    // change can open the tab again. It is cut while the new page is built, so that changes made
    // by the building cannot ask for a second tab.
    disconnect(model.get(), &sdf::model::Model::modelChanged, this, slot);
    auto* const page = new SDFView(this, model);
    tab = addTab(page, _idleIcon, model->data(sdf::model::ModelIndex::null, sdf::model::NameRole).toString());
    _sdfTabs.insert(model.get(), tab);
    updateTabMaps();
    connect(model.get(), &sdf::model::Model::modelChanged, this, slot);
  }
  // The program may have started while it had no tab. setTabActive remembered it then, and the
  // running icon is put on now.
  if (_activePrograms.contains(model.get())) {
    setTabActive(model.get(), true);
  }
  if (setActive) {
    raiseView(tab);
  }
}

void View::on_raiseView(sfc::model::ModelItemPtr item) {
  const auto step = stepOf(item);
  if (!_raiseTabOnModelChange || !step) {
    return;
  }
  if (!step->getSDFModel()) {
    newSdf(item->index());
  }
  // Asked again because newSdf opens a dialog that the user can cancel, which leaves the step
  // without a subprogram.
  if (step->getSDFModel()) {
    on_raiseView(step->getSDFModel(), true);
  }
}

void View::on_newSdfForStep(sfc::model::ModelItemPtr item) {
  const auto step = stepOf(item);
  if (!_project || !step) {
    return;
  }
  // newSdf returns no result, so success is read from the step: the same subprogram before and
  // after, or none, means that the dialog was cancelled or nothing was assigned.
  const morlin::sdf::ModelPtr before = step->getSDFModel();
  newSdf(item->index());
  const morlin::sdf::ModelPtr made = step->getSDFModel();
  if (!made || made == before) {
    return;
  }
  // A subprogram that no step runs any more keeps a tab, so that it is not out of sight.
  if (before && _project->morlinProject() &&
      _project->morlinProject()
          ->getSFCSimples(boost::static_pointer_cast<morlin::model::Program>(before))
          .empty()) {
    on_raiseView(before, false);
  }
  on_raiseView(made, true);
}

// ---------------------------------------------------------------------------------------------
// The current tab

void View::on_currentChanged(int index) {
  // The index is -1 once the last tab is gone.
  if (index < 0 || !_project) {
    return;
  }
  QWidget* const focus = QApplication::focusWidget();
  // Clearing the focus lets the focused widget finish its work, which may move the current tab, so
  // the index is set once more. If nothing moved, this emits no signal and does not come back
  // here.
  if (focus && isAncestorOf(focus)) {
    focus->clearFocus();
    setCurrentIndex(index);
  }
  // The actions are shared by all views, so whatever scene they served before is cut off first;
  // otherwise one click would act on several scenes. The null receiver matches every connection,
  // including the lambda made below, which has no slot that could be named. Any other receiver of
  // these signals is dropped as well.
  Actions* const actions = Actions::singleton();
  for (QAction* action :
       {&actions->clearSelectionAction, &actions->selectAllAction, &actions->dynamicHelpAction}) {
    disconnect(action, &QAction::triggered, nullptr, nullptr);
  }
  for (QAction* action : {&actions->showDataAction, &actions->showToolTipsAction}) {
    disconnect(action, &QAction::toggled, nullptr, nullptr);
  }

  ProgramPtr program;
  QWidget* const page = widget(index);
  if (auto* const sfcTab = qobject_cast<SFCView*>(page)) {
    sfc::schematic::Model* const scene = sfcTab->model().get();
    connect(&actions->clearSelectionAction, &QAction::triggered, scene,
            &sfc::schematic::Model::clearSelection);
    connect(&actions->selectAllAction, &QAction::triggered, scene, &sfc::schematic::Model::selectAll);
    for (QAction* action : {&actions->showDataAction, &actions->showToolTipsAction}) {
      // Unchecked while nothing listens to toggled, so the diagram just left keeps its own
      // setting.
      action->setChecked(false);
      action->setEnabled(false);
    }
    actions->dynamicHelpAction.setEnabled(true);
    connect(&actions->dynamicHelpAction, &QAction::triggered, scene, &sfc::schematic::Model::showDynamicHelp);
    program = sfcTab->editorModel();
  } else if (auto* const sdfTab = qobject_cast<SDFView*>(page)) {
    sdf::schematic::Model* const scene = sdfTab->model().get();
    connect(&actions->clearSelectionAction, &QAction::triggered, scene, &QGraphicsScene::clearSelection);
    connect(&actions->selectAllAction, &QAction::triggered, scene, &sdf::schematic::Model::selectAll);
    // The values follow the user's choice on every diagram; descriptions are the diagram's own.
    if (!scene->showToolTips()) {
      scene->setShowData(Actions::connectorValuesChosen());
    }
    // Checked before connected, so that setting the state changes nothing in the scene.
    actions->showDataAction.setEnabled(true);
    actions->showDataAction.setChecked(scene->showData());
    connect(&actions->showDataAction, &QAction::toggled, scene, &sdf::schematic::Model::setShowData);
    actions->showToolTipsAction.setEnabled(true);
    actions->showToolTipsAction.setChecked(scene->showToolTips());
    // The scene is given as context, so the connection ends with it. Checking showDataAction
    // inside the lambda reaches the scene through the toggled connection made above.
    connect(&actions->showToolTipsAction, &QAction::toggled, scene, [scene, actions](bool shown) {
      scene->setShowToolTips(shown);
      // Descriptions put away bring the chosen values back.
      if (!shown && Actions::connectorValuesChosen()) {
        actions->showDataAction.setChecked(true);
      }
    });
    actions->dynamicHelpAction.setEnabled(true);
    connect(&actions->dynamicHelpAction, &QAction::triggered, scene, &sdf::schematic::Model::showDynamicHelp);
    program = sdfTab->editorModel();
  }
  _project->setActiveProgram(program);
  // The chart's tab cannot be closed, as closeSDFTab refuses it, so the button is hidden there.
  _closeButton->setVisible(!qobject_cast<SFCView*>(page));
  if (!_constructing) {
    _project->setLayoutModified(true);
  }
  // Switching tabs does not activate a window, so the page is sent the event by hand. sendEvent()
  // delivers it at once and does not take it over, which is why it may live on the stack.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(page, &activate);
}

void View::on_activeProjectChanged(Project* project) {
  // Another project's view may have taken the shared actions meanwhile; running the tab handling
  // again brings them back to this view's current scene.
  if (project && project == _project) {
    on_currentChanged(currentIndex());
  }
}

void View::on_nextTabAction_triggered() {
  if (count() > 0) {
    // Wraps at the end: with three tabs, index 2 leads to (2 + 1) % 3 = 0. The test for tabs above
    // also prevents a division by zero.
    setCurrentIndex((currentIndex() + 1) % count());
  }
}

void View::on_prevTabAction_triggered() {
  if (count() > 0) {
    int index = currentIndex() - 1;
    if (index < 0) {
      // From the first of three tabs, 0 - 1 = -1 becomes -1 + 3 = 2, the last one.
      index += count();
    }
    setCurrentIndex(index);
  }
}

// ---------------------------------------------------------------------------------------------
// Changes of the programs

void View::on_modelChanged(sdf::model::Model* model, const sdf::model::ModelIndex& index,
                           sdf::model::DataRole role) {
  if (!model || !_project) {
    return;
  }
  const boost::shared_ptr<sdf::model::Model> shared = _project->getModelController(model->subprogram());
  const int tab = getTab(shared);
  // The role decides how much a change disturbs the user: a name change only retitles the tab, the
  // translation and value roles do nothing here, and everything else brings the program's tab to
  // the front.
  switch (role) {
  case sdf::model::NameRole:
    // The null index stands for the program as a whole, so a name change at any other index leaves
    // the title alone.
    if (index == sdf::model::ModelIndex::null && tab >= 0) {
      setTabText(tab, model->data(sdf::model::ModelIndex::null, sdf::model::NameRole).toString());
    }
    return;
  case sdf::model::TranslateRole:
  case sdf::model::ValueWrittenRole:
  case sdf::model::ValueTextRole:
    return;
  default:
    break;
  }
  if (tab < 0) {
    // The tab was closed while the program stayed in the project; a change to the program opens it
    // again.
    on_raiseView(model->subprogram(), true);
  } else {
    raiseView(tab);
  }
}

void View::on_modelChanged(sfc::model::Model*, sfc::model::ModelIndex, int role) {
  // Were ActiveRole let through, a step becoming active would pull the chart to the front and work
  // against on_sfcModel_dataChanged, which shows the step's subprogram instead.
  if (role == sfc::model::ConditionValidRole || role == sfc::model::ActiveRole || !_project ||
      !_project->sfcModel()) {
    return;
  }
  on_raiseView(_project->sfcModel()->getModel());
}

void View::on_sfcModel_dataChanged(sfc::model::ModelIndex index, int role) {
  // Follows the running chart: when a step's activity changes and following is switched on, the
  // tab of that step's subprogram is raised, and built first if need be.
  if (role != sfc::model::ActiveRole || !_project || !_project->followActiveProgram() ||
      !_project->sfcModel()) {
    return;
  }
  const sfc::model::ModelItemPtr item = _project->sfcModel()->item(index);
  if (!item || !boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item->getSFCItem())) {
    return;
  }
  const QString name = _project->sfcModel()->data(index, sfc::model::SubprogramRole).toString();
  // A step without a subprogram has nothing to show.
  if (name.isEmpty()) {
    return;
  }
  const auto modelProject = _project->morlinProject();
  const auto found = modelProject->findSDFModel(util::XmlString(name.toStdString()));
  if (found == modelProject->getSDFModelsEnd()) {
    return;
  }
  const boost::shared_ptr<sdf::model::Model> model = _project->getModelController(*found);
  if (!model) {
    return;
  }
  const int tab = getTab(model);
  if (tab < 0) {
    on_raiseView(*found, true);
  } else {
    raiseView(tab);
  }
}

// ---------------------------------------------------------------------------------------------
// Running marks

void View::setTabActive(const Program* program, bool active) {
  if (!program) {
    return;
  }
  if (auto* const sdfModel = qobject_cast<const sdf::model::Model*>(program)) {
    const int tab = _sdfTabs.value(sdfModel, -1);
    if (tab >= 0) {
      setTabIcon(tab, active ? _runningIcon : _idleIcon);
      // Remembers the one subprogram tab that on_executionStateChanged is to repaint when the run
      // is suspended or resumed.
      _runningTab = active ? tab : -1;
    }
  } else if (auto* const sfcModel = qobject_cast<const sfc::model::Model*>(program)) {
    const int tab = _sfcTabs.value(sfcModel, -1);
    if (tab >= 0) {
      setTabIcon(tab, active ? _runningIcon : _idleIcon);
    }
  } else {
    return;
  }
  // Recorded even if the program has no tab, so that on_raiseView can mark a tab opened later in
  // the run.
  if (active) {
    _activePrograms.insert(program);
  } else {
    _activePrograms.remove(program);
  }
}

void View::on_executionStateChanged(morlin::sim::ExecutionState::State_t state) {
  // A run counts as one of the main program if it starts from the first tab or if everything is
  // started. Otherwise the current tab is taken as the running one, unless setTabActive has
  // already named another.
  const bool mainProgram = currentIndex() == 0 || (_project && _project->isStartAll());
  if (!mainProgram && _runningTab == -1) {
    _runningTab = currentIndex();
  }
  switch (state) {
  case morlin::sim::ExecutionState::RUNNING:
    if (_runningTab >= 0) {
      setTabIcon(_runningTab, _runningIcon);
    }
    // On resuming, the current tab says nothing about what was started. Example: a run starts from
    // tab 2, is suspended, and the user selects tab 0 before resuming. mainProgram is now true,
    // but _runSuspended is set and _mainTabMarked is not, so tab 0 stays unmarked and only tab 2
    // turns green.
    if ((!_runSuspended && mainProgram) || _mainTabMarked) {
      _mainTabMarked = true;
      setTabIcon(0, _runningIcon);
    }
    _runSuspended = false;
    break;
  case morlin::sim::ExecutionState::SUSPENDED:
    if (_runningTab >= 0) {
      setTabIcon(_runningTab, _suspendedIcon);
    }
    if (_mainTabMarked) {
      setTabIcon(0, _suspendedIcon);
    }
    _runSuspended = true;
    break;
  case morlin::sim::ExecutionState::TERMINATED:
    // Resets every tab and all marks together, so that the next run starts from a clean state.
    for (int i = 0; i < count(); ++i) {
      setTabIcon(i, _idleIcon);
    }
    _runningTab = -1;
    _mainTabMarked = false;
    _runSuspended = false;
    _activePrograms.clear();
    break;
  }
}

// ---------------------------------------------------------------------------------------------
// Closing

void View::on_closeClicked() { closeCurrentTab(); }

// The menu may have been opened on a tab that is not the current one, hence the stored index.
void View::on_closeFromContextMenu() { closeSDFTab(_contextMenuTab); }

void View::closeCurrentTab() { closeSDFTab(currentIndex()); }

void View::closeSDFTab(int index) {
  if (index < 0 || index >= count() || !_project) {
    return;
  }
  auto* const page = qobject_cast<SDFView*>(widget(index));
  if (!page) {
    QMessageBox::information(this, tr("Close Tab"), tr("The main program tab cannot be closed."),
                             QMessageBox::Ok);
    return;
  }
  // These copies keep the editing model and the subprogram alive while the project and the page
  // let go of them below.
  const boost::shared_ptr<sdf::model::Model> model = page->editorModel();
  const boost::shared_ptr<morlin::sdf::Model> subprogram = model->subprogram();
  // A subprogram that some step still runs loses only its tab and stays in the project. The same
  // goes for an unused but protected one without the password: its tab closes without a question.
  const bool used = !_project->morlinProject()->getSFCSimples(subprogram).empty();
  // A protected subprogram is removed only by someone who gave the project's password.
  const bool removable = !used && (!page->model()->isProtected() || passwordValidated());
  if (removable) {
    if (QMessageBox::question(
            this, tr("Close"),
            tr("This will remove the subprogram from the project. Do you want to close the tab?"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
      return;
    }
    _project->removeSDFModel(subprogram, true);
    // A later change of the removed subprogram would otherwise reach on_modelChanged and ask for a
    // new tab.
    disconnect(model.get(), &sdf::model::Model::modelChanged, this, nullptr);
  }
  removeSDFView(model);
  // The stored index may now mean a different tab, so it is forgotten.
  _runningTab = -1;
}

// ---------------------------------------------------------------------------------------------
// Tab menu and protection

bool View::passwordValidated() const { return _project && _project->passwordValidated(); }

void View::fillTabMenu(QMenu* menu, int tab) {
  // Set before the menu is filled, because the slots behind the entries take no argument and read
  // the tab from here.
  _contextMenuTab = tab;
  if (tab < 0 || tab >= count()) {
    return;
  }
  const bool validated = passwordValidated();
  auto add = [this, menu](const char* icon, const QString& text, void (View::*slot)()) {
    QAction* const action = menu->addAction(QIcon(QString::fromLatin1(icon)), text);
    connect(action, &QAction::triggered, this, slot);
  };
  // Offers the one way out of a protection, Unlock for read-only and Show for hidden, and reports
  // whether the program is protected. If so, the callers stop, so that no other command appears
  // beside it.
  auto addProtection = [&](bool isProtected, bool readOnly) {
    if (isProtected && readOnly) {
      add(":/canvo_lib/icons/unlock.png", tr("Unlock"), &View::on_unlockModel_triggered);
    } else if (isProtected) {
      add(":/canvo_lib/icons/show.png", tr("Show"), &View::on_unlockModel_triggered);
    }
    return isProtected;
  };
  if (auto* const page = qobject_cast<SDFView*>(widget(tab))) {
    const bool isProtected = page->model()->isProtected();
    if (validated && addProtection(isProtected, page->model()->isReadOnly())) {
      return;
    }
    // Without the password a protected subprogram gets no entries at all, and contextMenuEvent
    // then shows no menu.
    if (!validated && isProtected) {
      return;
    }
    add(":/canvo_lib/icons/rename_program16.png", tr("Rename..."), &View::on_renameSDF_triggered);
    if (validated) {
      add(":/canvo_lib/icons/lock.png", tr("Lock"), &View::on_lockModel_triggered);
      add(":/canvo_lib/icons/hide.png", tr("Hide"), &View::on_hideModel_triggered);
    }
    menu->addSeparator();
    add(":/canvo_lib/icons/delete16.png", tr("Close"), &View::on_closeFromContextMenu);
  } else if (auto* const chart = qobject_cast<SFCView*>(widget(tab))) {
    // The order counts: without the password the test ends at once, and no Unlock or Show entry is
    // added for the chart.
    if (!validated || addProtection(chart->model()->isProtected(), chart->model()->isReadOnly())) {
      return;
    }
    add(":/canvo_lib/icons/lock.png", tr("Lock"), &View::on_lockModel_triggered);
    add(":/canvo_lib/icons/hide.png", tr("Hide"), &View::on_hideModel_triggered);
  }
}

void View::contextMenuEvent(QContextMenuEvent* event) {
  // The event's position is relative to the whole widget, while tabAt() expects tab bar
  // coordinates. It gives -1 for a click beside the tabs.
  const int tab = tabBar()->tabAt(tabBar()->mapFrom(this, event->pos()));
  if (tab < 0) {
    return;
  }
  QMenu menu(this);
  fillTabMenu(&menu, tab);
  if (!menu.isEmpty()) {
    menu.exec(event->globalPos());
  }
}

void View::setProtection(int level) {
  if (_contextMenuTab < 0 || _contextMenuTab >= count() || !_project) {
    return;
  }
  // Works on the tab the menu was opened for. Any tab that is not an SDFView is taken to be the
  // chart.
  if (auto* const page = qobject_cast<SDFView*>(widget(_contextMenuTab))) {
    page->editorModel()->subprogram()->setProtection(level);
  } else if (_project->sfcModel()) {
    _project->sfcModel()->getModel()->setProtection(level);
  }
}

void View::on_lockModel_triggered() { setProtection(ReadOnly); }
void View::on_hideModel_triggered() { setProtection(Hidden); }
void View::on_unlockModel_triggered() { setProtection(Unprotected); }

// ---------------------------------------------------------------------------------------------
// Names

QStringList View::sdfNames() const {
  QStringList names;
  if (_project) {
    // Goes through the project's models and not the tabs, so that names of subprograms whose tabs
    // are closed count too.
    for (const auto& model : _project->sdfModels()) {
      if (model) {
        names.append(model->data(sdf::model::ModelIndex::null, sdf::model::NameRole).toString());
      }
    }
  }
  return names;
}

QString View::proposedSdfName() const {
  const QStringList names = sdfNames();
  const QString base = tr("Subprogram");
  QString name = base;
  // Tries the bare word first and then adds numbers: if "Subprogram" and "Subprogram 1" are taken,
  // the result is "Subprogram 2". The list is finite, so the loop ends.
  for (int n = 1; names.contains(name, Qt::CaseSensitive); ++n) {
    name = base + QLatin1Char(' ') + QString::number(n);
  }
  return name;
}

void View::on_renameSDF_triggered() {
  auto* const page = qobject_cast<SDFView*>(widget(_contextMenuTab));
  // widget() gives null for an index without a page, and the cast gives null for the chart, so a
  // rename goes ahead only for a subprogram's tab.
  if (_contextMenuTab < 0 || !page || !_project) {
    return;
  }
  // The dialog takes the validator over.
  auto* const validator = new RenameSDFValidator;
  validator->setInvalidNames(sdfNames());
  const QString current =
      page->editorModel()->data(sdf::model::ModelIndex::null, sdf::model::NameRole).toString();
  gui::RenameDialog dialog(this, false, current, validator);
  dialog.setWindowTitle(tr("Rename Subprogram"));
  if (dialog.exec() == QDialog::Accepted) {
    _project->renameSDFModel(page->editorModel()->subprogram(), dialog.name());
  }
}

void View::newSdf(const sfc::model::ModelIndex& step) {
  if (!_project) {
    return;
  }
  gui::RenameDialog dialog(this, true, proposedSdfName(), new RenameSDFValidator);
  dialog.setWindowTitle(tr("New Subprogram"));
  // Cancelling leaves the project and the step as they were; the callers find out by looking at
  // the step again.
  if (dialog.exec() != QDialog::Accepted) {
    return;
  }
  const boost::shared_ptr<morlin::sdf::Model> subprogram = morlin::sdf::Model::create(
      _project->morlinProject().get(), util::XmlString(dialog.name().toStdString()));
  _project->addSDFModel(subprogram, step);
}

// ---------------------------------------------------------------------------------------------
// Zoom and magnifier

void View::zoomIn() {
  // The cast gives null when there is no current tab, so the command then does nothing.
  if (auto* const tab = qobject_cast<TabView*>(currentWidget())) {
    tab->zoomIn();
  }
}

void View::zoomOut() {
  if (auto* const tab = qobject_cast<TabView*>(currentWidget())) {
    tab->zoomOut();
  }
}

void View::fit() {
  if (auto* const tab = qobject_cast<TabView*>(currentWidget())) {
    tab->fit();
  }
}

void View::setMagnifierEnabled(bool enabled) {
  // Unlike zooming, the magnifier is a mode, so it goes to all tabs and stays the same when the
  // user switches between them.
  for (int i = 0; i < count(); ++i) {
    if (auto* const tab = qobject_cast<TabView*>(widget(i))) {
      tab->setMagnifierEnabled(enabled);
    }
  }
}

} // namespace project
} // namespace canvo
