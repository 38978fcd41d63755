// The device's widgets: one per kind, the dialog wrapped into a window with the device's icon and
// name, the bridges fed by the project's timers in edit mode and by the polls of a real run, the
// context actions of the component library, and the dialog closed when its device is removed.
#include <string>

#include <QAction>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/project/actions/AddDeviceDynamicVariable.h"
#include "canvo/project/actions/AddGlobalVariable.h"
#include "canvo/project/actions/RenameDeviceInstance.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Variable.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "plugin/gui/DeviceWidget.h"
#include "tyk/qt/translation/Manager.h"

using canvo::project::DevicePtr;
using canvo::project::DialogWrapper;
using morlin::device::model::DeviceInstance;
using tyk::core::variant::Variant;

namespace {

// The plug-in's widgets are reached only through Qt's meta-object side: what they received is read
// from dynamic properties such as "updates" and "translations", and they are driven by setting
// properties and clicking buttons found by object name. The tests so need none of the widgets' own
// classes, but the property and button names must match on both sides.
class DeviceWidgetTest : public editortest::DeviceFixture {
protected:
  // Asking has a side effect: with the flag set, a dialog is made when the device holds none. The
  // cast gives null when there is no widget or it is no wrapper.
  DialogWrapper* dialog() { return qobject_cast<DialogWrapper*>(device->widget("dialog", true)); }
  QString lastUpdate(QWidget* widget) const { return widget->property("lastUpdate").toString(); }
  // A running total, 0 as long as the property is not set. Tests note it before a step and compare
  // or skip by it afterwards.
  int updates(QWidget* widget) const { return widget->property("updateCount").toInt(); }
  /// The updates the widget was handed after its first `from` ones, oldest first.
  QStringList updatesAfter(QWidget* widget, int from) const {
    // With five updates held and `from` at 3, the entries at index 3 and 4 come back; a `from` at
    // or past the end gives an empty list.
    return widget->property("updates").toStringList().mid(from);
  }
  /// Waits up to 20 s for an update after the widget's first `from` ones that carries `key` (any
  /// update for an empty key) and answers the first such; empty when none came. Each poll of a run
  /// brings an update, so the one looked for may already be followed by others when the wait sees it.
  QString awaitUpdate(QWidget* widget, int from, const QString& key = QString()) {
    // The result of the wait can be dropped, since `found` stays empty on a timeout. The wait runs
    // the event loop between its tries, which is what lets timers and polls deliver, and each try
    // walks the list from `from` again, so an update that came between two tries is not missed.
    QString found;
    (void)QTest::qWaitFor(
        [&] {
          for (const QString& update : updatesAfter(widget, from)) {
            if (update.contains(key)) {
              found = update;
              return true;
            }
          }
          return false;
        },
        20000);
    return found;
  }
  // Joined into one line for the failure messages, so that a failed wait shows what did arrive.
  std::string updateList(QWidget* widget, int from) const {
    return updatesAfter(widget, from).join(" | ").toStdString();
  }
  // The assertion leaves this helper only, not the test that called it. The click is delivered
  // before the call returns, so its effect can be checked on the next line.
  void click(QWidget* dialog, const char* button) {
    auto* const pushButton = dialog->findChild<QPushButton*>(button);
    ASSERT_TRUE(pushButton) << button;
    QTest::mouseClick(pushButton, Qt::LeftButton);
  }
};

TEST_F(DeviceWidgetTest, OneWidgetPerKindTheDialogWrappedTheToolbarNot) {
  addDevice("Test Recorder");
  EXPECT_EQ(nullptr, device->widget("dialog", false)) << "never made: no creation without the flag";
  DialogWrapper* const wrapper = dialog();
  ASSERT_TRUE(wrapper);
  EXPECT_FALSE(wrapper->isVisible()) << "handed out hidden";
  // The device keeps one widget per kind: once made, the same pointer comes back whether or not
  // the flag is set.
  EXPECT_EQ(wrapper, device->widget("dialog", true));
  EXPECT_EQ(wrapper, device->widget("dialog", false));
  ASSERT_TRUE(wrapper->deviceDialog());
  EXPECT_EQ("TestDeviceDialog", wrapper->deviceDialog()->objectName().toStdString());

  QWidget* const toolbar = device->widget("toolbar", true);
  ASSERT_TRUE(toolbar);
  EXPECT_EQ("TestDeviceToolbar", toolbar->objectName().toStdString()) << "a toolbar is not wrapped";
  EXPECT_EQ(nullptr, device->widget("schematic", true)) << "a kind the plug-in does not serve";
  delete toolbar;
}

TEST_F(DeviceWidgetTest, APluginWithoutAToolbarIsAskedAgainAndTheGoneWrapperIsMadeAnew) {
  addDevice("Test Threaded");
  // Asked twice because the first null answer must leave no entry behind that would change the
  // second one.
  EXPECT_EQ(nullptr, device->widget("toolbar", true));
  EXPECT_EQ(nullptr, device->widget("toolbar", true));
  EXPECT_EQ(nullptr, device->bridge("toolbar")) << "nothing kept for a kind without widget";
  DialogWrapper* const first = dialog();
  ASSERT_TRUE(first);
  // Deleted from outside, behind the device's back: the device has to notice, or the next lookup
  // would answer a dangling pointer.
  delete first;
  EXPECT_EQ(nullptr, device->widget("dialog", false)) << "the entry went with the wrapper";
  EXPECT_EQ(nullptr, device->bridge("dialog"));
  DialogWrapper* const second = dialog();
  ASSERT_TRUE(second);
  delete second;
}

TEST_F(DeviceWidgetTest, TheHeaderShowsIconAndNameAndFollowsRenames) {
  addDevice("Test Recorder");
  DialogWrapper* const wrapper = dialog();
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(nullptr, wrapper->parentWidget()) << "no main window: parentless";
  EXPECT_TRUE(wrapper->isWindow());
  const QPixmap icon = wrapper->iconLabel()->pixmap(Qt::ReturnByValue);
  EXPECT_EQ(QSize(40, 40), icon.size());
  // The point (20, 20) is the middle of the 40 by 40 picture, away from any edge that scaling
  // could blend.
  EXPECT_EQ(QColor(Qt::green), icon.toImage().pixelColor(20, 20));
  EXPECT_EQ("Test Recorder", wrapper->nameLabel()->text().toStdString());
  EXPECT_TRUE(wrapper->nameLabel()->font().bold());
  EXPECT_EQ(12, wrapper->nameLabel()->font().pointSize());
  EXPECT_EQ("Test Recorder", wrapper->windowTitle().toStdString());

  // The pushed action takes effect at once and the stack can take it back, so the header has to
  // follow the name in both directions, not just be filled when the wrapper is made.
  project->push(new canvo::project::actions::RenameDeviceInstance(device, "Front"));
  EXPECT_EQ("Front", wrapper->nameLabel()->text().toStdString());
  EXPECT_EQ("Front", wrapper->windowTitle().toStdString());
  stack()->undo();
  EXPECT_EQ("Test Recorder", wrapper->windowTitle().toStdString());
}

TEST_F(DeviceWidgetTest, TheMainWindowOwnsTheWrapper) {
  // Stands and has its name before the dialog is asked for, since the wrapper's parent is settled
  // by the time dialog() returns. As a local it also outlives the device, which is dropped further
  // down.
  QMainWindow main;
  main.setObjectName("MainWindow");
  addDevice("Test Recorder");
  DialogWrapper* const wrapper = dialog();
  ASSERT_TRUE(wrapper);
  EXPECT_EQ(&main, wrapper->parentWidget());
  EXPECT_TRUE(wrapper->isWindow()) << "a window of its own";
  // Both handles go while the main window still lives. Were the window destroyed first, it would
  // delete its children itself and the check below could not tell who removed the wrapper.
  device.reset();
  project.reset();
  EXPECT_TRUE(main.findChildren<DialogWrapper*>().isEmpty()) << "the device deletes its widgets";
}

TEST_F(DeviceWidgetTest, AnotherActiveProjectHidesTheDialogAndItsReturnShowsOnlyTheVisibleOnes) {
  addDevice("Test Recorder");
  DialogWrapper* const shown = dialog();
  ASSERT_TRUE(shown);
  // The one difference between the two dialogs: this one was on screen when its project is left,
  // the other never was.
  shown->show();
  // A second device whose dialog was made only to collect context actions.
  const DevicePtr shownDevice = device;
  // From here on `device` is the second device; the first is reached through the handle kept
  // above.
  addDevice("Test Threaded");
  device->libraryActions(QString(), QString(), true);
  QWidget* const hidden = device->widget("dialog", false);
  ASSERT_TRUE(hidden);
  EXPECT_FALSE(hidden->isVisible());

  canvo::project::Project other;
  for (QWidget* wrapper : {static_cast<QWidget*>(shown), hidden}) {
    // The slot is called by name, so the argument type has to be spelled with its full namespace
    // as the slot declares it. Caller and wrapper share a thread, so the call is direct and
    // visibility can be checked right after the loop.
    QMetaObject::invokeMethod(wrapper, "on_activeProjectChanged", Q_ARG(canvo::project::Project*, &other));
  }
  EXPECT_FALSE(shown->isVisible());
  // The return must restore what was seen before, not simply show every wrapper: both get the same
  // call, yet only the first may reappear.
  for (QWidget* wrapper : {static_cast<QWidget*>(shown), hidden}) {
    QMetaObject::invokeMethod(wrapper, "on_activeProjectChanged",
                              Q_ARG(canvo::project::Project*, project.get()));
  }
  EXPECT_TRUE(shown->isVisible()) << "visible when its project was left";
  EXPECT_FALSE(hidden->isVisible()) << "made for context actions: stays hidden";
}

TEST_F(DeviceWidgetTest, ContextActions) {
  addDevice("Test Recorder");
  const QList<QAction*> own = device->libraryActions(QString(), QString(), true);
  ASSERT_EQ(1, own.size());
  EXPECT_EQ("Test action device", own.front()->text().toStdString());
  EXPECT_TRUE(device->widget("dialog", false)) << "the dialog was made to ask it";

  // Reached by its position in the project's device list, so the name is asserted first: a changed
  // order then fails here and not in the checks on the actions.
  const DevicePtr variables = project->devices().at(1);
  ASSERT_EQ("Variables", variables->name().toStdString());
  const QList<QAction*> add = variables->libraryActions(QString(), QString(), true);
  ASSERT_EQ(1, add.size());
  EXPECT_EQ(project->addGlobalVariableAction(), add.front());
  project->push(new canvo::project::actions::AddGlobalVariable("speed", "float", project.get()));
  // The element's text is the variable's name followed by its role, so "speed reader" has to lead
  // to the global variable "speed".
  const QList<QAction*> reader = variables->libraryActions("speed reader", QString(), false);
  ASSERT_EQ(2, reader.size());
  EXPECT_EQ(project->removeGlobalVariableAction(), reader.at(0));
  EXPECT_EQ(project->renameGlobalVariableAction(), reader.at(1));
  // The actions are the project's own shared objects, not made per request, so the variable they
  // are to work on travels in their data. Both must carry it.
  EXPECT_EQ(project->getGlobalVariable("speed"),
            reader.at(0)->data().value<canvo::project::GlobalVariablePtr>());
  EXPECT_EQ(project->getGlobalVariable("speed"),
            reader.at(1)->data().value<canvo::project::GlobalVariablePtr>());
  // Only "speed" was added, so an element naming another variable gets no action.
  EXPECT_TRUE(variables->libraryActions("nothing writer", QString(), false).isEmpty());
}

TEST_F(DeviceWidgetTest, ADeviceRemovedFromTheProjectClosesItsDialog) {
  addDevice("Test Recorder");
  DialogWrapper* const wrapper = dialog();
  ASSERT_TRUE(wrapper);
  wrapper->show();
  // The fixture's handle keeps the device alive after the removal, and with it the wrapper, so the
  // pointer may still be used below.
  ASSERT_TRUE(project->removeDevice(device));
  EXPECT_FALSE(wrapper->isVisible());
  EXPECT_EQ(wrapper, device->widget("dialog", false)) << "closed, not destroyed";
}

TEST_F(DeviceWidgetTest, AButtonOfTheDialogRecordsAnUndoEntry) {
  addDevice("Test Recorder");
  QWidget* const plugin = dialog()->deviceDialog();
  // The properties are the input fields of the click that follows and must be set before it; the
  // entry's text shows both the name and the value that were read.
  plugin->setProperty("name", "command");
  plugin->setProperty("value", 4);
  click(plugin, "writeOutput");
  EXPECT_EQ(std::vector<std::string>({"Set value of variable command (device Test Recorder) to 4."}),
            undoTexts());

  plugin->setProperty("text", "");
  // Everything between begin and end has to come out as a single entry: two additions raise the
  // stack from one entry to two, not three.
  click(plugin, "begin");
  plugin->setProperty("name", "level");
  plugin->setProperty("type", "int16");
  click(plugin, "addInput");
  click(plugin, "addOutput");
  click(plugin, "end");
  EXPECT_EQ("Device Test Recorder: plugin transaction", undoTexts().back());
  EXPECT_EQ(2u, undoTexts().size());
}

TEST_F(DeviceWidgetTest, ATransactionOpenWhenItsWidgetGoesIsClosed) {
  addDevice("Test Recorder");
  DialogWrapper* const wrapper = dialog();
  QWidget* const plugin = wrapper->deviceDialog();
  plugin->setProperty("text", "Left open");
  click(plugin, "begin");
  plugin->setProperty("name", "level");
  plugin->setProperty("type", "int16");
  click(plugin, "addInput");
  // Starts listening just before the deletion, so a matching line can only come from closing the
  // transaction.
  editortest::LogCapture log;
  delete wrapper;
  EXPECT_TRUE(log.contains("left open"));
  EXPECT_EQ(0, device->openTransactions());
  // The open transaction is completed rather than thrown away: its entry stands under its own
  // text, and undoing it takes the added input back out.
  EXPECT_EQ(std::vector<std::string>({"Left open"}), undoTexts());
  stack()->undo();
  EXPECT_FALSE(device->hasInput("level"));
}

TEST_F(DeviceWidgetTest, TheDeviceTimerFlushesModelChangesEvery200Ms) {
  addDevice("Test Recorder");
  QWidget* const plugin = dialog()->deviceDialog();
  device->deviceInstance()->getConfigVar("port")->write(Variant::fromInt(11));
  // No event loop runs between the write and this line, so no tick can have come in between and
  // the count is still 0.
  EXPECT_EQ(0, updates(plugin)) << "filed, handed on by the next tick";
  ASSERT_TRUE(QTest::qWaitFor([&] { return updates(plugin) == 1; }, 5000));
  EXPECT_TRUE(lastUpdate(plugin).contains("config:port=11;")) << lastUpdate(plugin).toStdString();
}

TEST_F(DeviceWidgetTest, AChannelAddedInAnOpenDialogShowsItsValues) {
  addDevice("Test Recorder");
  QWidget* const plugin = dialog()->deviceDialog();
  project->push(new canvo::project::actions::AddDeviceDynamicVariable(device, "channel", "int16",
                                                                      DeviceInstance::INPUT));
  // The input was added after the dialog was made, so it shows up only if the device also follows
  // channels added later.
  device->deviceInstance()->getInput("channel")->write(Variant::fromInt(3));
  // Hands the filed changes on directly instead of waiting for the timer's tick, which keeps the
  // test independent of time.
  device->updateGui();
  EXPECT_TRUE(lastUpdate(plugin).contains("in:channel=3;")) << lastUpdate(plugin).toStdString();
  stack()->undo();
  stack()->redo();
  // The input is looked up again by name after the redo, and a new value is written: with 3 once
  // more, the update from before the undo could pass for the new one.
  device->deviceInstance()->getInput("channel")->write(Variant::fromInt(4));
  device->updateGui();
  EXPECT_TRUE(lastUpdate(plugin).contains("in:channel=4;")) << "followed again after undo and redo";
}

TEST_F(DeviceWidgetTest, ARunHandsTheDialogThreeWritesOfOnePollOldestFirst) {
  addDevice("Test Recorder");
  // Added straight to the instance, which leaves nothing on the undo stack, and before the dialog
  // is made.
  device->deviceInstance()->addDynamicVariable("level", util::XmlString("int16"), DeviceInstance::INPUT);
  QWidget* const plugin = dialog()->deviceDialog();
  ASSERT_TRUE(device->deviceInstance()->connect());
  auto exec = [this](const char* command, int value) {
    device->simulationDirectExec(Variant::fromStdString(command), Variant::fromInt(value));
  };
  // With two updates so far, the first of the run is at index 2; the wait below starts at index 3
  // and so returns once a second one has come.
  const int beforeRun = updates(plugin);
  ASSERT_TRUE(startRun());
  // The first poll hands out the session's starting values; the device's reads change "speed" at
  // every step, so each later poll brings an update too, with "speed" alone. The polls begin as soon
  // as the run has its session, which may be some passes of the event loop before the run is seen to
  // run: the test lets a second update come, as a loaded machine does, and looks at the first.
  ASSERT_FALSE(awaitUpdate(plugin, beforeRun + 1).isEmpty()) << updateList(plugin, beforeRun);
  EXPECT_TRUE(updatesAfter(plugin, beforeRun).front().contains("in:level=0;"))
      << updateList(plugin, beforeRun);

  // Nothing polls between the three writes: the GUI thread makes them one after the other.
  const int beforeWrites = updates(plugin);
  exec("writeInput level", 1);
  exec("writeInput level", 2);
  exec("writeInput level", 3);
  // The key passes over updates that carry "speed" alone. The three values must arrive together as
  // "1,2,3" in the order written, not as the last one only.
  ASSERT_TRUE(awaitUpdate(plugin, beforeWrites, "in:level=").contains("in:level=1,2,3;"))
      << updateList(plugin, beforeWrites);

  // A widget opened during the run joins it at once.
  QWidget* const toolbar = device->widget("toolbar", true);
  ASSERT_TRUE(toolbar);
  exec("writeInput level", 5);
  // The toolbar is new, so its updates are searched from the very first.
  ASSERT_TRUE(awaitUpdate(toolbar, 0, "in:level=").contains("in:level=5;")) << updateList(toolbar, 0);

  // Counted before the run is ended, as the closing update may arrive while endRun() is still
  // waiting.
  const int beforeEnd = updates(plugin);
  ASSERT_TRUE(endRun());
  ASSERT_TRUE(awaitUpdate(plugin, beforeEnd, "in:level=").contains("in:level=-;"))
      << "after the run inputs show an empty value: " << updateList(plugin, beforeEnd);
  device->deviceInstance()->disconnect();
  delete toolbar;
}

TEST_F(DeviceWidgetTest, AddingATypeTwiceGivesTwoNamesAndRedoPutsBackTheSameDevice) {
  addDevice("Test Recorder");
  const DevicePtr first = device;
  const auto type =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Test Recorder"));
  // Goes through the project and not the fixture's helper; the check on the undo texts below
  // expects this addition alone.
  const DevicePtr second = project->addDevice(type->getId());
  EXPECT_NE(first->deviceInstance()->instanceName().toStdString(),
            second->deviceInstance()->instanceName().toStdString());
  ASSERT_EQ(std::vector<std::string>({"Add device \"" + second->name().toStdString() + "\"."}), undoTexts());
  stack()->undo();
  EXPECT_FALSE(project->devices().contains(second));
  stack()->redo();
  // The list holds handles, so a newly made device of the same type and name would not be found.
  EXPECT_TRUE(project->devices().contains(second)) << "the same device object";
  // Watches from after the redo. Exactly one signal is right: none would mean the relay was lost
  // on undo, two that it was connected a second time.
  QSignalSpy renamed(project.get(), &canvo::project::Project::deviceNameChanged);
  second->deviceInstance()->setInstanceName(util::XmlString("Renamed"));
  EXPECT_EQ(1, renamed.count()) << "its renames are relayed again";
}

TEST_F(DeviceWidgetTest, ALanguageChangeRetranslatesEveryOpenWidgetOfEveryDevice) {
  addDevice("Test Recorder");
  QWidget* const firstDialog = dialog()->deviceDialog();
  QWidget* const toolbar = device->widget("toolbar", true);
  addDevice("Test Threaded");
  QWidget* const secondDialog = dialog()->deviceDialog();
  // Taken from the first dialog but compared with all three widgets, so each must have been
  // translated equally often when it was made.
  const int before = firstDialog->property("translations").toInt();
  EXPECT_GE(before, 1) << "a new widget takes the current language";
  // Announces a change without loading any language: the test counts the calls that reach the
  // widgets, not the texts.
  emit tyk::qt::translation::Manager::singleton().languageChanged();
  EXPECT_EQ(before + 1, firstDialog->property("translations").toInt());
  EXPECT_EQ(before + 1, secondDialog->property("translations").toInt());
  EXPECT_EQ(toolbar->property("translations").toInt(), before + 1);
  delete toolbar;
}

TEST_F(DeviceWidgetTest, ADestroyedDeviceDeletesItsWidgetsBeforeItsPluginIsDeinitialised) {
  addDevice("Test Recorder");
  ASSERT_TRUE(dialog());
  ASSERT_TRUE(device->widget("toolbar", true));
  // The application object outlives the device, so the number can be read afterwards. The start
  // value -1 would remain if nothing were recorded, so a 0 shows both that the count was taken and
  // that no widget was left.
  qApp->setProperty("deviceTestGuiLiveAtDeinit", -1);
  // The device goes with the last handle to it, so both the project and the fixture's own handle
  // have to be dropped before the check.
  project.reset();
  device.reset();
  EXPECT_EQ(0, qApp->property("deviceTestGuiLiveAtDeinit").toInt());
}

} // namespace
