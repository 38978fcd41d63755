/*
 * Backs one open project of the editor: it builds or reads the model project, wraps its programs,
 * devices and global variables for the GUI, and turns requests into undo commands, runs and files.
 * Changes come back through the model project's notifications, which on_notify turns into table
 * entries and signals. A run goes from the start slots through start() to the execution, whose
 * state reports set mode and buttons. Saving writes model part and layout with one shared id
 * session, and loading needs such a session to match the two again. The file's hash, kept after
 * either, is what the disk check compares with.
 */
#include "canvo/project/Project.h"

#include <memory>
#include <vector>

#include <algorithm>
#include <set>
#include <typeinfo>

#include <boost/range/iterator_range.hpp>

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QFileSystemWatcher>
#include <QIcon>
#include <QMainWindow>
#include <QPixmap>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QUndoStack>

#include <boost/filesystem/path.hpp>
#include <xercesc/dom/DOM.hpp>

#include "canvo/Actions.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Device.h"
#include "canvo/project/Execution.h"
#include "canvo/project/ProjectLock.h"
#include "canvo/project/Simulation.h"
#include "canvo/gui/CreateVariableDialog.h"
#include "canvo/gui/RenameDialog.h"
#include "canvo/project/actions/AddDeviceInstance.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/actions/SetGlobalVariableValue.h"
#include "canvo/project/actions/RenameGlobalVariable.h"
#include "canvo/variablemanager/NameValidator.h"
#include "canvo/project/actions/RemoveGlobalVariable.h"
#include "canvo/project/View.h"
#include "canvo/project/actions/AddSDFModel.h"
#include "canvo/project/actions/BeginUndoMacro.h"
#include "canvo/project/actions/EndUndoMacro.h"
#include "canvo/project/actions/RemoveSDFModel.h"
#include "canvo/project/actions/RenameSDFModel.h"
#include "canvo/project/settings/Skill.h"
#include "canvo/sdf/model/ActorItem.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sfc/model/Model.h"
#include "canvo/sfc/model/NewStep.h"
#include "canvo/sfc/model/actions/SetData.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/gen/CleanupGenerator.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/model/ProjectReader.h"
#include "morlin/model/ProjectSettings.h"
#include "morlin/model/XMLGenerator.h"
#include "morlin/sdf/model/XMLGenerator.h"
#include "morlin/sdf/model/Actor.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/model/ProgramRef.h"
#include "morlin/sfc/model/SFCItem.h"
#include "morlin/sfc/model/SFCJump.h"
#include "morlin/sfc/model/SFCSimple.h"
#include "morlin/sfc/model/SFCTransition.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/thread/XTime.h"
#include "tessil/xercesc/DOMUtil.h"
#include "plugin/simulation/ProjectFolder.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/qt/UndoAction.h"
#include "tyk/qt/translation/MessageText.h"
#include "tyk/qt/translation/Manager.h"

using namespace XERCES_CPP_NAMESPACE;

// Stands outside the namespaces because Q_INIT_RESOURCE declares a function at the point of use;
// inside a namespace that declaration would name a different function and fail to link.
static void initCanvoResources() { Q_INIT_RESOURCE(canvo_lib); }

namespace canvo {
namespace project {

namespace {

const char* const ModelNamespace = "http://vantel.invalid/schema/model";
const char* const XmlnsNamespace = "http://www.w3.org/2000/xmlns/";
const char* const XsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// The roles the project hears from its model project, in registration order.
const morlin::observer::DataRole ProjectRoles[] = {
    morlin::observer::PROGRAM_ADDED,           morlin::observer::PROGRAM_REMOVED,
    morlin::observer::GLOBAL_VARIABLE_ADDED,   morlin::observer::GLOBAL_VARIABLE_REMOVED,
    morlin::observer::GLOBAL_VARIABLE_RENAMED, morlin::observer::TYPE_CHANGED,
    morlin::observer::VALUE_CHANGED,           morlin::observer::VALUE_HISTORY};

// Ids refused while a program runs: the structural device changes.
const unsigned RunRefusedMask = 0xecc0;

// Xerces documents are given back with release() and not with delete, so the smart pointer needs
// its own deleter.
struct DocumentRelease {
  void operator()(DOMDocument* document) const {
    if (document) {
      document->release();
    }
  }
};
// The methods that use it declare the guard after their XmlSerializer, so at the end of the scope
// the document is released before the serializer goes.
typedef std::unique_ptr<DOMDocument, DocumentRelease> DocumentGuard;

// Read from the settings at each call, so a changed setting counts for the next project or step
// that is made. Without an entry the slice is 0.
util::XTime defaultTimeSlice() {
  return util::XTime(QSettings().value("Models/SDF/DefaultTimeSlice", 0.0).toDouble());
}

// A missing attribute comes back as an empty string, as the DOM defines it; a caller that must
// tell missing from empty asks hasAttribute first.
std::string attribute(DOMElement* element, const char* name) {
  return util::XmlString(element->getAttribute(util::XmlString(name))).toStdString();
}

// A decimal tab index; text that is no number, or does not fit, counts as 0.
int tabIndex(const std::string& text) {
  bool ok = false;
  // The sign is kept: "3" gives 3, "-2" gives -2, and "3a" or an empty text gives 0. The caller
  // accepts 1 and above, so 0 and negative numbers both end up as no tab.
  const int index = QString::fromStdString(text).toInt(&ok);
  return ok ? index : 0;
}

// 0xecc0 has the bits 6, 7, 10, 11, 13, 14 and 15 set, so those command ids are refused and, say,
// 8 is not. The cast turns -1, the id of a command that sets none, into a huge number that the
// limit of 15 stops before the shift.
bool refusedWhileRunning(int id) {
  const unsigned value = static_cast<unsigned>(id);
  return value <= 15 && (RunRefusedMask & (1u << value)) != 0;
}

} // namespace

// The order counts: the undo stack exists before the actions built on it, and the actions exist
// before the connections. The registered types can then travel in QVariant and in queued signals.
// There is no model project yet; createPlainProject or createExistingProject makes it.
Project::Project(QObject* parent) : QObject(parent) {
  initCanvoResources();
  qRegisterMetaType<Mode_t>("canvo::project::Project::Mode_t");
  qRegisterMetaType<ProgramPtr>("canvo::project::ProgramPtr");
  qRegisterMetaType<GlobalVariablePtr>("canvo::project::GlobalVariablePtr");
  _undoStack = new QUndoStack(this);

  _undoAction = tyk::qt::UndoAction::createUndoAction(_undoStack, this);
  _redoAction = tyk::qt::UndoAction::createRedoAction(_undoStack, this);
  _startAllAction = createStartAllAction(this);
  _startAction = createStartAction(this);
  _suspendAction = createSuspendAction(this);
  _terminateAction = createTerminateAction(this);
  _addGlobalVariableAction = createAddGlobalVariableAction(this);
  _removeGlobalVariableAction = createRemoveGlobalVariableAction(this);
  _renameGlobalVariableAction = createRenameGlobalVariableAction(this);

  _deviceUpdateTimer = new QTimer(this);

  _redoAction->setIcon(QIcon(":/canvo_lib/icons/redo16.png"));
  _undoAction->setIcon(QIcon(":/canvo_lib/icons/undo16.png"));

  // True means permitted here, not enabled: the method still asks the stack, and as that is empty,
  // both actions start out disabled.
  setUndoActionEnabled(true, QString());
  setRedoActionEnabled(true, QString());

  // The project decides when undo and redo are enabled: the actions no longer follow the stack
  // themselves, every change of the stack's state goes through the permission check instead.
  disconnect(_undoStack, &QUndoStack::canUndoChanged, _undoAction, &QAction::setEnabled);
  disconnect(_undoStack, &QUndoStack::canRedoChanged, _redoAction, &QAction::setEnabled);
  connect(_undoStack, &QUndoStack::canUndoChanged, this,
          [this] { on_undoStack_indexChanged(_undoStack->index()); });
  connect(_undoStack, &QUndoStack::canRedoChanged, this,
          [this] { on_undoStack_indexChanged(_undoStack->index()); });
  connect(_undoStack, &QUndoStack::indexChanged, this, &Project::on_undoStack_indexChanged);
  connect(_undoStack, &QUndoStack::cleanChanged, this, &Project::on_undoStackCleanChanged);
  connect(_startAllAction, &QAction::triggered, this, &Project::on_startAll);
  connect(_startAction, &QAction::triggered, this, &Project::on_start);
  connect(_suspendAction, &QAction::triggered, this, &Project::on_suspend);
  connect(_terminateAction, &QAction::triggered, this, &Project::on_terminate);
  connect(_addGlobalVariableAction, &QAction::triggered, this, &Project::on_addGlobalVariable);
  connect(_removeGlobalVariableAction, &QAction::triggered, this, &Project::on_removeGlobalVariable);
  connect(_renameGlobalVariableAction, &QAction::triggered, this, &Project::on_renameGlobalVariable);

  // The four run buttons were created disabled; sending the initial state through the normal
  // handler gives them the values that belong to it.
  on_executionStateChanged(_executionState);

  _deviceUpdateTimer->setSingleShot(false);
  _deviceUpdateTimer->setInterval(200);
  connect(_deviceUpdateTimer, &QTimer::timeout, this, &Project::on_deviceUpdateTimer_timeout);
  _deviceUpdateTimer->start();

  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Project::translate);
  translate();
}

// The run is stopped and its object deleted first, then the active program is withdrawn, and
// destroyed is emitted while the project's members can still be read. Devices, undo stack and
// observer registrations follow after that signal.
Project::~Project() {
  qDebug().noquote() << "~Project() " + displayName();
  // Stops a run directly: the stop action is disabled while nothing runs.
  on_terminate();
  delete _execution;
  _execution = nullptr;
  setActiveProgram(ProgramPtr());
  emit destroyed(this);
  _devices.clear();
  // Deleted by hand because a child is otherwise deleted in the QObject destructor, after this
  // class's members are gone, while the commands were built with this project and its programs.
  delete _undoStack;
  _undoStack = nullptr;
  // No notification of the model project may reach a project that is going.
  if (_project) {
    for (const morlin::observer::DataRole role : ProjectRoles) {
      _project->deregisterObserver(role, this);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Actions

QAction* Project::createAction(QObject* parent, const QString& disabledIcon, const QString& normalIcon,
                               bool enabled) {
  initCanvoResources();
  QAction* const action = new QAction(parent);
  QIcon icon;
  // An empty path gives a null pixmap, which QIcon ignores, so actions without icon files simply
  // show none.
  icon.addPixmap(disabledIcon.isEmpty() ? QPixmap() : QPixmap(disabledIcon), QIcon::Disabled, QIcon::Off);
  icon.addPixmap(normalIcon.isEmpty() ? QPixmap() : QPixmap(normalIcon), QIcon::Normal, QIcon::Off);
  action->setIcon(icon);
  action->setEnabled(enabled);
  return action;
}

// Created disabled like the other three run actions; setActionState switches them as the run's
// state changes.
QAction* Project::createStartAllAction(QObject* parent) {
  return createAction(parent, ":/canvo_lib/icons/start_disabled.png", ":/canvo_lib/icons/start_normal.png",
                      false);
}

QAction* Project::createStartAction(QObject* parent) {
  return createAction(parent, ":/canvo_lib/icons/startcur_disabled.png",
                      ":/canvo_lib/icons/startcur_normal.png", false);
}

QAction* Project::createSuspendAction(QObject* parent) {
  return createAction(parent, ":/canvo_lib/icons/pause_disabled.png", ":/canvo_lib/icons/pause_normal.png",
                      false);
}

QAction* Project::createTerminateAction(QObject* parent) {
  return createAction(parent, ":/canvo_lib/icons/stop_disabled.png", ":/canvo_lib/icons/stop_normal.png",
                      false);
}

// The three variable actions have no icon and start out enabled, and setActionState leaves them
// alone. Remove and rename find their variable in the action's data when triggered.
QAction* Project::createAddGlobalVariableAction(QObject* parent) {
  return createAction(parent, QString(), QString(), true);
}

QAction* Project::createRemoveGlobalVariableAction(QObject* parent) {
  return createAction(parent, QString(), QString(), true);
}

QAction* Project::createRenameGlobalVariableAction(QObject* parent) {
  return createAction(parent, QString(), QString(), true);
}

// Called by the constructor and again at each language change, so a text set elsewhere would stay
// in the old language. Undo and redo are left out; their tool tips carry the reason of a refusal.
void Project::translate() {
  _startAllAction->setText(tr("Start &all"));
  _startAllAction->setToolTip(tr("Start the main program"));
  _startAction->setText(tr("&Start"));
  _startAction->setToolTip(tr("Start the current subprogram"));
  _suspendAction->setText(tr("S&uspend"));
  _suspendAction->setToolTip(tr("Suspend the current subprogram"));
  _terminateAction->setText(tr("&Stop"));
  _terminateAction->setToolTip(tr("Stop the running program"));
  _addGlobalVariableAction->setText(tr("A&dd"));
  _addGlobalVariableAction->setToolTip(tr("Add a global variable"));
  _removeGlobalVariableAction->setText(tr("&Remove"));
  _removeGlobalVariableAction->setToolTip(tr("Remove the selected global variable"));
  _renameGlobalVariableAction->setText(tr("Re&name"));
  _renameGlobalVariableAction->setToolTip(tr("Rename the selected global variable"));
}

// ---------------------------------------------------------------------------------------------
// State

QList<GlobalVariablePtr> Project::globalVariables() const {
  // The order follows the table, which is keyed by the model variable and not by name, so a caller
  // that needs sorted names must sort them.
  QList<GlobalVariablePtr> list;
  for (const auto& entry : _globalVariables) {
    list.append(entry.second);
  }
  return list;
}

QStringList Project::globalVariableNames() const {
  QStringList names;
  for (const auto& entry : _globalVariables) {
    names.append(entry.second->name());
  }
  return names;
}

// Walks the table, since its key is not the name. The comparison is case-sensitive, and an unknown
// name gives a null pointer.
GlobalVariablePtr Project::getGlobalVariable(const QString& name) const {
  for (const auto& entry : _globalVariables) {
    if (entry.second->name() == name) {
      return entry.second;
    }
  }
  return GlobalVariablePtr();
}

GlobalVariablePtr
Project::getGlobalVariable(const boost::shared_ptr<morlin::model::GlobalVariable>& variable) const {
  const auto found = _globalVariables.find(variable);
  return found == _globalVariables.end() ? GlobalVariablePtr() : found->second;
}

// Undoing the content back to the saved point does not clear the layout flag; saveAs does that
// through setLayoutModified.
bool Project::isModified() const { return _layoutModified || isContentModified(); }

// A project without a file path can be saved although nothing was changed, so that a new one can
// get its first file.
bool Project::isSavable() const { return isModified() || _fileInfo.filePath().isEmpty(); }

// Measured from the last clean mark: after a save, one change and its undo bring the stack back to
// clean, and the content counts as unmodified again.
bool Project::isContentModified() const { return !_undoStack->isClean(); }

void Project::setView(View* view) {
  // The run's state reaches the view once runs exist; until then there is nothing to connect.
  _view = view;
}

// Signals at each call, even for the program that is already active. A null pointer is valid and
// means that no program is current; starting the current subprogram then finds nothing to run.
void Project::setActiveProgram(const ProgramPtr& program) {
  _activeProgram = program;
  emit activeProgramChanged(program);
}

void Project::setLayoutModified(bool modified) {
  _layoutModified = modified;
  emit projectWasModified(this);
}

// The blocker lives to the end of the method and so covers the slots that modeChanged calls, not
// just the assignment. Setting the current mode again emits nothing.
void Project::setMode(Mode_t mode) {
  View::RaiseTabBlocker blocker(_view);
  if (mode != _mode) {
    _mode = mode;
    if (mode == EditMode) {
      clearUnconnectedNote();
    }
    emit modeChanged(mode);
  }
}

void Project::clearUnconnectedNote() {
  if (_unconnectedNote.isEmpty()) {
    return;
  }
  // Only the note itself: a message shown since then stays.
  auto* const window = _view ? qobject_cast<QMainWindow*>(_view->window()) : nullptr;
  // There may be no view, or its window may be no QMainWindow; then the stored text is dropped
  // without touching a status bar.
  if (window && window->statusBar()->currentMessage() == _unconnectedNote) {
    window->statusBar()->clearMessage();
  }
  _unconnectedNote.clear();
}

// The mode that the next RUNNING report switches to, kept apart from the current one. It also
// decides whether the start action is available, here and after a run ends.
void Project::setStartMode(Mode_t mode) {
  _startMode = mode;
  _startAction->setEnabled(mode == RunMode);
}

// The model project is told only of a real change and may not exist yet; the mode is then just
// kept here. The start mode goes back to RunMode at each call, also when the execution mode stays
// the same.
void Project::setExecutionMode(tessil::ExecutionMode_t mode) {
  if (mode != _executionMode) {
    _executionMode = mode;
    if (_project) {
      _project->setExecutionMode(mode);
    }
    emit executionModeChanged();
  }
  setStartMode(RunMode);
}

// ---------------------------------------------------------------------------------------------
// Undo and redo permission

bool Project::isActionPermitted(const QUndoCommand* command, QString* reason) const {
  // The nested disable count comes before all other tests and applies in edit mode too. The reason
  // is written only on a refusal, so a caller that reuses its string must clear it.
  if (_undoRedoDisabled != 0) {
    if (reason) {
      *reason = tr("Action is currently not permitted");
    }
    return false;
  }
  // A null command stands for an index outside the stack and is permitted: whether there is
  // anything to undo or redo is asked of the stack later, in setUndoActionEnabled and
  // setRedoActionEnabled.
  if (!command || _mode != RunMode) {
    return true;
  }
  // A walk over the command tree, without recursion: macros may hold thousands of commands.
  std::vector<const QUndoCommand*> pending{command};
  // One refused command anywhere in the tree refuses the whole macro, since undo and redo run a
  // macro as one piece.
  while (!pending.empty()) {
    const QUndoCommand* const next = pending.back();
    pending.pop_back();
    if (refusedWhileRunning(next->id())) {
      if (reason) {
        *reason = tr("Action not permitted while program is running");
      }
      return false;
    }
    // Pushed from last to first so that the first child is popped next: children A, B, C go in as
    // C, B, A and are looked at as A, B, C.
    for (int i = next->childCount() - 1; i >= 0; --i) {
      pending.push_back(next->child(i));
    }
  }
  return true;
}

// Takes a position on the undo stack. On an empty stack the redo index 0 and the undo index -1
// both lie outside and become a null command, which the other overload answers.
bool Project::isActionPermitted(int index, QString* reason) const {
  const QUndoCommand* const command =
      (index >= 0 && index < _undoStack->count()) ? _undoStack->command(index) : nullptr;
  return isActionPermitted(command, reason);
}

// The tool tip shows the reason of a refusal and is emptied when the action is permitted. While
// the disable count is above zero, a true argument is treated like a refusal.
void Project::setUndoActionEnabled(bool enabled, const QString& toolTip) {
  if (enabled && _undoRedoDisabled == 0) {
    _undoAction->setEnabled(_undoStack->canUndo());
    _undoAction->setToolTip(QString());
  } else {
    _undoAction->setEnabled(false);
    _undoAction->setToolTip(toolTip);
  }
}

void Project::setRedoActionEnabled(bool enabled, const QString& toolTip) {
  if (enabled && _undoRedoDisabled == 0) {
    _redoAction->setEnabled(_undoStack->canRedo());
    _redoAction->setToolTip(QString());
  } else {
    _redoAction->setEnabled(false);
    _redoAction->setToolTip(toolTip);
  }
}

// Calls nest: two calls with false need two with true before undo and redo return. A surplus true
// is ignored, so the count does not fall below zero.
void Project::setUndoRedoEnabled(bool enabled) {
  if (!enabled) {
    if (++_undoRedoDisabled == 1) {
      _undoAction->setEnabled(false);
      _undoAction->setToolTip(QString());
      _redoAction->setEnabled(false);
      _redoAction->setToolTip(QString());
    }
    return;
  }
  if (_undoRedoDisabled > 0 && --_undoRedoDisabled == 0) {
    setUndoActionEnabled(true, QString());
    setRedoActionEnabled(true, QString());
    // The two calls above ask the stack alone; this check then takes an action back if its command
    // is refused during a run.
    on_undoStack_indexChanged(_undoStack->index());
  }
}

// The index names the command that redo would run, and index - 1 the one that undo would take
// back. With three commands and index 2, command 2 is tested for redo and command 1 for undo.
void Project::on_undoStack_indexChanged(int index) {
  QString reason;
  if (isActionPermitted(index, &reason)) {
    setRedoActionEnabled(true, QString());
  } else {
    setRedoActionEnabled(false, reason);
  }
  reason.clear();
  if (isActionPermitted(index - 1, &reason)) {
    setUndoActionEnabled(true, QString());
  } else {
    setUndoActionEnabled(false, reason);
  }
}

// The first change ends the empty state, and returning to clean by undo does not restore it. Both
// directions are signalled, so that a modified mark can come and go.
void Project::on_undoStackCleanChanged(bool clean) {
  if (!clean) {
    _empty = false;
  }
  emit projectWasModified(this);
}

// ---------------------------------------------------------------------------------------------
// Runs: the run control comes with the execution; until then a project never leaves the edit mode
// by itself.

void Project::setActionState(bool startAll, bool start, bool suspend, bool terminate) {
  // The run slots pass false four times before they act, so that the buttons cannot send a second
  // request until the execution reports its new state.
  _startAllAction->setEnabled(startAll);
  _startAction->setEnabled(start);
  _suspendAction->setEnabled(suspend);
  _terminateAction->setEnabled(terminate);
}

// Turns the execution's reports into buttons, mode and undo permission. It is also called directly
// with TERMINATED when a start fails, which brings back the buttons that the start slots switched
// off. States not listed leave everything as it is.
void Project::on_executionStateChanged(morlin::sim::ExecutionState::State_t state) {
  _executionState = state;
  switch (state) {
  case morlin::sim::ExecutionState::RUNNING:
    setActionState(false, false, true, true);
    setMode(_startMode);
    // Comes after the mode switch, because commands are refused by their id in RunMode alone;
    // asked before it, the check would still let the structural device changes through.
    on_undoStack_indexChanged(_undoStack->index());
    break;
  case morlin::sim::ExecutionState::SUSPENDED:
    // Offers just the start action that began the run as the way to continue: after a start of
    // all, that button and stop are on, the other two off. The mode does not return to EditMode,
    // so start() then builds no new execution.
    setActionState(_startAll, !_startAll, false, true);
    break;
  case morlin::sim::ExecutionState::TERMINATED:
    setActionState(true, _startMode == RunMode, false, false);
    setMode(EditMode);
    setUndoActionEnabled(true, QString());
    setRedoActionEnabled(true, QString());
    break;
  default:
    break;
  }
}

// Serves a first start as well as the continuation of a suspended run. In EditMode it checks the
// program, prepares the variables and replaces the execution; otherwise it goes straight to the
// existing one.
void Project::start() {
  _runNotificationsMuted = false;
  // An execution whose last run has not stopped yet is kept: it refuses the start.
  if (_mode == EditMode && !(_execution && _execution->isStopping())) {
    // Checked before anything is replaced, so a refused start leaves the variables and the
    // previous execution untouched.
    if (!readyToStart(programToStart(_startAll))) {
      on_executionStateChanged(morlin::sim::ExecutionState::TERMINATED);
      return;
    }
    // Done once for each new run, before its execution is created, and not when a suspended run
    // continues.
    for (const auto& entry : _globalVariables) {
      entry.second->beginRun();
    }
    if (_execution) {
      // Cut before the delete, so that a last state report of the old execution cannot change the
      // buttons and mode of the run being set up.
      disconnect(_execution, &Execution::stateChanged, this, &Project::on_executionStateChanged);
      delete _execution;
      _execution = nullptr;
    }
    _execution = new Simulation(this, 40);
    // Connected before the view, and Qt calls slots in the order of connection, so the view hears
    // of a state after the project has set its mode and buttons.
    connect(_execution, &Execution::stateChanged, this, &Project::on_executionStateChanged);
    connect(_execution, &Execution::enterProgramRef, this, &Project::on_executionEnterProgramRef);
    connect(_execution, &Execution::leaveProgramRef, this, &Project::on_executionLeaveProgramRef);
    connect(_execution, &Execution::enterProgram, this, &Project::on_executionEnterProgram);
    connect(_execution, &Execution::leaveProgram, this, &Project::on_executionLeaveProgram);
    if (_view) {
      connect(_execution, &Execution::stateChanged, _view, &View::on_executionStateChanged);
    }
  }
  // While the previous run is still stopping, a false result gets no message; otherwise the text
  // follows from which start was asked for. In both cases the buttons come back.
  if (!_execution->start(_startAll)) {
    // Nothing runs: the actions come back as after a run.
    if (!_execution->isStopping()) {
      tessil::Log::singleton() << tessil::Log::Warning
                               << (_startAll
                                       ? QCoreApplication::translate(
                                             "canvo::project::Project",
                                             "The project has no main program to start.")
                                             .toStdString()
                                       : QCoreApplication::translate("canvo::project::Project",
                                                                     "There is no current program to start.")
                                             .toStdString())
                               << '\n';
    }
    on_executionStateChanged(morlin::sim::ExecutionState::TERMINATED);
  }
}

// Resolves a start request to a model program without changing anything, so that readyToStart can
// look at it first. A start of all takes the first chart, the other start the active program; null
// means there is nothing to run.
morlin::model::ProgramPtr Project::programToStart(bool startAll) const {
  if (!_project) {
    return morlin::model::ProgramPtr();
  }
  if (startAll) {
    return _project->getSFCModelCount() == 0
               ? morlin::model::ProgramPtr()
               : morlin::model::ProgramPtr(
                     morlin::model::Project::sfcModelFromIterator(_project->getSFCModelsBegin()));
  }
  return _activeProgram ? _activeProgram->program() : morlin::model::ProgramPtr();
}

// Faults stop the start, devices do not: a chart with a condition that cannot be evaluated gives
// false, while unconnected devices lead to a note and the start goes on. Without a view the
// messages go to the log alone.
bool Project::readyToStart(const morlin::model::ProgramPtr& program) {
  if (!program) {
    // The start says there is nothing to run.
    return true;
  }
  // The cast gives null for a subprogram, so its fault list is empty and the check moves on to the
  // devices.
  const auto chart = boost::dynamic_pointer_cast<morlin::sfc::Model>(program);
  const std::vector<tyk::core::Message> faults =
      chart ? chart->conditionFaultMessages() : std::vector<tyk::core::Message>();
  if (!faults.empty()) {
    QStringList lines;
    for (const tyk::core::Message& fault : faults) {
      // A Warning: the box below tells it, and an Error line would bring up a second one.
      tessil::Log::singleton() << tessil::Log::Warning << fault << '\n';
      lines << tyk::qt::translation::MessageText::shown(fault);
    }
    if (_view) {
      QMessageBox box(QMessageBox::Warning, tr("Program not started"),
                      tr("The program was not started: it would wait for ever at a transition whose "
                         "condition cannot be evaluated. Correct the condition and start again."),
                      QMessageBox::Ok, _view->window());
      box.setInformativeText(lines.join(QStringLiteral("\n\n")));
      box.exec();
    }
    return false;
  }
  QStringList unconnected;
  for (const DevicePtr& device : _devices) {
    const auto& instance = device->deviceInstance();
    // The typeid test below compares the exact class, so a class derived from VariableDevice would
    // not be exempt. A device without a connection object is passed over unless its type is
    // top-level; a top-level one is reported.
    const auto type = instance->deviceType();
    // Devices without hardware of their own (the basic blocks, the global variables, parts of
    // another device) have nothing to connect.
    if (!type || type->isGeneric() || typeid(*instance) == typeid(morlin::device::model::VariableDevice) ||
        (!instance->connection() && !type->topLevel()) || instance->isConnected()) {
      continue;
    }
    // The note goes when it is no longer true: the device connected, or the run ended.
    connect(device.get(), &Device::connected, this, &Project::clearUnconnectedNote, Qt::UniqueConnection);
    const QString line = tr("Device \"%1\" is not connected: its blocks read 0.").arg(device->name());
    tessil::Log::singleton() << tessil::Log::Warning << line.toStdString() << '\n';
    unconnected << line;
  }
  if (!unconnected.isEmpty() && _view) {
    // Said where the user looks at the start: the status bar and the Messages window, opened for it.
    if (auto* const window = qobject_cast<QMainWindow*>(_view->window())) {
      // Kept word for word, because clearUnconnectedNote compares it with what the status bar
      // shows before it clears anything.
      _unconnectedNote = unconnected.join(QLatin1Char(' '));
      window->statusBar()->showMessage(_unconnectedNote);
    }
    QAction& messages = Actions::singleton()->messagesWindowAction;
    // Triggering a checkable action toggles it, so a window that is already open must be left
    // alone or it would close.
    if (!messages.isChecked()) {
      messages.trigger();
    }
  }
  return true;
}

void Project::on_startAll() {
  // Stored before start() reads it and kept through the run, where the SUSPENDED report uses it to
  // pick the button that continues.
  _startAll = true;
  setActionState(false, false, false, false);
  start();
}

void Project::on_start() {
  setActionState(false, false, false, false);
  _startAll = false;
  start();
}

void Project::on_suspend() {
  if (!_execution) {
    return;
  }
  setActionState(false, false, false, false);
  // Muted before the request, so that enter and leave reports arriving while the run halts no
  // longer change the chart's marks or the tabs.
  _runNotificationsMuted = true;
  _execution->suspend();
}

// The counterpart of on_suspend. The mute ends before the execution goes on, or its first reports
// would be lost.
void Project::on_resume() {
  if (!_execution) {
    return;
  }
  setActionState(false, false, false, false);
  _runNotificationsMuted = false;
  _execution->resume();
}

// May be called without an execution, as the destructor can do; then only the view's tab raising
// is switched back on. With one, the buttons stay off until the TERMINATED report arrives.
void Project::on_terminate() {
  if (_execution) {
    _runNotificationsMuted = true;
    setActionState(false, false, false, false);
    _execution->terminate();
  }
  if (_view) {
    _view->setRaiseTabOnModelChange(true);
  }
}

// Marks a chart item as active or inactive in the editing model, which is searched by the model
// item. While reports are muted, without a chart, or for an item without a counterpart, the call
// does nothing.
void Project::setExecutionState(const boost::shared_ptr<morlin::sfc::SFCItem>& item, bool active) {
  if (_runNotificationsMuted || !_sfcModel) {
    return;
  }
  if (const auto controller = _sfcModel->getControllerItem(item)) {
    _sfcModel->setData(controller->index(), active, sfc::model::ActiveRole);
  }
}

// References that are no chart items have no mark to set; they fail the cast and are passed over.
// The leave handler mirrors this.
void Project::on_executionEnterProgramRef(boost::shared_ptr<morlin::model::ProgramRef> programRef) {
  if (const auto item = boost::dynamic_pointer_cast<morlin::sfc::SFCItem>(programRef)) {
    setExecutionState(item, true);
  }
}

void Project::on_executionLeaveProgramRef(boost::shared_ptr<morlin::model::ProgramRef> programRef) {
  if (const auto item = boost::dynamic_pointer_cast<morlin::sfc::SFCItem>(programRef)) {
    setExecutionState(item, false);
  }
}

// Returns a plain pointer to an object that the project's tables go on owning, so a caller must
// neither delete it nor keep it longer than the table does. Null for a program without an editing
// model.
Program* Project::editingModel(const boost::shared_ptr<morlin::model::Program>& program) const {
  if (const auto subprogram = boost::dynamic_pointer_cast<morlin::sdf::Model>(program)) {
    return getModelController(subprogram).get();
  }
  if (const auto chart = boost::dynamic_pointer_cast<morlin::sfc::Model>(program)) {
    return getModelController(chart).get();
  }
  return nullptr;
}

void Project::on_executionEnterProgram(boost::shared_ptr<morlin::model::Program> program) {
  if (!_runNotificationsMuted && _view) {
    _view->setTabActive(editingModel(program), true);
  }
}

void Project::on_executionLeaveProgram(boost::shared_ptr<morlin::model::Program> program) {
  if (!_runNotificationsMuted && _view) {
    _view->setTabActive(editingModel(program), false);
  }
}

void Project::on_addGlobalVariable() {
  gui::CreateVariableDialog dialog(QApplication::activeWindow(),
                                   new variablemanager::NameValidator(this, GlobalVariablePtr(), nullptr));
  dialog.setWindowTitle(tr("Add variable"));
  // The name is looked up again in the model project after the dialog has closed; if it is taken,
  // the request ends without a command.
  if (dialog.exec() != QDialog::Accepted || _project->globalVariableByName(dialog.name().toStdString())) {
    return;
  }
  // The wrapper table is not touched here: on_notify enters the wrapper when the model project
  // reports GLOBAL_VARIABLE_ADDED.
  push(new actions::AddGlobalVariable(dialog.name(), dialog.type().toStdString(), this));
}

void Project::on_removeGlobalVariable() {
  // The variable travels in the action's data and is cleared from it at once, so that a later
  // trigger without a new selection does nothing and the action holds no reference to a removed
  // variable.
  const GlobalVariablePtr wrapper = _removeGlobalVariableAction->data().value<GlobalVariablePtr>();
  _removeGlobalVariableAction->setData(QVariant::fromValue(GlobalVariablePtr()));
  if (!wrapper) {
    return;
  }
  const auto variable = wrapper->variable();
  // Asked before a command is made, so a refusal leaves no entry on the undo stack.
  if (_project->isGlobalVariableReferenced(variable)) {
    QMessageBox::critical(QApplication::activeWindow(), QCoreApplication::applicationName(),
                          tr("Variable can not be removed because it is used in at least one subprogram."),
                          QMessageBox::Ok);
    return;
  }
  push(new actions::RemoveGlobalVariable(variable, this));
}

void Project::on_renameGlobalVariable() {
  const GlobalVariablePtr wrapper = _renameGlobalVariableAction->data().value<GlobalVariablePtr>();
  _renameGlobalVariableAction->setData(QVariant::fromValue(GlobalVariablePtr()));
  if (!wrapper) {
    return;
  }
  // Every existing name is refused, the variable's own included.
  gui::RenameDialog dialog(QApplication::activeWindow(), false, QString(),
                           new variablemanager::NameValidator(this, GlobalVariablePtr(), nullptr));
  dialog.setWindowTitle(tr("Rename variable"));
  if (dialog.exec() != QDialog::Accepted || _project->globalVariableByName(dialog.name().toStdString())) {
    return;
  }
  // Looked up anew by its old name, since the project can change while the dialog is open; if the
  // variable is gone, nothing is pushed.
  const auto variable = _project->globalVariableByName(wrapper->name().toStdString());
  if (variable) {
    push(new actions::RenameGlobalVariable(variable, dialog.name()));
  }
}

void Project::on_deviceUpdateTimer_timeout() {
  for (const DevicePtr& device : _devices) {
    device->updateGui();
  }
}

// ---------------------------------------------------------------------------------------------
// Model notifications

void Project::observeModelProject() {
  // Registers a plain pointer, so the same roles must be deregistered before this object goes or
  // lets go of the model project; the destructor and the failed load do that. What existed before
  // this call sends no notice, which is why readLayout builds the wrappers itself.
  for (const morlin::observer::DataRole role : ProjectRoles) {
    _project->registerObserver(role, this);
  }
}

// Program notices name the program as sender and are finished in the first switch. Variable
// notices are first reduced to a model variable and its wrapper, and the second switch then picks
// the signal.
void Project::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* sender,
                        const tyk::core::variant::Variant& value) {
  switch (role) {
  case morlin::observer::PROGRAM_ADDED:
    if (auto subprogram = dynamic_cast<const morlin::sdf::Model*>(sender)) {
      addModel(boost::const_pointer_cast<morlin::sdf::Model>(subprogram->getPtr()));
    } else if (auto chart = dynamic_cast<const morlin::sfc::Model*>(sender)) {
      addModel(boost::const_pointer_cast<morlin::sfc::Model>(chart->getPtr()));
    }
    return;
  case morlin::observer::PROGRAM_REMOVED:
    if (auto subprogram = dynamic_cast<const morlin::sdf::Model*>(sender)) {
      removeModel(boost::const_pointer_cast<morlin::sdf::Model>(subprogram->getPtr()));
    }
    return;
  case morlin::observer::GLOBAL_VARIABLE_ADDED:
  case morlin::observer::GLOBAL_VARIABLE_REMOVED:
  case morlin::observer::GLOBAL_VARIABLE_RENAMED:
  case morlin::observer::TYPE_CHANGED:
  case morlin::observer::VALUE_CHANGED:
  case morlin::observer::VALUE_HISTORY:
    break;
  default:
    return;
  }
  bool ok = false;
  // The variable normally comes as the notice's value. For value changes and histories the sender
  // stands in when the value holds no variable or a null one.
  auto variable = value.get<boost::shared_ptr<morlin::model::GlobalVariable>>(&ok);
  if ((!ok || !variable) &&
      (role == morlin::observer::VALUE_CHANGED || role == morlin::observer::VALUE_HISTORY)) {
    // A value change names its variable as the source.
    if (const auto* global = dynamic_cast<const morlin::model::GlobalVariable*>(sender)) {
      variable = boost::const_pointer_cast<morlin::model::GlobalVariable>(
          boost::static_pointer_cast<const morlin::model::GlobalVariable>(global->getPtr()));
    }
  }
  if (!variable) {
    return;
  }
  if (role == morlin::observer::GLOBAL_VARIABLE_ADDED) {
    const GlobalVariablePtr wrapper = GlobalVariable::create(this, variable);
    // Entered in the table before the signal, so that a slot can already find the wrapper by name
    // or variable.
    _globalVariables[variable] = wrapper;
    emit variableAdded(wrapper);
    return;
  }
  const GlobalVariablePtr wrapper = getGlobalVariable(variable);
  if (!wrapper) {
    return;
  }
  switch (role) {
  case morlin::observer::GLOBAL_VARIABLE_REMOVED:
    // Signalled before the entry is erased, the reverse of adding, so that slots can still look
    // the variable up.
    emit variableRemoved(wrapper);
    _globalVariables.erase(variable);
    break;
  case morlin::observer::GLOBAL_VARIABLE_RENAMED:
    emit variableNameChanged(wrapper);
    break;
  case morlin::observer::TYPE_CHANGED:
    emit variableTypeChanged(wrapper);
    break;
  default:
    // Reached for VALUE_CHANGED and VALUE_HISTORY, which therefore look the same to listeners.
    emit variableValueChanged(wrapper);
    break;
  }
}

// ---------------------------------------------------------------------------------------------
// Clipboard

void Project::copy(const ItemList& blocks, const ItemList& nets, const EdgeRateMap& rates,
                   const ItemList& texts) {
  // Each call replaces all four parts, so rates of an earlier copy do not mix with new nets.
  _clipboardBlocks = blocks;
  _clipboardNets = nets;
  _clipboardRates = rates;
  _clipboardTexts = texts;
}

void Project::getClipboard(ItemList* blocks, ItemList* nets, EdgeRateMap* rates, ItemList* texts) const {
  // A null pointer skips a part the caller does not want. The contents stay in the clipboard, so a
  // paste can be repeated.
  if (blocks) {
    *blocks = _clipboardBlocks;
  }
  if (nets) {
    *nets = _clipboardNets;
  }
  if (rates) {
    *rates = _clipboardRates;
  }
  if (texts) {
    *texts = _clipboardTexts;
  }
}

bool Project::isClipboardEmpty() const {
  return _clipboardBlocks.isEmpty() && _clipboardNets.isEmpty() && _clipboardTexts.isEmpty();
}

// ---------------------------------------------------------------------------------------------
// Password

bool Project::hasPassword() const { return _project && _project->hasPassword(); }

// An empty text removes the password and with it the protection of the subprograms and the chart,
// so that no program stays protected in a project without a password.
void Project::setPassword(const QString& password) {
  // UTF-8, so that every character of the text takes part in the hash.
  _project->setPassword(password.toStdString());
  if (!password.isEmpty()) {
    // Whoever sets a password knows it, so no validatePassword call is needed afterwards.
    _passwordValidated = true;
    return;
  }
  _passwordValidated = false;
  for (const auto& model : sdfModels()) {
    // sdfModels() holds a null entry for a subprogram that has no editing model.
    if (model) {
      model->subprogram()->setProtection(morlin::Protection_t(0));
    }
  }
  if (_sfcModel) {
    _sfcModel->getModel()->setProtection(morlin::Protection_t(0));
  }
}

// The result is stored as well as returned, so a wrong attempt also withdraws an earlier
// successful validation.
bool Project::validatePassword(const QString& password) {
  if (!hasPassword()) {
    // Without a password only the empty text is the password.
    _passwordValidated = password.isEmpty();
  } else {
    _passwordValidated = _project->checkPassword(password.toStdString());
  }
  return _passwordValidated;
}

// ---------------------------------------------------------------------------------------------
// Files

void Project::setFileInfo(const QFileInfo& file) {
  // The model project gets the bare file name if it exists already, and the simulation plugin the
  // folder, or an empty text while there is no file name. The signal goes out even when the name
  // stays the same.
  _fileInfo = file;
  if (_project) {
    _project->setFilename(file.fileName().toStdString());
  }
  plugin::simulation::setProjectFolder(file.fileName().isEmpty() ? std::string()
                                                                 : file.absolutePath().toStdString());
  emit displayNameChanged(displayName(), this);
}

QString Project::displayName() const {
  const QString name = _fileInfo.fileName();
  return name.isEmpty() ? tr("Unnamed") : name;
}

namespace {

// An empty result means that the file could not be read; a readable file, even one of zero bytes,
// gives 32 bytes. The callers rely on this difference.
QByteArray hashOfFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return QByteArray();
  }
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(&file);
  return hash.result();
}

} // namespace

// The caller owns the returned document and must release it. The serializer here ends with the
// method, so callers hold one of their own for as long as they use the document.
DOMDocument* Project::load(const QFileInfo& file) const {
  util::XmlSerializer serializer;
  return morlin::model::ProjectFile::loadDocument(serializer,
                                                  boost::filesystem::path(file.filePath().toStdString()));
}

// Reads a file into this project; on a failed read it logs the error, clears what was built and
// returns false. The layout depends on the ids collected while the model project was built, so it
// comes second. The undo stack is cleared and the disk watch set up only after success.
bool Project::createExistingProject(const QFileInfo& file, TabMap* tabs, int* currentTab) {
  // Taken before the read: a change made while it reads then shows as a change on disk.
  const QByteArray readHash = hashOfFile(file.absoluteFilePath());
  if (tabs) {
    tabs->clear();
  }
  if (currentTab) {
    *currentTab = -1;
  }
  setFileInfo(file);
  // The session maps the ids in the file to the objects built from them. The layout names programs
  // by these ids, so the session must last through readLayout; it is dropped right after, on
  // failure too.
  _session = morlin::gen::session::SerializationIdSession::create();
  // Keeps the XML library up while the document lives, also when no other serializer exists.
  util::XmlSerializer serializer;
  DocumentGuard document;
  try {
    document.reset(load(file));
    _project = morlin::model::Project::create(document->getDocumentElement(), _session, defaultTimeSlice());
    observeModelProject();
    // Done before readLayout connects the editing models, so that they are created under the
    // file's mode instead of being told of a change.
    setExecutionMode(_project->executionMode());
    readLayout(document->getDocumentElement(), tabs, currentTab);
  } catch (const util::Exception& e) {
    tessil::Log::singleton() << tessil::Log::Error
                             << QCoreApplication::translate("canvo::project::Project",
                                                            "Error loading file \"%1\": %2")
                                    .arg(file.filePath(), QString::fromLocal8Bit(e.what()))
                                    .toStdString()
                             << '\n';
    // Nothing of the failed read stays behind.
    if (_project) {
      // Taken off before the pointer is dropped, or a model project still held elsewhere would go
      // on notifying this one.
      for (const morlin::observer::DataRole role : ProjectRoles) {
        _project->deregisterObserver(role, this);
      }
    }
    _devices.clear();
    _globalVariables.clear();
    _programs.clear();
    _sfcModel.reset();
    delete _skill;
    _skill = nullptr;
    _project.reset();
    if (tabs) {
      tabs->clear();
    }
    if (currentTab) {
      *currentTab = -1;
    }
    setExecutionMode(tessil::SIMULATION);
  }
  _session.reset();
  document.reset();
  if (!_project) {
    return false;
  }
  // Repeated because the first call ran before the model project existed, and that needs the file
  // name too.
  setFileInfo(file);
  _undoStack->clear();
  _empty = false;
  watchFile(readHash);
  return true;
}

// Builds the editing side from the file: the chart first, then subprograms, devices and variables.
// Layout entries whose id the session does not know are skipped, and programs without an entry
// still get an editing model.
void Project::readLayout(DOMElement* root, TabMap* tabs, int* currentTab) {
  DOMElement* const layout = util::DOMUtil::getUniqueChildElementByName(root, "md:layout", true, false);
  _skill =
      new settings::Skill(this, _project->settings()->getChildren(morlin::model::ProjectSettings::SKILL));
  // The tabs are reported together or not at all: a caller that passes just one of the two outputs
  // gets neither.
  const bool reportTabs = tabs && currentTab;

  DOMElement* const sfcs = util::DOMUtil::getUniqueChildElementByName(layout, "md:sfcs", true, false);
  DOMElement* const sdfs = util::DOMUtil::getUniqueChildElementByName(layout, "md:sdfs", true, false);
  for (DOMNode* node = sfcs->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE || util::XmlString(node->getNodeName()) != "md:sfc") {
      continue;
    }
    DOMElement* const element = static_cast<DOMElement*>(node);
    morlin::sfc::Model* const chart =
        _session->getSFCModel(util::XmlString(attribute(element, "md:sfcmodel")));
    if (!chart) {
      continue;
    }
    addModel(chart->getPtr());
    if (reportTabs && attribute(element, "md:active") == "true") {
      *currentTab = 0;
    }
  }
  // A chart that the layout does not name gets its editing model all the same.
  if (!_sfcModel && _project->getSFCModelCount() > 0) {
    addModel(morlin::model::Project::sfcModelFromIterator(_project->getSFCModelsBegin()));
  }
  // The subprograms' layouts share one index of the model part's edges.
  const sdf::model::Model::LayoutReadScope edgeIndex(root->getOwnerDocument());
  for (DOMNode* node = sdfs->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE || util::XmlString(node->getNodeName()) != "md:sdf") {
      continue;
    }
    DOMElement* const element = static_cast<DOMElement*>(node);
    morlin::sdf::Model* const found =
        _session->getSDFModel(util::XmlString(attribute(element, "md:sdfmodel")));
    if (!found) {
      continue;
    }
    const boost::shared_ptr<morlin::sdf::Model> subprogram = found->getPtr();
    addModel(subprogram, element, _session);
    if (reportTabs && element->hasAttribute(util::XmlString("md:tab"))) {
      // Tab 0 is the chart's, so subprograms start at 1. With md:tab "3" and md:active "true" the
      // subprogram is entered under 3 and tab 3 becomes current; with 0 or a text that is no
      // number it gets no tab.
      const int tab = tabIndex(attribute(element, "md:tab"));
      if (tab > 0) {
        tabs->insert(tab, subprogram);
        if (attribute(element, "md:active") == "true") {
          *currentTab = tab;
        }
      }
    }
  }
  // A subprogram that the layout does not describe gets an empty editing model.
  for (auto it = _project->getSDFModelsBegin(); it != _project->getSDFModelsEnd(); ++it) {
    if (_programs.find(*it) == _programs.end()) {
      const auto model = sdf::model::Model::create(*it, this);
      _programs[*it] = model;
      connectModel(model);
    }
  }

  // A new project lists the global variables right behind its first device, the Generic one (the
  // file does not say where they stood): a project read back lists them there too, so that the
  // library shows the devices in the same order as before.
  std::vector<DevicePtr> devices;
  DevicePtr variables;
  for (auto it = _project->getDeviceInstancesBeginInOrder(); it != _project->getDeviceInstancesEndInOrder();
       ++it) {
    const auto instance = morlin::model::Project::deviceInstanceFromIterator(it);
    DevicePtr device = Device::create(instance, this);
    // Compared by object, since the variable device is listed among the others. It is held back
    // until the rest of the list is known.
    if (!variables && instance.get() == _project->variableDevice().get()) {
      variables = device;
    } else {
      devices.push_back(device);
    }
  }
  if (variables) {
    // Devices A, B, C become A, variables, B, C. The minimum covers an empty list, where the
    // variables go to position 0 instead of past the end.
    devices.insert(devices.begin() + std::min<std::size_t>(1, devices.size()), variables);
  }
  for (const DevicePtr& device : devices) {
    // Not addDevice, since the model project already holds these instances and would be given them
    // a second time.
    appendDevice(device);
  }
  // The variables came with the model project, before the observers were registered, so on_notify
  // did not hear of them and their wrappers are made here.
  for (auto it = _project->getGlobalVariablesBegin(); it != _project->getGlobalVariablesEnd(); ++it) {
    const auto& variable = morlin::model::Project::globalVariableFromIterator(it);
    const GlobalVariablePtr wrapper = GlobalVariable::create(this, variable);
    _globalVariables[variable] = wrapper;
    emit variableAdded(wrapper);
  }
}

// Fills a document that has just its root element: namespace declarations, then the model part,
// then the layout. Exceptions are left to saveToMem and writeTo, which log them.
void Project::generateDOMTree(DOMDocument* document) const {
  DOMElement* const root = document->getDocumentElement();
  const util::XmlString xmlns(XmlnsNamespace);
  root->setAttributeNS(xmlns, util::XmlString("xmlns:xsi"), util::XmlString(XsiNamespace));
  root->setAttributeNS(util::XmlString(XsiNamespace), util::XmlString("xsi:schemaLocation"),
                       util::XmlString(std::string(ModelNamespace) + " model.xsd"));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:kv"),
                       util::XmlString(morlin::model::ProjectFile::KeyValueNamespace));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:var"),
                       util::XmlString(morlin::model::ProjectFile::VariableNamespace));
  root->setAttributeNS(xmlns, util::XmlString("xmlns:dev"),
                       util::XmlString(morlin::model::ProjectFile::DeviceNamespace));

  // The same session goes to the model part and to the layout, so that both use the same ids for a
  // program. The model part is therefore written first.
  const auto session = morlin::gen::session::SerializationIdSession::create();
  morlin::XMLGenerator writer(root, session);
  _project->acceptGenerator(writer);
  morlin::CleanupGenerator cleanup;
  _project->acceptGenerator(cleanup);

  const util::XmlString ns(ModelNamespace);
  DOMElement* const layout = document->createElementNS(ns, util::XmlString("md:layout"));
  root->appendChild(layout);
  DOMElement* const sdfs = document->createElementNS(ns, util::XmlString("md:sdfs"));
  layout->appendChild(sdfs);
  DOMElement* const sfcs = document->createElementNS(ns, util::XmlString("md:sfcs"));
  layout->appendChild(sfcs);

  // In the order the model part lists the diagrams (by name): the program table follows where the
  // diagrams lie in memory, which changes from one opening to the next.
  for (const auto& subprogram : morlin::sdf::XMLGenerator::programsInFileOrder(*_project)) {
    // A subprogram without an editing model is left out of the layout; on reading, readLayout
    // gives it an empty one.
    const auto model = getModelController(subprogram);
    if (!model) {
      continue;
    }
    QByteArray viewState;
    int tab = -1;
    bool current = false;
    if (_view) {
      tab = _view->getTab(model);
      current = _view->isActive(model.get());
    }
    model->toXml(sdfs, session, viewState, tab, current);
  }
  if (_sfcModel) {
    _sfcModel->toXml(sfcs, session, _view ? _view->isActive(_sfcModel.get()) : false);
  }
}

// Builds the same tree as a save but returns it as text, without touching the file, the clean
// state or the watch. An empty array means that it failed; the reason is in the log.
QByteArray Project::saveToMem() const {
  util::XmlSerializer serializer;
  DocumentGuard document(serializer.getDOMImplementation()->createDocument(
      util::XmlString(ModelNamespace), util::XmlString("md:model"), nullptr));
  try {
    generateDOMTree(document.get());
    const std::string text = serializer.saveToString(document.get());
    tessil::Log::singleton() << tessil::Log::Note
                             << TYK_MESSAGE("canvo::project::Project", "Generated XML string") << '\n';
    return QByteArray::fromStdString(text);
  } catch (const util::Exception& e) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("canvo::project::Project", "Error generating XML string: %1")
                                    .arg(util::Exception::reasonOf(e))
                             << '\n';
    return QByteArray();
  }
}

// Shared by saveAs and saveCopy, and changes nothing in the project itself. The two refusals
// thrown inside take the same path as a failed write: a log line and false.
bool Project::writeTo(const QFileInfo& file, std::string* written) const {
  const QString path = file.absoluteFilePath();
  // The ending picks the format: the plain extension gives plain XML, other names a compressed
  // file. The comparison is case-sensitive, so another spelling of the ending means compressed.
  const bool plain = path.endsWith(morlin::model::ProjectFile::PlainExtension);
  try {
    util::XmlSerializer serializer;
    DocumentGuard document(serializer.getDOMImplementation()->createDocument(
        util::XmlString(ModelNamespace), util::XmlString("md:model"), nullptr));
    generateDOMTree(document.get());
    if (file.filePath().isEmpty()) {
      throw util::Exception("The project has no file name.");
    }
    // Read-only guards the opened file alone; under another path the project may be written.
    if (_readOnly && file.absoluteFilePath() == _fileInfo.absoluteFilePath()) {
      throw util::Exception("The project is open read-only.");
    }
    *written = morlin::model::ProjectFile::save(serializer, document.get(),
                                                boost::filesystem::path(path.toStdString()), !plain);
  } catch (const util::Exception& e) {
    tessil::Log::singleton() << tessil::Log::Error
                             << QCoreApplication::translate("canvo::project::Project",
                                                            "Error writing to file \"%1\": %2")
                                    .arg(file.filePath(), QString::fromLocal8Bit(e.what()))
                                    .toStdString()
                             << '\n';
    return false;
  }
  return true;
}

// Refuses the project's own path, where a copy would be a save without the bookkeeping of saveAs.
// File name, clean state and watch stay those of the original.
bool Project::saveCopy(const QFileInfo& file) const {
  std::string written;
  return file.absoluteFilePath() != _fileInfo.absoluteFilePath() && writeTo(file, &written);
}

// Makes a file the project's own without writing it. The known hash comes from the disk, and
// resetClean makes the content count as modified, so the project can still be saved.
void Project::adoptFile(const QFileInfo& file) {
  setFileInfo(file);
  watchFile(hashOfFile(file.absoluteFilePath()));
  _undoStack->resetClean();
}

// A failed write returns before anything changes. After a successful one the order counts: the old
// path is compared before setFileInfo replaces it, and watchFile comes later because it reads the
// new path.
bool Project::saveAs(const QFileInfo& file) {
  const bool plain = file.absoluteFilePath().endsWith(morlin::model::ProjectFile::PlainExtension);
  std::string written;
  if (!writeTo(file, &written)) {
    return false;
  }
  tessil::Log::singleton() << tessil::Log::Note
                           << (plain
                                   ? QCoreApplication::translate("canvo::project::Project",
                                                                 "Uncompressed project saved to file \"%1\"")
                                         .arg(file.filePath())
                                         .toStdString()
                                   : QCoreApplication::translate("canvo::project::Project",
                                                                 "Compressed project saved to file \"%1\"")
                                         .arg(file.filePath())
                                         .toStdString())
                           << '\n';
  const bool renamed = file.absoluteFilePath() != _fileInfo.absoluteFilePath();
  setFileInfo(file);
  if (renamed) {
    // Under its new name the project is this editor's own again.
    _lock.reset();
    setReadOnly(false);
  }
  // Hashed from the contents handed back by the write and not read again from disk, so that a
  // change made by another program right after the save still differs from it.
  watchFile(QCryptographicHash::hash(QByteArray::fromStdString(written), QCryptographicHash::Sha256));
  _undoStack->setClean();
  setLayoutModified(false);
  return true;
}

// Signals a display name change although the text stays the same, so that listeners look at the
// project's state again.
void Project::setReadOnly(bool readOnly) {
  if (_readOnly != readOnly) {
    _readOnly = readOnly;
    emit displayNameChanged(displayName(), this);
  }
}

// The project shares the lock and lets go of it when it is deleted or saved under another name.
void Project::setFileLock(const std::shared_ptr<ProjectLock>& lock) { _lock = lock; }

QByteArray Project::hashOnDisk() const { return hashOfFile(_fileInfo.absoluteFilePath()); }

// False when in doubt: without a known hash, with the file gone, or when it cannot be read now.
// The contents are compared, so a rewrite with the same bytes is no change.
bool Project::isChangedOnDisk() const {
  if (_fileHash.isEmpty() || !QFileInfo::exists(_fileInfo.absoluteFilePath())) {
    return false;
  }
  const QByteArray now = hashOnDisk();
  return !now.isEmpty() && now != _fileHash;
}

// A missing file counts as gone only if its contents were known before, so a new project that was
// not saved yet is not reported.
bool Project::isGoneFromDisk() const {
  return !_fileHash.isEmpty() && !QFileInfo::exists(_fileInfo.absoluteFilePath());
}

// Starts over with new known contents after a load, a save or adoptFile. Both hashes are set, so
// that the project's own write, which the watcher reports as well, is not announced as a foreign
// change.
void Project::watchFile(const QByteArray& contentsHash) {
  _fileHash = contentsHash;
  _announcedHash = contentsHash;
  if (_announcedGone) {
    _announcedGone = false;
    emit displayNameChanged(displayName(), this);
  }
  if (!_watcher) {
    _watcher = new QFileSystemWatcher(this);
    _fileCheckTimer = new QTimer(this);
    _fileCheckTimer->setSingleShot(true);
    // A writer that does not replace the file at once changes it several times in a row.
    _fileCheckTimer->setInterval(250);
    connect(_watcher, &QFileSystemWatcher::fileChanged, this, &Project::on_watchedFileChanged);
    connect(_watcher, &QFileSystemWatcher::directoryChanged, this, &Project::on_watchedFileChanged);
    connect(_fileCheckTimer, &QTimer::timeout, this, &Project::checkFileOnDisk);
  }
  // The old paths must go because the file may have changed its name or folder. The test is there
  // since removePaths warns about an empty list.
  if (!_watcher->files().isEmpty()) {
    _watcher->removePaths(_watcher->files());
  }
  if (!_watcher->directories().isEmpty()) {
    _watcher->removePaths(_watcher->directories());
  }
  const QString path = _fileInfo.absoluteFilePath();
  _watcher->addPath(path);
  // The folder tells when a file replaced by a rename (as every save of this editor does) or
  // deleted and written anew is back, so that the file is watched again.
  _watcher->addPath(_fileInfo.absolutePath());
}

void Project::on_watchedFileChanged() {
  const QString path = _fileInfo.absoluteFilePath();
  // The watcher drops a file that was deleted or replaced by a rename, so the path is added again
  // as soon as a file exists there.
  if (!_watcher->files().contains(path) && QFileInfo::exists(path)) {
    _watcher->addPath(path);
  }
  // Gathers a burst into one check: changes at 0, 200 and 400 ms each restart the 250 ms timer,
  // and the check comes at 650 ms. Under a steady stream the restarts end two seconds after the
  // first change, so the check comes after about 2250 ms at the latest.
  if (!_fileCheckTimer->isActive()) {
    _changesSince.start();
  }
  // Each further change puts the check off, but not beyond two seconds after the first.
  if (!_fileCheckTimer->isActive() || _changesSince.elapsed() < 2000) {
    _fileCheckTimer->start();
  }
}

// Compares the disk with what was announced last, so repeated watcher events for the same state
// stay silent. The display name signal goes out both when the file vanishes and when it comes
// back.
void Project::checkFileOnDisk() {
  const bool gone = isGoneFromDisk();
  if (gone != _announcedGone) {
    _announcedGone = gone;
    if (gone) {
      emit fileGoneFromDisk(this);
    }
    emit displayNameChanged(displayName(), this);
  }
  if (!isChangedOnDisk()) {
    return;
  }
  const QByteArray now = hashOnDisk();
  // These contents were announced before; they still differ from the project's own, but listeners
  // know of them.
  if (now == _announcedHash) {
    return;
  }
  _announcedHash = now;
  emit fileChangedOnDisk(this);
}

// Without a file name the write is refused and logged, so a caller must get a name first and use
// saveAs.
bool Project::save() { return saveAs(_fileInfo); }

// Builds the start content directly in the model, without undo commands, so it cannot be undone.
// The observers are registered first, because on_notify makes the editing models when the chart
// and the subprogram are added.
void Project::createPlainProject() {
  _project = morlin::model::Project::create();
  observeModelProject();
  setExecutionMode(_project->executionMode());

  const auto chart = morlin::sfc::Model::create(_project.get());
  _project->addSFCModel(chart);

  const auto init = morlin::sfc::SFCSimple::create(chart, defaultTimeSlice());
  init->setName(util::XmlString("Init"));
  chart->setRootItem(init);
  const auto first = morlin::sfc::SFCTransition::create(chart);
  // A condition that holds at once, so a run moves on from Init to the first working step.
  first->setExprStr(util::XmlString("true"));
  const std::string stepName = sfc::model::defaultStepName() + "1";
  const auto step = morlin::sfc::SFCSimple::create(chart, defaultTimeSlice());
  step->setName(util::XmlString(stepName));
  const auto second = morlin::sfc::SFCTransition::create(chart);
  const auto jump = morlin::sfc::SFCJump::create(chart, init);
  // Each call puts its argument behind the object it is called on. The chain reads Init, first,
  // step, second, jump, and the jump's target Init closes the loop.
  init->insertAfter(first);
  first->insertAfter(step);
  step->insertAfter(second);
  second->insertAfter(jump);

  const auto subprogram = morlin::sdf::Model::create(_project.get(), util::XmlString(stepName));
  _project->addSDFModel(subprogram);
  step->setSDFModel(subprogram);

  // This order puts the global variables second, the place readLayout gives them again when the
  // project is read back.
  addInitialDeviceInstance(util::XmlString("Generic"));
  addVariableDeviceInstance();

  _skill =
      new settings::Skill(this, _project->settings()->getChildren(morlin::model::ProjectSettings::SKILL));
}

// ---------------------------------------------------------------------------------------------
// Programs

void Project::connectModel(const boost::shared_ptr<sdf::model::Model>& model) {
  // Unique connections let this run again for a model that is connected already, as addModel does
  // for an entry it finds in the table. disconnectModel must undo the same three connections.
  sdf::model::Model* const raw = model.get();
  connect(this, &Project::modeChanged, raw, &sdf::model::Model::on_project_modeChanged, Qt::UniqueConnection);
  connect(this, &Project::executionModeChanged, raw, &sdf::model::Model::on_project_executionModeChanged,
          Qt::UniqueConnection);
  connect(raw, &sdf::model::Model::globalVariableRefsChanged, this, &Project::globalVariableRefsChanged,
          Qt::UniqueConnection);
}

void Project::disconnectModel(const boost::shared_ptr<sdf::model::Model>& model) {
  sdf::model::Model* const raw = model.get();
  disconnect(this, &Project::modeChanged, raw, &sdf::model::Model::on_project_modeChanged);
  disconnect(this, &Project::executionModeChanged, raw, &sdf::model::Model::on_project_executionModeChanged);
  disconnect(raw, &sdf::model::Model::globalVariableRefsChanged, this, &Project::globalVariableRefsChanged);
}

// Reuses an editing model that is still in the table, so a subprogram that comes back by undo has
// the items it had before. The use counts raised here are lowered in removeModel; the two calls
// must stay in balance.
void Project::addModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram) {
  auto& model = _programs[subprogram];
  if (!model) {
    model = sdf::model::Model::create(subprogram, this);
  }
  connectModel(model);
  model->updateUseCounts(true);
  emit globalVariableRefsChanged();
}

void Project::addModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, DOMElement* element,
                       const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session) {
  // An existing editing model is kept and the layout is not read again. Unlike the overload above,
  // this one leaves the use counts alone.
  if (_programs.find(subprogram) == _programs.end()) {
    const auto model = sdf::model::Model::create(subprogram, element, this, session);
    _programs[subprogram] = model;
    connectModel(model);
  }
  emit globalVariableRefsChanged();
}

void Project::addModel(const boost::shared_ptr<morlin::sfc::Model>& chart) {
  _sfcModel = sfc::model::Model::create(chart, this);
}

// The table entry stays, so addModel finds the same editing model if the removal is undone.
// Meanwhile its connections, its view and its use counts are withdrawn.
void Project::removeModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram) {
  const auto found = _programs.find(subprogram);
  if (found != _programs.end()) {
    disconnectModel(found->second);
    if (_view) {
      _view->removeSDFView(found->second);
    }
    found->second->updateUseCounts(false);
  }
  emit globalVariableRefsChanged();
}

void Project::addSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram) {
  push(new actions::AddSDFModel(subprogram, _view));
}

void Project::addSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram,
                          const sfc::model::ModelIndex& step) {
  // Without a usable step this is the plain addition. With one, both commands go into one macro,
  // so a single undo takes back the subprogram and the step's link to it.
  if (step == sfc::model::ModelIndex::null || !_sfcModel || !_sfcModel->item(step)) {
    addSDFModel(subprogram);
    return;
  }
  const QString name = QString::fromStdString(subprogram->getName().toStdString());
  const QString text = tr("Set subprogram name to \"%1\"").arg(name);
  morlin::model::Program* const chart = _sfcModel->getModel().get();
  beginUndoMacro(chart, text);
  try {
    push(new actions::AddSDFModel(subprogram, _view));
    push(new sfc::model::actions::SetData(_sfcModel.get(), _sfcModel->item(step), name,
                                          sfc::model::SubprogramRole, text));
  } catch (...) {
    // The macro closes whatever failed, so that the chart is not left locked.
    endUndoMacro(chart, true);
    throw;
  }
  endUndoMacro(chart, true);
}

void Project::removeSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, bool raise) {
  push(new actions::RemoveSDFModel(subprogram, raise, _view));
}

void Project::renameSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, const QString& name) {
  push(new actions::RenameSDFModel(subprogram, name));
}

// One entry for each subprogram, in the model project's order; an entry is null where there is no
// editing model. The list is empty without a model project.
QList<boost::shared_ptr<sdf::model::Model>> Project::sdfModels() const {
  QList<boost::shared_ptr<sdf::model::Model>> models;
  if (!_project) {
    return models;
  }
  for (auto it = _project->getSDFModelsBegin(); it != _project->getSDFModelsEnd(); ++it) {
    models.append(getModelController(*it));
  }
  return models;
}

boost::shared_ptr<sdf::model::Model>
Project::getModelController(const boost::shared_ptr<morlin::sdf::Model>& subprogram) const {
  const auto found = _programs.find(subprogram);
  return found == _programs.end() ? boost::shared_ptr<sdf::model::Model>() : found->second;
}

// The project has one chart model, so this merely confirms that it belongs to the given chart;
// another chart gives null.
boost::shared_ptr<sfc::model::Model>
Project::getModelController(const boost::shared_ptr<morlin::sfc::Model>& chart) const {
  return (_sfcModel && _sfcModel->getModel() == chart) ? _sfcModel : boost::shared_ptr<sfc::model::Model>();
}

// Takes ownership of the command whatever happens, so a caller must not delete it, even after an
// exception. The push also runs the command, whose exceptions are passed on.
void Project::push(QUndoCommand* command) {
  try {
    _undoStack->push(command);
  } catch (...) {
    // The stack records a command only after its first redo returned.
    delete command;
    throw;
  }
}

// Opens a macro whose first child is a marker command for the program; null is passed when no
// single program is meant. If the marker fails, the macro is closed again, since an open one would
// swallow later commands.
void Project::beginUndoMacro(morlin::model::Program* program, const QString& text) {
  _undoStack->beginMacro(text);
  try {
    push(new actions::BeginUndoMacro(program));
  } catch (...) {
    _undoStack->endMacro();
    throw;
  }
}

// The end marker must be the last child, so it is pushed before the macro closes; undo runs
// backwards and meets it first. The macro closes on failure as well, so a caller must not close it
// a second time.
void Project::endUndoMacro(morlin::model::Program* program, bool update) {
  try {
    push(new actions::EndUndoMacro(program, update));
  } catch (...) {
    _undoStack->endMacro();
    throw;
  }
  _undoStack->endMacro();
}

// ---------------------------------------------------------------------------------------------
// Devices

void Project::appendDevice(const DevicePtr& device) {
  // For devices whose instance the model project already holds; the instance is not registered
  // there again.
  _devices.append(device);
  emit deviceAdded(device.get(), this);
}

void Project::addDevice(const DevicePtr& device) {
  _project->addDeviceInstance(device->deviceInstance());
  _devices.append(device);
  connect(device.get(), &Device::nameChanged, this, &Project::deviceNameChanged);
  emit deviceAdded(device.get(), this);
}

DevicePtr Project::addDevice(const util::UniqueId<morlin::device::model::DeviceType>& typeId) {
  const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getById(typeId);
  const QString name = canvo::device::DeviceTypeRegistry::singleton()->getName(typeId);
  const auto instance = type->createDeviceInstance(_project.get(), util::XmlString(name.toStdString()));
  _project->addDeviceInstance(instance);
  const DevicePtr device = Device::create(instance, this);
  push(new actions::AddDeviceInstance(device));
  return device;
}

// Makes the device without a command, so it cannot be undone. The id finds the type and is passed
// on as the instance's name too. If the library has no such type, the error is logged and the
// project goes on without the device.
void Project::addInitialDeviceInstance(const util::XmlString& xmlId) {
  const auto type = morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(xmlId);
  if (!type) {
    tessil::Log::singleton() << tessil::Log::Error
                             << TYK_MESSAGE("canvo::project::Project",
                                            "Unable to retrieve %1 device type! Make sure the device library "
                                            "provides a toplevel device with the name \"%2\"!")
                                    .arg(xmlId.toStdString())
                                    .arg(xmlId.toStdString())
                             << '\n';
    return;
  }
  const auto instance = type->createDeviceInstance(_project.get(), xmlId);
  _project->addDeviceInstance(instance);
  appendDevice(Device::create(instance, this));
}

// The model project brings this device along, so it is wrapped and listed but not registered.
void Project::addVariableDeviceInstance() { appendDevice(Device::create(_project->variableDevice(), this)); }

bool Project::removeDevice(const DevicePtr& device) {
  const auto instance = device->deviceInstance();
  // The model project decides first; if it refuses, or the instance belongs to no project, nothing
  // on the editor's side changes.
  if (!instance->getProject() || !instance->getProject()->removeDeviceInstance(instance)) {
    return false;
  }
  if (QWidget* const dialog = device->widget("dialog", false)) {
    dialog->close();
  }
  _devices.removeOne(device);
  // The device may live on through other shared pointers, so its signals to this project are cut
  // here.
  disconnect(device.get(), nullptr, this, nullptr);
  emit deviceRemoved(device.get(), this);
  return true;
}

// Matches by object and not by name; null for an instance that is not listed.
DevicePtr Project::findDevice(const morlin::device::model::DeviceInstance* instance) const {
  for (const DevicePtr& device : _devices) {
    if (device->deviceInstance().get() == instance) {
      return device;
    }
  }
  return DevicePtr();
}

// ---------------------------------------------------------------------------------------------
// Subprogram import

namespace {

void logLoadError(const QFileInfo& file, const std::string& message) {
  tessil::Log::singleton() << tessil::Log::Error
                           << QCoreApplication::translate("canvo::project::Project",
                                                          "Error loading file \"%1\": %2")
                                  .arg(file.filePath(), QString::fromStdString(message))
                                  .toStdString()
                           << '\n';
}

} // namespace

// Looks into a file without taking anything over. Both outputs are cleared first and filled only
// after a complete read, so a failed read leaves them empty.
bool Project::getSDFsAndDevs(const QFileInfo& file, QMap<QString, QStringList>* subprograms,
                             QMap<QString, QString>* devices) {
  if (!subprograms || !devices) {
    return false;
  }
  subprograms->clear();
  devices->clear();
  _session = morlin::gen::session::SerializationIdSession::create();
  util::XmlSerializer serializer;
  DocumentGuard document;
  morlin::model::ProjectReader::SDFDeviceMap sdfs;
  morlin::model::ProjectReader::DeviceTypeMap types;
  bool read = true;
  try {
    document.reset(load(file));
    morlin::model::ProjectReader::getSDFsAndDevs(document->getDocumentElement(), &sdfs, &types, _session);
  } catch (const util::Exception& e) {
    logLoadError(file, e.what());
    read = false;
  }
  _session.reset();
  document.reset();
  if (!read) {
    return false;
  }
  for (auto it = sdfs.begin(); it != sdfs.end(); ++it) {
    QStringList names;
    for (const util::XmlString& name : it->second) {
      names.append(QString::fromStdString(name.toStdString()));
    }
    subprograms->insert(QString::fromStdString(it->first.toStdString()), names);
  }
  for (auto it = types.begin(); it != types.end(); ++it) {
    devices->insert(QString::fromStdString(it->first.toStdString()),
                    QString::fromStdString(it->second.toStdString()));
  }
  return true;
}

// Imports subprograms of another file as one undo step. Missing variables are added by commands,
// the model project takes the subprograms in, their editing models are built, and each subprogram
// is then put under a command. A util::Exception on the way leads to the clean-up at the end.
void Project::importSDFsIntoProject(const QFileInfo& file, const QStringList& names,
                                    const QMap<QString, QString>& deviceMapping) {
  if (names.isEmpty()) {
    return;
  }
  _session = morlin::gen::session::SerializationIdSession::create();
  util::XmlSerializer serializer;
  DocumentGuard document;
  // Tells the catch block whether there is a macro to close and take back.
  bool macroOpen = false;
  // Subprograms the model project took in that no undo command holds yet.
  std::vector<boost::shared_ptr<morlin::sdf::Model>> pending;
  try {
    document.reset(load(file));
    DOMElement* const root = document->getDocumentElement();
    // The layout is looked for before anything changes.
    DOMElement* const layout = util::DOMUtil::getUniqueChildElementByName(root, "md:layout", true, false);
    DOMElement* const sdfs = util::DOMUtil::getUniqueChildElementByName(layout, "md:sdfs", true, false);
    tyk::core::List<util::XmlString> chosen;
    for (const QString& name : names) {
      chosen.append(util::XmlString(name.toStdString()));
    }
    // Every chosen name must be a subprogram of the file: a partial import is no import.
    {
      morlin::model::ProjectReader::SDFDeviceMap listed;
      morlin::model::ProjectReader::DeviceTypeMap types;
      // Runs before the macro opens, so a wrong name fails without touching the undo stack.
      morlin::model::ProjectReader::getSDFsAndDevs(root, &listed, &types, _session);
      for (const QString& name : names) {
        if (listed.find(util::XmlString(name.toStdString())) == listed.end()) {
          throw util::Exception("The file holds no subprogram \"" + name.toStdString() + "\".");
        }
      }
    }
    tyk::core::Map<util::XmlString, util::XmlString> mapping;
    for (auto it = deviceMapping.begin(); it != deviceMapping.end(); ++it) {
      mapping.insert(util::XmlString(it.key().toStdString()), util::XmlString(it.value().toStdString()));
    }

    beginUndoMacro(nullptr, tr("Add subprograms"));
    macroOpen = true;
    const auto used = morlin::model::ProjectReader::getUsedVars(root, chosen);
    for (auto it = used.begin(); it != used.end(); ++it) {
      const QString name = QString::fromStdString(it->first.toStdString());
      const std::string type = it->second.first.toStdString();
      // A variable of the same name is used as it is, with its own value. If its type differs from
      // the one in the file, the import goes on with a warning.
      if (const GlobalVariablePtr existing = getGlobalVariable(name)) {
        if (existing->type().toStdString() != type) {
          tessil::Log::singleton() << tessil::Log::Warning
                                   << TYK_MESSAGE(
                                          "canvo::project::Project",
                                          "The global variable \"%1\" of the type \"%2\" is used by the "
                                          "imported subprograms, which expect the type \"%3\".")
                                          .arg(name.toStdString())
                                          .arg(existing->type().toStdString())
                                          .arg(type)
                                   << '\n';
        }
        continue;
      }
      push(new actions::AddGlobalVariable(name, type, this));
      // A second command, pushed once the wrapper can be found in the table. Without a value in
      // the file the new variable keeps its initial one.
      if (!it->second.second.isEmpty()) {
        if (const GlobalVariablePtr added = getGlobalVariable(name)) {
          push(new actions::SetGlobalVariableValue(added, it->second.second));
        }
      }
    }

    // A snapshot, compared after the import to find out which subprograms are new.
    std::set<boost::shared_ptr<morlin::sdf::Model>> before(_project->getSDFModelsBegin(),
                                                           _project->getSDFModelsEnd());
    // Changes the model project at once and not through a command, so the new subprograms are
    // pending until one holds them. The PROGRAM_ADDED notices make preliminary editing models,
    // which are replaced below.
    morlin::model::ProjectReader::importSDFsIntoProject(*_project, root, chosen, mapping, _session);
    for (auto it = _project->getSDFModelsBegin(); it != _project->getSDFModelsEnd(); ++it) {
      if (!before.count(*it)) {
        pending.push_back(*it);
      }
    }

    // The layouts are all read before the first subprogram command is pushed, so a failure in one
    // of them leaves just pending subprograms and variable commands to take back.
    std::vector<std::pair<boost::shared_ptr<morlin::sdf::Model>, boost::shared_ptr<sdf::model::Model>>> built;
    // The imported subprograms' layouts share one index of the file's edges.
    const sdf::model::Model::LayoutReadScope edgeIndex(root->getOwnerDocument());
    for (DOMNode* node = sdfs->getFirstChild(); node; node = node->getNextSibling()) {
      if (node->getNodeType() != DOMNode::ELEMENT_NODE || util::XmlString(node->getNodeName()) != "md:sdf") {
        continue;
      }
      DOMElement* const element = static_cast<DOMElement*>(node);
      morlin::sdf::Model* const found =
          _session->getSDFModel(util::XmlString(attribute(element, "md:sdfmodel")));
      if (!found) {
        continue;
      }
      const boost::shared_ptr<morlin::sdf::Model> subprogram = found->getPtr();
      const auto model = sdf::model::Model::create(subprogram, element, this, _session);
      // A block the layout does not place still gets an item, so that undoing the import takes back
      // what the model project counted for it when it built the block.
      std::set<const morlin::sdf::Actor*> placed;
      for (const sdf::model::ModelItemPtr& child : model->actorContainer()->children()) {
        if (const auto* block = dynamic_cast<const sdf::model::ActorItem*>(child.get())) {
          placed.insert(block->getActor().get());
        }
      }
      const auto& graph = subprogram->getSDFGraph()->getGraph();
      // Blocks without a place go in a row, 120 apart: the first at x 20, the next at 140, then
      // 260, all at y 20.
      double x = 20.0;
      for (const auto vertex : boost::make_iterator_range(boost::vertices(graph))) {
        const auto& actor = subprogram->getSDFGraph()->getActor(vertex);
        if (actor && !placed.count(actor.get())) {
          model->addActorItem(actor, QPointF(x, 20.0), QSize(), true, false);
          x += 120.0;
        }
      }
      built.emplace_back(subprogram, model);
    }
    for (const auto& entry : built) {
      // The layout's model replaces the preliminary one the model project's notice made.
      const auto previous = _programs.find(entry.first);
      if (previous != _programs.end() && previous->second) {
        // The old model loses its connections and gives its counts back before the table entry is
        // overwritten; afterwards it could no longer be reached from here.
        disconnectModel(previous->second);
        previous->second->updateUseCounts(false);
      }
      // The blocks were counted once when the model project built them; the preliminary model's
      // count is taken back above and the layout's model is connected without counting again.
      _programs[entry.first] = entry.second;
      connectModel(entry.second);
      addSDFModel(entry.first);
      // From here the command on the undo stack covers the subprogram; left in pending it would be
      // removed by hand as well as by the undo.
      pending.erase(std::remove(pending.begin(), pending.end(), entry.first), pending.end());
      if (_view) {
        _view->on_raiseView(entry.first, true);
      }
    }
    // A chosen subprogram without layout keeps the model the notice made, under a command too.
    for (const auto& subprogram : std::vector<boost::shared_ptr<morlin::sdf::Model>>(pending)) {
      // The loop runs over a copy, because each pass takes its subprogram out of pending.
      addSDFModel(subprogram);
      pending.erase(std::remove(pending.begin(), pending.end(), subprogram), pending.end());
    }
    // Cleared first: endUndoMacro closes the macro even when it throws, and the catch block must
    // not close it again.
    macroOpen = false;
    endUndoMacro(nullptr, true);
  } catch (const util::Exception& e) {
    // No command holds these subprograms, so the undo below would miss them; they are taken out of
    // the model project directly.
    for (const auto& subprogram : pending) {
      _project->removeSDFModel(subprogram);
    }
    if (macroOpen) {
      // Closed, undone and dropped: the failed import leaves no entry behind.
      endUndoMacro(nullptr, true);
      // Takes back the commands that were pushed, after which the stack's index points at the
      // import's macro.
      _undoStack->undo();
      // redo() deletes an obsolete command from the stack instead of running it. The cast is
      // needed because command() returns a const pointer.
      const_cast<QUndoCommand*>(_undoStack->command(_undoStack->index()))->setObsolete(true);
      _undoStack->redo();
    }
    logLoadError(file, e.what());
  }
  document.reset();
  _session.reset();
}

} // namespace project
} // namespace canvo
