// The client, server and UDP dialogs as real windows on the X server of the Xvfb fixture, in the
// editor host with the real run-time devices and the data exchange library's Python peer on
// 127.0.0.1: an address with blanks typed and Connect clicked, the port spin box typed, a
// listener cell typed; a real right click (xdotool) on the device in the component library and
// "Add all channels" clicked in the menu it opens. Each dialog's picture is grabbed from the X
// server, kept as a test artefact and checked.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardItem>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QUndoStack>
#include <QWindow>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DeviceFixture.h"
#include "PeerProcess.h"
#include "WindowTestSupport.h"
#include "Xdotool.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/componentlibrary/ItemProxy.h"
#include "canvo/componentlibrary/LibraryWidget.h"
#include "canvo/componentlibrary/TreeView.h"
#include "canvo/project/DialogWrapper.h"
#include "canvo/sdf/model/Model.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/model/Project.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/log/View.h"

namespace dxwindowtest {
namespace {

using dxdialogtest::Peer;

// Drives each device dialog through a shown window and checks the result in several places: the
// widgets, the device's stored configuration or actor variants, and the text of the dialog's log
// view. A test begins with open(), which adds the device to the project and shows its dialog, and
// from then on works with the fixture's device, project and undo stack. Answers from the network
// and the run-time side come later, so the tests wait for a condition while the event loop keeps
// running, for WaitMs milliseconds at most. Where undo steps are counted after an action, the
// stack is cleared just before it.
const int WaitMs = 5000;

class DialogWindowTest : public editortest::DeviceFixture {
protected:
  // The pointer of xdotool and the window grabs need real X windows, so another platform plug-in
  // stops the test at once. After a fatal failure here googletest skips the test body but still
  // calls TearDown.
  void SetUp() override {
    DeviceFixture::SetUp();
    ASSERT_EQ("xcb", QGuiApplication::platformName().toStdString());
    QDir().mkpath(artefacts);
  }
  // Also runs when SetUp failed or a test never got as far as open(), so both pointers are checked
  // first. The connection is cut while the device and its project still exist, before the base
  // class takes them down.
  void TearDown() override {
    if (device && device->deviceInstance()) {
      device->deviceInstance()->disconnect();
    }
    DeviceFixture::TearDown();
  }

  /// The device's dialog window as the editor makes it, shown on the X server.
  QWidget* open(const std::string& typeId) {
    addDevice(typeId);
    return xvfbtest::showDeviceDialog(device);
  }

  /// The device's "listeners" entries.
  std::vector<std::string> listeners() const {
    // Read afresh at each call, so it can serve as the condition of a wait. The copy into a
    // std::vector gives a type that googletest compares and prints by itself.
    const tyk::core::StringList list = device->readConfigVariable("listeners").toStringList();
    return std::vector<std::string>(list.begin(), list.end());
  }

  // Returns the whole log so far, not just the newest line. A wait on it must therefore look for
  // words that no earlier step has already written.
  static QString logText(QWidget* dialog) {
    return dialog->findChild<tyk::qt::log::View*>("log")->document()->toPlainText();
  }

  // window() climbs to the top-level window, so the picture shows all of it even when an inner
  // widget is passed.
  void saveAndCheck(QWidget* dialog, const QString& name) {
    xvfbtest::saveWindowPicture(dialog->window(), artefacts + "/" + name + ".png");
  }

  // The macro has to expand to a string literal, because it is joined with the folder name at
  // compile time. SetUp creates the folder before any picture is saved.
  const QString artefacts = QStringLiteral(CANVO_TEST_ARTEFACTS "/dataexchange_dialogs");
};

// The stages build on each other: the peer's configuration supplies the channels that the library
// menu adds later, and the connection stays up until the last click on the same button.
TEST_F(DialogWindowTest, ClientAddressTypedWithBlanksAndAllChannelsAddedFromTheLibrarysMenu) {
  QWidget* const dialog = open("TYK GmbH Data Exchange Client");
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(device->deviceInstance()->connection()) << "the run-time side is loaded";
  Peer server({"drive-server", "0"});
  // The five characters of "PORT " are cut off: "PORT 40123" gives "40123". An empty answer stays
  // empty and is caught by the next assertion.
  const QString port = server.waitLine("PORT ").mid(5);
  ASSERT_FALSE(port.isEmpty());

  QLineEdit* const address = dialog->findChild<QWidget*>("address")->findChild<QLineEdit*>();
  const QString typed = " 127.0.0.1 : " + port + " ";
  // A fatal failure inside a helper ends only the helper; the macro makes it end the test as well.
  ASSERT_NO_FATAL_FAILURE(xvfbtest::typeInto(address, typed, false));
  // Cleared after the typing, so the single step counted below comes from the click.
  stack()->clear();
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, "connectButton"));
  EXPECT_EQ(1, stack()->count()) << "the address written is one step";
  EXPECT_EQ("127.0.0.1:" + port.toStdString(), device->readConfigVariable("address").toString());
  EXPECT_EQ(typed, address->text()) << "the field keeps what was typed";
  // Has to be checked before the wait for "Connected", since the button is enabled again once the
  // connection is up.
  EXPECT_FALSE(dialog->findChild<QPushButton*>("connectButton")->isEnabled()) << "disabled until connected";
  ASSERT_FALSE(server.waitLine("ACCEPTED").isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("Connected"); }, WaitMs))
      << logText(dialog).toStdString();
  EXPECT_TRUE(dialog->findChild<QPushButton*>("connectButton")->isEnabled());
  EXPECT_EQ("Disconnect", dialog->findChild<QPushButton*>("connectButton")->text().toStdString());

  // Three channels fill three table rows, but the byte array gets no reader and writer pair when
  // the channels are added further down.
  server.send("CONFIG speed:FLOAT32,count:U32,blob:BYTEARRAY");
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("New configuration"); }, WaitMs));
  ASSERT_EQ(3, dialog->findChild<QTableWidget*>("channels")->rowCount());
  saveAndCheck(dialog, "client");

  // The device in the diagram's component library, right-clicked by the X server's pointer.
  const auto diagram = project->getModelController(*project->morlinProject()->getSDFModelsBegin());
  ASSERT_TRUE(diagram && diagram->componentLibrary());
  // A local without a parent is a window of its own and is gone before TearDown runs.
  canvo::componentlibrary::LibraryWidget library(nullptr, diagram->componentLibrary(), project.get());
  library.resize(360, 520);
  library.move(620, 40);
  library.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&library, WaitMs));
  // xdotool clicks a place on the screen and not a widget, so no other window, such as the dialog,
  // may cover the row.
  library.raise();
  QStandardItem* const row = diagram->componentLibrary()->deviceItem(device.get());
  ASSERT_TRUE(row);
  canvo::componentlibrary::TreeView* const tree = library.treeView();
  // The row as the tree shows it, through the palette's filter.
  const QModelIndex shown = library.proxy()->mapFromSource(row->index());
  tree->scrollTo(shown);
  // Lets the scrolling and pending layout take effect before the row's rectangle is turned into
  // screen coordinates.
  QApplication::processEvents();
  const QPoint at = tree->viewport()->mapToGlobal(tree->visualRect(shown).center());
  stack()->clear();
  // The menu runs its own event loop until it closes: it is answered from a timer inside that loop,
  // by the pointer moved onto "Add all channels" and a real click there.
  QStringList entries;
  bool enabled = false;
  // Before the menu opens there is no active popup either, so the wait below needs this flag to
  // tell "closed again" from "not yet open".
  bool picked = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* const menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Until the menu's window is exposed, a grab could miss its contents and a click could miss
    // its entry, so the tick is left for the next one.
    if (!menu || !menu->isVisible() || !menu->windowHandle() || !menu->windowHandle()->isExposed()) {
      return;
    }
    // Stopped before acting, so that no later tick clicks a second time.
    poll.stop();
    QAction* addAll = nullptr;
    for (QAction* const action : menu->actions()) {
      entries << action->text();
      if (action->text() == "Add all channels") {
        addAll = action;
      }
    }
    // Closing the menu ends its event loop. picked stays false, so the wait fails and its message
    // lists the entries that were found.
    if (!addAll) {
      menu->close();
      return;
    }
    enabled = addAll->isEnabled();
    // The picture is taken first because the click closes the menu.
    menu->screen()->grabWindow(menu->winId()).toImage().save(artefacts + "/client_library_menu.png");
    const QPoint entry = menu->mapToGlobal(menu->actionGeometry(addAll).center());
    picked = true;
    xvfbtest::xdotool({"mousemove", QString::number(entry.x()), QString::number(entry.y()), "click", "1"});
  });
  // The timer must already run when the right click (button 3) arrives, because the menu's loop
  // then takes over.
  poll.start();
  xvfbtest::xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "3"});
  ASSERT_TRUE(QTest::qWaitFor([&] { return picked && !QApplication::activePopupWidget(); }, WaitMs))
      << "the device's menu opened and closed: " << entries.join('|').toStdString();
  EXPECT_TRUE(entries.contains("Add all channels")) << entries.join('|').toStdString();
  EXPECT_TRUE(enabled);
  ASSERT_TRUE(QTest::qWaitFor([&] { return device->hasActorVariant("count"); }, WaitMs))
      << "the pairs are added";
  // speed and count each bring a reader and a writer, the latter with a "w" added: speed, speedw,
  // count, countw. Each pair is one undo step.
  EXPECT_EQ(2, stack()->count()) << "two pairs, blob left out";
  EXPECT_TRUE(device->hasActorVariant("speed") && device->hasActorVariant("speedw"));
  EXPECT_TRUE(device->hasInput("count") && device->hasOutput("countw"));
  EXPECT_FALSE(device->hasActorVariant("blob"));
  saveAndCheck(&library, "client_library");

  // One undo for each of the two pairs counted above.
  stack()->undo();
  stack()->undo();
  EXPECT_FALSE(device->hasActorVariant("speed"));
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, "connectButton"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("Disconnected"); }, WaitMs));
}

TEST_F(DialogWindowTest, ServerPortTypedAndStartedForAClient) {
  QWidget* const dialog = open("TYK GmbH Data Exchange Server");
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(device->deviceInstance()->connection()) << "the run-time side is loaded";
  const int freePort = dxdialogtest::freePort();
  ASSERT_GT(freePort, 0);
  QSpinBox* const port = dialog->findChild<QWidget*>("port")->findChild<QSpinBox*>();
  ASSERT_TRUE(port);
  // The keys go to the line edit inside the spin box; value() then shows that the text was taken
  // as a number.
  ASSERT_NO_FATAL_FAILURE(xvfbtest::typeInto(port->findChild<QLineEdit*>(), QString::number(freePort), true));
  EXPECT_EQ(freePort, port->value());
  stack()->clear();
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, "connectButton"));
  EXPECT_EQ(freePort, device->readConfigVariable("port").toInt()) << "the typed port is written on start";
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("Server started"); }, WaitMs))
      << logText(dialog).toStdString();
  EXPECT_FALSE(port->isEnabled());
  {
    // The inner scope ends the peer before the server is stopped.
    Peer client({"drive-client", QString::number(freePort)});
    ASSERT_FALSE(client.waitLine("CONNECTED").isEmpty());
    // The leading blank matters: " connected" does not match inside " disconnected", so this wait
    // and the one after CLOSE tell joining from leaving.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains(" connected"); }, WaitMs));
    saveAndCheck(dialog, "server");
    client.send("CLOSE");
    ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains(" disconnected"); }, WaitMs));
  }
  ASSERT_NO_FATAL_FAILURE(xvfbtest::clickButton(dialog, "connectButton"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("Server stopped"); }, WaitMs));
  EXPECT_TRUE(port->isEnabled());
}

TEST_F(DialogWindowTest, UdpListenerAddressThenPortTypedIntoTheCellsAndTheLocalPortTyped) {
  QWidget* const dialog = open("TYK GmbH Data Exchange UDP");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(0, stack()->count()) << "building the dialog writes nothing";
  QTableWidget* const table = dialog->findChild<QTableWidget*>("table");
  ASSERT_TRUE(table);
  ASSERT_EQ(1, table->rowCount()) << "the empty row to type into";

  // A double click on the address cell opens its editor; the address is typed and confirmed.
  auto typeCell = [&](int row, int column, const QString& text) {
    const QRect cell = table->visualRect(table->model()->index(row, column));
    // visualRect gives viewport coordinates, so the events go to the viewport; the table's own
    // coordinates also take in the headers.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QLineEdit* editor = nullptr;
    // The condition looks for the editor again at each poll and stores it, so the wait ends with
    // the pointer set to a visible editor.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (editor = table->viewport()->findChild<QLineEdit*>()) && editor->isVisible(); },
        WaitMs));
    // What the cell already holds is replaced and not added to.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
  };
  ASSERT_NO_FATAL_FAILURE(typeCell(0, 0, "127.0.0.1"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return logText(dialog).contains("Listener added 127.0.0.1"); }, WaitMs))
      << logText(dialog).toStdString();
  EXPECT_EQ(2, table->rowCount()) << "a new empty row";
  EXPECT_EQ(std::vector<std::string>({"127.0.0.1"}), listeners());

  ASSERT_NO_FATAL_FAILURE(typeCell(0, 1, "9999"));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return listeners() == std::vector<std::string>({"127.0.0.1:9999"}); }, WaitMs))
      << "the port replaces the entry without one";
  saveAndCheck(dialog, "udp");

  // The local port typed into its spin box.
  QSpinBox* const local = dialog->findChild<QWidget*>("localPort")->findChild<QSpinBox*>();
  ASSERT_TRUE(local);
  ASSERT_NO_FATAL_FAILURE(xvfbtest::typeInto(local->findChild<QLineEdit*>(), "0", true));
  EXPECT_EQ(0, local->value());
}

} // namespace
} // namespace dxwindowtest
