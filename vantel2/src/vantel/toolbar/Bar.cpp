/*
 * Keeps a tool bar in step with the active project. Four execution actions, either the bar's
 * defaults or the project's own, are swapped in front of a fixed separator when the active project
 * changes. A second place, in front of the logo, shows either a placeholder or the widget of one
 * robot device; project changes and device signals fill and empty it through updateRovaloToolbar()
 * and dropRovaloToolbar(). A drop has to come before a new device can be taken, because an update
 * does nothing while one is current.
 */
#include "vantel/toolbar/Bar.h"

#include <QAction>
#include <QHideEvent>
#include <QShowEvent>

#include "canvo/Actions.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "tyk/qt/translation/Manager.h"
#include "vantel/Actions.h"
#include "vantel/toolbar/DeviceWidgetAction.h"
#include "vantel/toolbar/DummyRovaloWidget.h"
#include "vantel/toolbar/Norvik.h"

namespace vantel {
namespace toolbar {

namespace {

// Compared in full with the XML id of a device type, so case and spaces count.
const char RovaloTypeId[] = "TYK GmbH Rovalo";

// A device without an instance or without a type counts as no robot.
bool isRovalo(canvo::project::Device* device) {
  if (!device || !device->deviceInstance()) {
    return false;
  }
  const auto type = device->deviceInstance()->deviceType();
  return type && type->getXmlId().toStdString() == RovaloTypeId;
}

} // namespace

Bar::Bar(QWidget* parent) : QToolBar(parent) {
  // The window's stored layout finds the tool bar by this name.
  setObjectName(QStringLiteral("Toolbar"));
  setMinimumHeight(31);
  defaultStartAction = canvo::project::Project::createStartAction(this);
  defaultStartAllAction = canvo::project::Project::createStartAllAction(this);
  defaultSuspendAction = canvo::project::Project::createSuspendAction(this);
  defaultTerminateAction = canvo::project::Project::createTerminateAction(this);
  // These four point to what is on the bar now; the defaults are kept aside for the times without
  // a project.
  startAction = defaultStartAction;
  startAllAction = defaultStartAllAction;
  suspendAction = defaultSuspendAction;
  terminateAction = defaultTerminateAction;

  canvo::Actions& actions = *canvo::Actions::singleton();
  addAction(&actions.newProjectAction);
  addAction(&actions.newSdfAction);
  addAction(&actions.openAction);
  addAction(&actions.saveAction);
  separatorAction = addSeparator();
  addAction(startAllAction);
  addAction(startAction);
  addAction(suspendAction);
  addAction(terminateAction);
  addAction(&actions.magnifierAction);
  addSeparator();
  addAction(&actions.uploadCurrentProgramAction);
  dummyAction = addWidget(new DummyRovaloWidget(this));
  dummyAction->setVisible(true);
  logoAction = addWidget(new Norvik(this));

  // Actions without a namespace is vantel::Actions here, not the editor's canvo::Actions used
  // above.
  connect(Actions::singleton()->toolbarAction, &QAction::triggered, this, &Bar::on_showToolbar_triggered);
  canvo::project::Manager* const manager = canvo::project::Manager::singleton();
  connect(manager, &canvo::project::Manager::activeProjectChanged, this, &Bar::on_activeProjectChanged);
  connect(manager, &canvo::project::Manager::projectDeviceAdded, this, &Bar::on_projectDeviceAdded);
  connect(manager, &canvo::project::Manager::projectDeviceRemoved, this, &Bar::on_projectDeviceRemoved);
  connect(&tyk::qt::translation::Manager::singleton(), &tyk::qt::translation::Manager::languageChanged, this,
          &Bar::translate);
  translate();
}

Bar::~Bar() {
  // The robot widget belongs to its device, which may outlive the window.
  dropRovaloToolbar();
}

QAction* Bar::rovaloToolbar() const { return rovaloToolbarAction; }

void Bar::translate() { setWindowTitle(tr("Toolbar")); }

void Bar::showEvent(QShowEvent* event) {
  // setChecked() does not emit triggered, so this does not lead back into
  // on_showToolbar_triggered().
  Actions::singleton()->toolbarAction->setChecked(true);
  event->accept();
}

void Bar::hideEvent(QHideEvent* event) {
  Actions::singleton()->toolbarAction->setChecked(false);
  event->accept();
}

// A checkable action has already switched its state when triggered arrives, so isChecked() is the
// visibility the user asked for.
void Bar::on_showToolbar_triggered() { setVisible(Actions::singleton()->toolbarAction->isChecked()); }

// May be called with no robot widget on the bar; it then only shows the placeholder and forgets
// the current device.
void Bar::dropRovaloToolbar() {
  if (rovaloToolbarAction) {
    removeAction(rovaloToolbarAction);
    delete rovaloToolbarAction;
    rovaloToolbarAction = nullptr;
  }
  dummyAction->setVisible(true);
  currRovaloDevice = nullptr;
}

void Bar::on_activeProjectChanged(canvo::project::Project* project) {
  _currProject = project;
  for (QAction* action : {startAllAction, startAction, suspendAction, terminateAction}) {
    removeAction(action);
  }
  if (project) {
    startAllAction = project->startAllAction();
    startAction = project->startAction();
    suspendAction = project->suspendAction();
    terminateAction = project->terminateAction();
  } else {
    startAllAction = defaultStartAllAction;
    startAction = defaultStartAction;
    suspendAction = defaultSuspendAction;
    terminateAction = defaultTerminateAction;
  }
  for (QAction* action : {startAllAction, startAction, suspendAction, terminateAction}) {
    // Each action goes directly before the separator, so the four end up in the order of the list,
    // the same as in the constructor.
    insertAction(separatorAction, action);
    action->setVisible(true);
  }
  // Dropping first clears the current device; otherwise the update would return early and keep the
  // widget of the former project's robot.
  dropRovaloToolbar();
  updateRovaloToolbar(nullptr);
  repaint();
}

// Null means a search for the first robot among the active project's devices. A given device is
// used only if it is a robot itself.
void Bar::updateRovaloToolbar(canvo::project::Device* device) {
  if (!device) {
    if (!_currProject) {
      return;
    }
    for (const canvo::project::DevicePtr& candidate : _currProject->devices()) {
      if (isRovalo(candidate.get())) {
        device = candidate.get();
        break;
      }
    }
    if (!device) {
      return;
    }
  } else if (!isRovalo(device)) {
    return;
  }
  // The first robot keeps the place until it is dropped; further ones are ignored.
  if (currRovaloDevice) {
    return;
  }
  if (QWidget* const widget = device->widget("toolbar", true)) {
    dummyAction->setVisible(false);
    rovaloToolbarAction = new DeviceWidgetAction(widget, this);
    insertAction(logoAction, rovaloToolbarAction);
    rovaloToolbarAction->setVisible(true);
  }
  // Set even when the device gave no widget: the placeholder then stays visible, but the device
  // still holds the place against later ones.
  currRovaloDevice = device;
}

void Bar::on_projectDeviceAdded(canvo::project::Device* device, canvo::project::Project* project) {
  if (project == _currProject) {
    updateRovaloToolbar(device);
  }
}

void Bar::on_projectDeviceRemoved(canvo::project::Device* device, canvo::project::Project* project) {
  if (project != _currProject || device != currRovaloDevice) {
    return;
  }
  dropRovaloToolbar();
  // The remaining devices are offered in turn: the first robot among them takes the free place,
  // and later ones are turned away by the check for a current device.
  for (const canvo::project::DevicePtr& remaining : _currProject->devices()) {
    on_projectDeviceAdded(remaining.get(), _currProject);
  }
}

} // namespace toolbar
} // namespace vantel
