// The OPC UA dialog with the real device (loaded from its plug-in onto the device test host), the
// test playing the editor between them: started from the dialog on a port the system chooses on
// 127.0.0.1, node-opcua-client reads out1 and writes 42 to in3, the write's line reaches the
// dialog's log through the message fetch, and after "Stop" the port refuses connections.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include "Dialog.h"
#include "DialogTestHost.h"
#include "OpcUaServerFixture.h"

namespace opcuatest {
namespace {

std::string okReply(Client& client, const std::string& line) {
  const std::string reply = client.run(line);
  EXPECT_EQ(Client::field(reply, "ok"), "true") << line << " -> " << reply;
  return reply;
}

TEST(OpcUaDialogRunTest, StartedFromTheDialogItShowsAClientsWriteAndStopRefusesConnections) {
  ServerDevice server;
  ASSERT_TRUE(server.device);
  devicedialogtest::DialogHost editor;
  editor.attachRunTime(&server.host);
  editor.gui.script = [&](const Variant& role, const Variant& argument) {
    return server.device->simulationDirectExec(role, argument);
  };
  opcuaservergui::Dialog dialog(editor.delegate);
  dialog.translate();
  auto* const button = dialog.findChild<QPushButton*>("connectButton");
  EXPECT_EQ(dialog.findChild<QSpinBox*>("portSelector")->text(), "auto");

  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_EQ(editor.writes(), (std::vector<std::string>{"writeConfigVariable(portName,0)",
                                                       "writeConfigVariable(discoveryUrl,auto)"}));
  // The editor passes the request on and reports the connection back to the dialog.
  ASSERT_TRUE(server.open());
  dialog.connected();
  EXPECT_EQ(button->text(), "Stop");
  EXPECT_FALSE(dialog.findChild<QLineEdit*>("discoveryUrl")->isEnabled());

  // The editor's refresh: a change of "numMessages" reaches the dialog as its history.
  const auto refreshed = [&] {
    QCoreApplication::processEvents();
    editor.refreshState({{"numMessages", {server.state("numMessages")}}});
    return devicedialogtest::logLines(dialog.logDocument());
  };
  int port = 0;
  ASSERT_TRUE(waitFor([&] {
    const std::string prefix = "Listening on port ";
    for (const std::string& line : refreshed()) {
      if (line.compare(0, prefix.size(), prefix) == 0) {
        port = std::atoi(line.c_str() + prefix.size());
      }
    }
    return port > 0;
  }));

  {
    Client client("OpcUaDialogRunTest");
    if (client.problem().find("is not installed") != std::string::npos) {
      GTEST_SKIP() << client.problem();
    }
    ASSERT_EQ(client.problem(), "");
    okReply(client, "connect opc.tcp://127.0.0.1:" + std::to_string(port));
    okReply(client, "read ns=1;s=out1");
    EXPECT_EQ(Client::field(okReply(client, "write ns=1;s=in3 Int32 42"), "status"), "Good");
    EXPECT_TRUE(waitFor([&] {
      const std::vector<std::string> lines = refreshed();
      return std::find(lines.begin(), lines.end(), "Node written in3 with value 42") != lines.end();
    })) << devicedialogtest::logText(dialog.logDocument());
    okReply(client, "close");
  }

  QTest::mouseClick(button, Qt::LeftButton);
  ASSERT_TRUE(server.close());
  dialog.disconnected();
  EXPECT_EQ(button->text(), "Start");
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(port));
  EXPECT_FALSE(socket.waitForConnected(3000));
  EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError);
}

} // namespace
} // namespace opcuatest
