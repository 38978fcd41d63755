// The three dialogs in the real editor host with the real run-time devices, against the data
// exchange library's Python peer on 127.0.0.1: every write a dialog makes is one undo step that
// undoes and redoes exactly (device variables, unit variants, inputs and outputs compared with
// snapshots), and the dialogs show what the peer does.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItem>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "PeerProcess.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/componentlibrary/ItemProxy.h"
#include "canvo/componentlibrary/LibraryWidget.h"
#include "canvo/componentlibrary/TreeView.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/model/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/log/View.h"

namespace dxdialogtest {
namespace {

using tyk::core::variant::Variant;

class DialogEditorTest : public editortest::DeviceFixture {
protected:
  /// The device's dialog as the editor makes it (hidden until shown).
  QWidget* open(const std::string& typeId) {
    // The device has to exist first, as its dialog is asked for through it. What comes back is the
    // editor's wrapper, and the plug-in's own dialog is taken out of it. Gives null if there is no
    // wrapper, which the tests check before going on.
    addDevice(typeId);
    auto* const wrapper = qobject_cast<canvo::project::DialogWrapper*>(device->widget("dialog", true));
    EXPECT_TRUE(wrapper);
    return wrapper ? wrapper->deviceDialog() : nullptr;
  }

  /// Configuration variables, unit variants with their types, inputs and outputs of the device.
  std::string snapshot() const {
    // Everything goes into one string, so that two states can be compared at once and a failure
    // prints both in full.
    std::string text;
    // One list covers the settings of all three devices, so the same snapshot serves each test.
    for (const char* name : {"address", "autoReconnect", "queuedSendingInterval", "port", "local_port",
                             "sendingInterval", "message0SendingEnabled", "message1SendingEnabled"}) {
      text += std::string(name) + "=" + device->readConfigVariable(name).toString() + ";";
    }
    // The listeners are a list, so each entry is written out on its own; a changed order shows up
    // as well as a changed entry.
    const tyk::core::StringList listeners = device->readConfigVariable("listeners").toStringList();
    for (const std::string& entry : listeners) {
      text += "listener " + entry + ";";
    }
    char** names = nullptr;
    char** types = nullptr;
    int count = 0;
    // The three queries share the same pointers and count and overwrite them, so each result is
    // copied into the text before the next call.
    device->getActorVariants(&names, &types, &count);
    for (int i = 0; i < count; ++i) {
      text += std::string("variant ") + names[i] + ":" + types[i] + ";";
    }
    device->getInputs(&names, &count);
    for (int i = 0; i < count; ++i) {
      text += std::string("input ") + names[i] + ";";
    }
    device->getOutputs(&names, &count);
    for (int i = 0; i < count; ++i) {
      text += std::string("output ") + names[i] + ";";
    }
    return text;
  }

  /// Runs the action and checks that it made `steps` undo entries which undo to the snapshot before
  /// it and redo to the one after it.
  void expectUndoable(const std::function<void()>& action, int steps, const char* what) {
    // The state and the number of steps are taken right before the action, so whatever a test did
    // earlier does not count.
    const std::string before = snapshot();
    const int count = stack()->count();
    action();
    const std::string after = snapshot();
    EXPECT_EQ(stack()->count() - count, steps) << what;
    // Without this check an action that changes nothing would pass the undo and redo comparisons
    // below with ease.
    EXPECT_NE(before, after) << what;
    // Exactly the promised number of steps is undone. With two steps promised and one made, the
    // undo would run into an older change and the comparison would show it.
    for (int i = 0; i < steps; ++i) {
      stack()->undo();
    }
    EXPECT_EQ(snapshot(), before) << what << ": undo";
    // The redo is also what leaves the action in force, so the rest of a test can build on it.
    for (int i = 0; i < steps; ++i) {
      stack()->redo();
    }
    EXPECT_EQ(snapshot(), after) << what << ": redo";
  }

  /// The dialog's window as the person sees it, kept as a test artefact.
  static void screenshot(QWidget* dialog, const char* name) {
    // Does nothing if the folder is already there, so each test can call this without regard to
    // the others.
    QDir().mkpath(DX_EDITOR_ARTEFACTS);
    EXPECT_TRUE(dialog->window()->grab().save(QDir(DX_EDITOR_ARTEFACTS).filePath(QString(name) + ".png")));
  }

  // The whole log as plain text. The tests poll it, because the messages arrive through the event
  // loop some time after the click.
  static QString logText(QWidget* dialog) {
    return dialog->findChild<tyk::qt::log::View*>("log")->document()->toPlainText();
  }
};

TEST_F(DialogEditorTest, ClientSettingsAndChannelsAreUndoSteps) {
  QWidget* const dialog = open("TYK GmbH Data Exchange Client");
  ASSERT_TRUE(dialog);
  // Port 0 lets the system choose a free one. The peer names it in a line such as "PORT 50123",
  // and dropping the first five characters leaves the number.
  Peer server({"drive-server", "0"});
  const QString portLine = server.waitLine("PORT ");
  ASSERT_FALSE(portLine.isEmpty());
  const QString port = portLine.mid(5);

  expectUndoable([&] { QTest::mouseClick(dialog->findChild<QCheckBox*>("autoReconnect"), Qt::LeftButton); }, 1,
                 "auto reconnect");
  expectUndoable([&] { QTest::keyClick(dialog->findChild<QWidget*>("sendingInterval")->findChild<QSpinBox*>(), Qt::Key_Up); },
                 1, "sending interval");

  // Reached before the first click on the button, since connecting needs the run-time side.
  ASSERT_TRUE(device->deviceInstance()->connection()) << "the run-time side is loaded";
  QLineEdit* const address = dialog->findChild<QWidget*>("address")->findChild<QLineEdit*>();
  address->clear();
  // Typing happens outside the checked action: the address is written by the click on the button,
  // and that write is the one step expected there.
  QTest::keyClicks(address, " 127.0.0.1 : " + port + " ");
  expectUndoable([&] { QTest::mouseClick(dialog->findChild<QPushButton*>("connectButton"), Qt::LeftButton); }, 1,
                 "connect");
  // Read after the undo and the redo, so the address without blanks has survived both.
  EXPECT_EQ(device->readConfigVariable("address").toString(), "127.0.0.1:" + port.toStdString());
  ASSERT_FALSE(server.waitLine("ACCEPTED").isEmpty());
  // The peer's own line shows that the connection really came about; the wait then runs the event
  // loop so that the dialog can hear of it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("Connected"); }, 5000)) << logText(dialog).toStdString();
  EXPECT_EQ(dialog->findChild<QPushButton*>("connectButton")->text(), "Disconnect");

  // "blob" is sent along because a byte array appears in the table and the menu but gives no
  // channel; the steps counted below depend on that.
  server.send("CONFIG speed:FLOAT32,count:U32,blob:BYTEARRAY");
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("New configuration"); }, 5000));
  auto* const table = dialog->findChild<QTableWidget*>("channels");
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->item(0, 0)->text(), "blob");

  const QList<QAction*> actions = device->libraryActions(QString(), QStringLiteral("dev"), true);
  ASSERT_EQ(actions.size(), 3);
  // The menu lists all three channels, "blob" included; whether a type gives a pair is decided
  // when it is added.
  EXPECT_EQ(actions[0]->menu()->actions().size(), 3);

  // "Add all channels" picked from the device's context menu in the diagram's component library.
  const auto diagram = project->getModelController(*project->morlinProject()->getSDFModelsBegin());
  ASSERT_TRUE(diagram && diagram->componentLibrary());
  canvo::componentlibrary::LibraryWidget library(nullptr, diagram->componentLibrary(), project.get());
  library.resize(400, 600);
  library.show();
  // The click further down needs a row with a place on the screen, so the window has to be up
  // first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&library));
  QStandardItem* const row = diagram->componentLibrary()->deviceItem(device.get());
  ASSERT_TRUE(row);
  canvo::componentlibrary::TreeView* const tree = library.treeView();
  // The row as the tree shows it, through the palette's filter.
  const QModelIndex shown = library.proxy()->mapFromSource(row->index());
  tree->scrollTo(shown);
  QStringList entries;
  expectUndoable(
      [&] {
        // The timer is started before the click, because a context menu may run its own event loop
        // and hold up the click until it closes. The timer still fires within that loop, finds the
        // open menu and deals with it.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
          auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          if (!menu) {
            return;
          }
          // Stopped as soon as the menu is found, so the work is done once; the wait below takes
          // the stopped timer as the sign that it happened.
          poll.stop();
          QAction* addAll = nullptr;
          for (QAction* action : menu->actions()) {
            entries << action->text();
            if (action->text() == "Add all channels") {
              addAll = action;
            }
          }
          // The menu is closed before the action runs, as it would be after a person's choice.
          menu->close();
          if (addAll) {
            addAll->trigger();
          }
        });
        poll.start();
        QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier,
                          tree->visualRect(shown).center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !poll.isActive(); }, 5000)) << "the context menu opened";
      },
      2, "add all channels");
  EXPECT_TRUE(entries.contains("Add all channels")) << entries.join('|').toStdString();
  // The index stands behind the step done last, so the step before it is the one to name.
  EXPECT_EQ(stack()->text(stack()->index() - 1).toStdString(),
            "Device " + device->name().toStdString() + ": plugin transaction");
  EXPECT_TRUE(device->hasActorVariant("speedw"));
  EXPECT_TRUE(device->hasInput("count"));
  EXPECT_FALSE(device->hasActorVariant("blob"));

  // The reader's name is given here, and the writer's output has to go as well; the server test
  // below goes the other way round.
  expectUndoable([&] { device->libraryActions(QStringLiteral("speed"), QStringLiteral("v"), false).at(0)->trigger(); },
                 1, "remove channel");
  EXPECT_FALSE(device->hasOutput("speedw"));

  screenshot(dialog, "client");
  QTest::mouseClick(dialog->findChild<QPushButton*>("connectButton"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("Disconnected"); }, 5000));
  // Lets go of the run-time side before the fixture takes the device down.
  device->deviceInstance()->disconnect();
}

TEST_F(DialogEditorTest, ServerStartsForAClientAndAddsChannelsAsUndoSteps) {
  QWidget* const dialog = open("TYK GmbH Data Exchange Server");
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(device->deviceInstance()->connection()) << "the run-time side is loaded";

  // "Add channel" from the device's menu in the component library, answered in its window.
  expectUndoable(
      [&] {
        // Set just before the click on OK. An ASSERT inside the lambda leaves only the lambda, so
        // this flag is how the outer code learns whether the window was filled in to the end.
        bool answered = false;
        // trigger() does not return while the modal window is open. The call queued here is run by
        // the window's own event loop, which makes it possible to type into the window and confirm
        // it.
        QTimer::singleShot(0, [&] {
          QWidget* const window = QApplication::activeModalWidget();
          ASSERT_TRUE(window && window->objectName() == "addItemDialog");
          QTest::keyClicks(window->findChild<QWidget*>("nameEdit")->findChild<QLineEdit*>(), "speed");
          // The window offers types by the name of their port: "float" here is the FLOAT32 that
          // the client is told about further down.
          window->findChild<QWidget*>("typeBox")->findChild<QComboBox*>()->setCurrentText("float");
          QPushButton* const ok = window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
          // A click on a disabled button would do nothing and the window would stay open, so the
          // name and the type must have been accepted first.
          ASSERT_TRUE(ok->isEnabled());
          answered = true;
          QTest::mouseClick(ok, Qt::LeftButton);
        });
        device->libraryActions(QString(), QStringLiteral("dev"), true).at(0)->trigger();
        EXPECT_TRUE(answered);
      },
      1, "add channel");
  EXPECT_EQ(stack()->text(stack()->index() - 1).toStdString(),
            "Device " + device->name().toStdString() + ": plugin transaction");
  EXPECT_TRUE(device->hasActorVariant("speed"));
  EXPECT_TRUE(device->hasActorVariant("speedw"));
  EXPECT_TRUE(device->hasInput("speed"));
  EXPECT_TRUE(device->hasOutput("speedw"));
  QSpinBox* const port = dialog->findChild<QWidget*>("port")->findChild<QSpinBox*>();
  // The server needs a number that is free on this machine; a fixed one could be taken by another
  // program.
  const int freePort = dxdialogtest::freePort();
  ASSERT_GT(freePort, 0);
  port->setValue(freePort);
  // The number was put into the box beforehand, outside the checked action; starting the server is
  // what has to make the single step.
  expectUndoable([&] { QTest::mouseClick(dialog->findChild<QPushButton*>("connectButton"), Qt::LeftButton); }, 1,
                 "start server");
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("Server started"); }, 5000))
      << logText(dialog).toStdString();
  // A running server cannot move to another port, so the box is locked until it has stopped.
  EXPECT_FALSE(port->isEnabled());

  {
    // Lives in a block of its own, so that the client is gone before the server is stopped.
    Peer client({"drive-client", QString::number(freePort)});
    ASSERT_FALSE(client.waitLine("CONNECTED").isEmpty());
    // The server sends its table to a new client unasked, and it holds the channel added above
    // with the type chosen in the window.
    EXPECT_EQ(client.waitLine("CONFIG"), "CONFIG speed:FLOAT32") << client.seen().join('|').toStdString();
    // The blank in front matters: "disconnected" contains "connected" too, and the blank keeps the
    // two messages apart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains(" connected"); }, 5000));
    // The client's own port is given out by the system, so any number is accepted after the
    // address.
    EXPECT_TRUE(logText(dialog).contains(QRegularExpression("127\\.0\\.0\\.1:\\d+ connected"))) << logText(dialog).toStdString();
    screenshot(dialog, "server");
    client.send("CLOSE");
    ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains(" disconnected"); }, 5000));
  }

  QTest::mouseClick(dialog->findChild<QPushButton*>("connectButton"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("Server stopped"); }, 5000));
  EXPECT_TRUE(port->isEnabled());

  // "Remove channel" on the writer variant takes the whole pair away in one step.
  expectUndoable([&] { device->libraryActions(QStringLiteral("speedw"), QStringLiteral("v"), false).at(0)->trigger(); },
                 1, "remove channel");
  EXPECT_FALSE(device->hasActorVariant("speed"));
  EXPECT_FALSE(device->hasInput("speed"));
  device->deviceInstance()->disconnect();
}

TEST_F(DialogEditorTest, UdpListenersAreUndoStepsAndARunningDeviceSendsToATypedListener) {
  QWidget* const dialog = open("TYK GmbH Data Exchange UDP");
  ASSERT_TRUE(dialog);
  dialog->window()->show();
  // Filling the controls from the device must not count as an edit, or a person would find undo
  // steps after merely opening the dialog.
  EXPECT_EQ(stack()->count(), 0) << "building the dialog writes nothing";

  expectUndoable([&] { dialog->findChild<QSpinBox*>("sendingInterval")->setValue(50); }, 1, "interval");
  expectUndoable([&] { QTest::keyClick(dialog->findChild<QCheckBox*>("message0SendingEnabled"), Qt::Key_Space); }, 1,
                 "message 0");

  Peer partner({"drive-udp", "0"});
  // The partner names the port it was given, and that number becomes part of the listener typed in
  // below.
  const QString partnerPort = partner.waitLine("PORT ").mid(5);
  ASSERT_FALSE(partnerPort.isEmpty());
  ASSERT_TRUE(device->deviceInstance()->connection()) << "the run-time side is loaded";
  // With 0 the system picks the device's own port, so the test cannot clash with a port in use.
  dialog->findChild<QWidget*>("localPort")->findChild<QSpinBox*>()->setValue(0);
  QTest::mouseClick(dialog->findChild<QPushButton*>("connectButton"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return device->isConnected(); }, 5000));

  // The listener typed while the device runs: the device sends to it at once.
  QTableWidget* const table = dialog->findChild<QTableWidget*>("table");
  // The listener is typed after the connection is up, so a device that read its listeners only on
  // connecting would send nothing later on.
  expectUndoable(
      [&] {
        // With no listener yet, the first row is the empty one for a new entry. Setting the text
        // of its cell stands for typing, and the table's change has to reach the "listeners"
        // variable.
        table->setCurrentCell(0, 0);
        table->item(0, 0)->setText(QStringLiteral("127.0.0.1:") + partnerPort);
      },
      1, "listener added");
  // The redo has put the listener back exactly once; a row written twice would show up here.
  EXPECT_EQ(device->readConfigVariable("listeners").toStringList().size(), 1);
  ASSERT_TRUE(startRun());
  // Written while the run is on, through the run-time side and not the dialog. The partner's
  // "MSG0" line then proves that the message went out to the listener typed above.
  device->deviceInstance()->getOutput("out_0_0")->write(Variant::fromInt(42));
  EXPECT_FALSE(partner.waitLine("MSG0").isEmpty()) << partner.seen().join('|').toStdString();
  ASSERT_TRUE(endRun());
  screenshot(dialog, "udp");
  QTest::mouseClick(dialog->findChild<QPushButton*>("connectButton"), Qt::LeftButton);
  device->deviceInstance()->disconnect();
}

} // namespace
} // namespace dxdialogtest
