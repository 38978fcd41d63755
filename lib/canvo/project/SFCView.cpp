/*
 * Puts the main program's chart and the variable manager side by side in a splitter and turns edit
 * actions into calls on the chart's scene. The scene's selection decides which of the tab's own
 * insert actions are enabled, while the delete actions are shared through the Actions singleton
 * and so pass an activity check first. The model's protection switches editing on or off, both
 * when it changes and when the tab is shown.
 */
#include "canvo/project/SFCView.h"

#include <set>

#include <QShowEvent>
#include <QSplitter>

#include "canvo/Actions.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/project/SFCToolBar.h"
#include "canvo/project/View.h"
#include "canvo/sfc/model/ModelItem.h"
#include "canvo/sfc/schematic/Model.h"
#include "canvo/sfc/schematic/View.h"
#include "canvo/variablemanager/MainView.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "tyk/qt/translation/Manager.h"

namespace canvo {
namespace project {

// The insert actions are members that also have this tab as parent: they are destroyed with the
// members, before the QObject base deletes its children, and so are not deleted twice.
SFCView::SFCView(View* view, const boost::shared_ptr<sfc::model::Model>& model)
    : TabView(view), _model(model), _stepTransitionBefore(this), _stepTransitionAfter(this),
      _alternativeBranchLeft(this), _alternativeBranchRight(this), _parallelBranchLeft(this),
      _parallelBranchRight(this), _jumpAfter(this) {
  Actions* const actions = Actions::singleton();
  const std::pair<QAction*, const char*> icons[] = {
      {&_stepTransitionBefore, ":/canvo_lib/icons/step_transition_before.png"},
      {&_stepTransitionAfter, ":/canvo_lib/icons/step_transition_after.png"},
      {&_alternativeBranchLeft, ":/canvo_lib/icons/alternativebranch_left.png"},
      {&_alternativeBranchRight, ":/canvo_lib/icons/alternativebranch_right.png"},
      {&_parallelBranchLeft, ":/canvo_lib/icons/parallelbranch_left.png"},
      {&_parallelBranchRight, ":/canvo_lib/icons/parallelbranch_right.png"},
      {&_jumpAfter, ":/canvo_lib/icons/jump_after.png"}};
  for (const auto& entry : icons) {
    entry.first->setIcon(QIcon(QString::fromLatin1(entry.second)));
    entry.first->setEnabled(false);
  }

  _toolBar = new SFCToolBar(this);
  addToolBar(Qt::LeftToolBarArea, _toolBar);

  _splitter = new QSplitter();
  _splitter->setHandleWidth(1);
  _splitter->setOrientation(Qt::Horizontal);
  setCentralWidget(_splitter);

  _scene = sfc::schematic::Model::create(_model);
  connect(_scene.get(), &QGraphicsScene::selectionChanged, this, &SFCView::on_selectionChanged);
  _chartView = new sfc::schematic::View(_scene, nullptr);
  _chartView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  policy.setHorizontalStretch(5);
  _chartView->setSizePolicy(policy);
  _splitter->addWidget(_chartView);

  _variableManager = new variablemanager::MainView(_model->project(), this);
  _splitter->addWidget(_variableManager);

  // The lambda drops the checked flag that triggered() carries, which would otherwise arrive as
  // wholeBranch.
  connect(&actions->removeAction, &QAction::triggered, this, [this] { on_removeAction_triggered(false); });
  connect(&actions->removeBranchAction, &QAction::triggered, this, &SFCView::on_removeBranchAction_triggered);
  connect(&_stepTransitionBefore, &QAction::triggered, this, &SFCView::on_stepTransitionBefore_triggered);
  connect(&_stepTransitionAfter, &QAction::triggered, this, &SFCView::on_stepTransitionAfter_triggered);
  connect(&_alternativeBranchLeft, &QAction::triggered, this, &SFCView::on_alternativeBranchLeft_triggered);
  connect(&_alternativeBranchRight, &QAction::triggered, this, &SFCView::on_alternativeBranchRight_triggered);
  connect(&_parallelBranchLeft, &QAction::triggered, this, &SFCView::on_parallelBranchLeft_triggered);
  connect(&_parallelBranchRight, &QAction::triggered, this, &SFCView::on_parallelBranchRight_triggered);
  connect(&_jumpAfter, &QAction::triggered, this, &SFCView::on_jumpAfter_triggered);
  connect(_model.get(), &sfc::model::Model::dataChanged, this, &SFCView::on_model_dataChanged);

  setMagnifierEnabled(actions->magnifierAction.isChecked());
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &SFCView::translate);
  // The signal brings later language changes only, so the first texts are set here.
  translate();
}

// Members are released before the base class deletes the child widgets, so the chart view would
// outlast this tab's hold on the scene.
SFCView::~SFCView() {
  // No view may refer to a destroyed scene.
  _chartView->setScene(nullptr);
}

// The order is a contract: on_selectionChanged() uses the scene's action numbers as positions in
// this list, so a reordering here must be matched by possibleActions().
QList<QAction*> SFCView::insertActions() {
  return {&_stepTransitionBefore,
          &_stepTransitionAfter,
          &_alternativeBranchLeft,
          &_alternativeBranchRight,
          &_parallelBranchLeft,
          &_parallelBranchRight,
          &_jumpAfter};
}

void SFCView::translate() {
  _stepTransitionBefore.setText(tr("Insert step/transition (before)"));
  _stepTransitionAfter.setText(tr("Insert step/transition (after)"));
  _alternativeBranchLeft.setText(tr("Insert alternative branch (left)"));
  _alternativeBranchRight.setText(tr("Insert alternative branch (right)"));
  _parallelBranchLeft.setText(tr("Insert parallel branch (left)"));
  _parallelBranchRight.setText(tr("Insert parallel branch (right)"));
  _jumpAfter.setText(tr("Insert jump (at the end of branch)."));
}

// Each SFCView connects to the same shared delete actions, and this check lets just the tab in use
// respond. Without a view the tab counts as inactive.
bool SFCView::isActive() const {
  return view() && view()->isActive(_model) && Manager::singleton()->activeProject() == _model->project();
}

void SFCView::setMagnifierEnabled(bool enabled) { applyMagnifier(_chartView, enabled); }
void SFCView::zoomIn() { _chartView->zoomIn(); }
void SFCView::zoomOut() { _chartView->zoomOut(); }

void SFCView::updateActions() {
  Actions::singleton()->fitAction.setEnabled(false);
  const bool editable = !_scene->isProtected();
  setEditActionsEnabled(editable);
  _toolBar->setEnabled(editable);
  _variableManager->setEnabled(editable);
}

// Switches all insert actions off first, so none stays enabled from the previous selection. If
// possibleActions() yields 0 and 6, just the step/transition before and the jump are enabled;
// numbers outside 0 to 6 are ignored.
void SFCView::on_selectionChanged() {
  const QList<QAction*> actions = insertActions();
  for (QAction* action : actions) {
    action->setEnabled(false);
  }
  for (const int number : _scene->possibleActions()) {
    if (number >= 0 && number < actions.size()) {
      actions.at(number)->setEnabled(true);
    }
  }
}

void SFCView::on_removeBranchAction_triggered() {
  if (isActive()) {
    on_removeAction_triggered(true);
  }
}

// The subprograms must be gathered before remove(), because afterwards the indexes would name
// steps that are gone. The set holds a subprogram once, however many removed steps use it, and its
// shared pointers keep it alive across the removal.
void SFCView::on_removeAction_triggered(bool wholeBranch) {
  if (!isActive()) {
    return;
  }
  QList<sfc::model::ModelIndex> steps;
  std::set<boost::shared_ptr<morlin::sdf::Model>> subprograms;
  if (_scene->willRemoveStepItems(&steps, wholeBranch)) {
    for (const sfc::model::ModelIndex& index : steps) {
      const sfc::model::ModelItemPtr item = _model->item(index);
      // Stays null for a missing item or one that is not an SFCSimple; both are skipped below.
      const auto step = item ? boost::dynamic_pointer_cast<morlin::sfc::SFCSimple>(item->getSFCItem())
                             : boost::shared_ptr<morlin::sfc::SFCSimple>();
      if (step && step->getSDFModel()) {
        subprograms.insert(step->getSDFModel());
      }
    }
  }
  _scene->remove(wholeBranch);
  morlin::model::Project* const modelProject = _model->getModel()->getProject();
  // Asked after the removal, so that only remaining steps count. If two of three steps sharing a
  // subprogram are removed, one is left and no signal goes out; if all three go, raiseSDFView is
  // emitted once.
  for (const auto& subprogram : subprograms) {
    // A subprogram that lost its last step stays visible in a tab of its own.
    if (modelProject && modelProject->getSFCSimples(subprogram).empty()) {
      emit raiseSDFView(subprogram, false);
    }
  }
}

// The insert slots need no isActive() check: their actions belong to this tab, unlike the shared
// delete actions.
void SFCView::on_stepTransitionBefore_triggered() { _scene->insertStepTransitionBefore(); }
void SFCView::on_stepTransitionAfter_triggered() { _scene->insertStepTransitionAfter(); }
void SFCView::on_alternativeBranchLeft_triggered() { _scene->insertAlternativeBranchLeft(); }
void SFCView::on_alternativeBranchRight_triggered() { _scene->insertAlternativeBranchRight(); }
void SFCView::on_parallelBranchLeft_triggered() { _scene->insertParallelBranchLeft(); }
void SFCView::on_parallelBranchRight_triggered() { _scene->insertParallelBranchRight(); }
void SFCView::on_jumpAfter_triggered() { _scene->insertJumpAfter(); }

void SFCView::on_model_dataChanged(sfc::model::ModelIndex, int role) {
  if (role == sfc::model::ProtectionRole) {
    _chartView->updateBackground();
    updateActions();
  }
}

void SFCView::showEvent(QShowEvent* event) {
  TabView::showEvent(event);
  // The shared actions may still carry the state that another tab gave them, so they are set anew
  // for this chart.
  updateActions();
}

} // namespace project
} // namespace canvo
