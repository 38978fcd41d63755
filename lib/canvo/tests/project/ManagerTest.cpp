// The project manager: creating projects, the active project and its signals in order, the Save
// actions, and the upload's name, body and reply handling.
#include <memory>
#include <string>
#include <vector>

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUndoStack>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "canvo/Actions.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/GzipCodec.h"
#include "morlin/model/Project.h"

using canvo::project::Manager;
using canvo::project::Project;

namespace {

class ManagerTest : public ::testing::Test {
protected:
  // The manager is a singleton shared by the tests. Deleting a project takes it out of the
  // manager's list, so the next test starts with none.
  void TearDown() override {
    for (Project* project : Manager::singleton()->projects()) {
      delete project;
    }
  }
};

TEST_F(ManagerTest, NewProjectBecomesActiveWithoutTouchingTheSaveActions) {
  Manager* const manager = Manager::singleton();
  canvo::Actions* const actions = canvo::Actions::singleton();
  // The two actions get opposite states, so a change to either one, whether enabling or disabling,
  // would show.
  actions->saveAction.setEnabled(true);
  actions->saveAsAction.setEnabled(false);
  std::vector<std::string> order;
  // Context object of the connections. Declared after `order`, it is destroyed first and cuts the
  // connections, so the deletions in TearDown cannot write to a vector that is gone.
  QObject receiver;
  QObject::connect(manager, &Manager::projectAdded, &receiver, [&order] { order.push_back("added"); });
  QObject::connect(manager, &Manager::activeProjectChanged, &receiver,
                   [&order] { order.push_back("active"); });
  Project* const project = manager->createNewProject();
  EXPECT_EQ(project, manager->activeProject());
  EXPECT_EQ((std::vector<std::string>{"added", "active"}), order);
  EXPECT_TRUE(actions->saveAction.isEnabled());
  EXPECT_FALSE(actions->saveAsAction.isEnabled());
  // The manager becomes the QObject parent and so owns the project; deleting the project earlier
  // by hand is still allowed.
  EXPECT_EQ(manager, project->parent());
}

TEST_F(ManagerTest, DeletingTheActiveProjectAnnouncesItInOrder) {
  Manager* const manager = Manager::singleton();
  Project* const other = manager->createNewProject();
  Project* const active = manager->createNewProject();
  manager->setActiveProject(active);
  active->getGlobalVariable("x");
  // A plain QUndoCommand does nothing when run, yet pushing it makes the stack unclean, which is
  // what counts as a modification here.
  active->undoStack()->push(new QUndoCommand("change"));
  EXPECT_TRUE(canvo::Actions::singleton()->saveAction.isEnabled())
      << "a modified active project may be saved";
  EXPECT_TRUE(canvo::Actions::singleton()->saveAsAction.isEnabled());

  // Connected only after the setup, so that the list holds just what the deletion sends.
  std::vector<std::string> order;
  QObject receiver;
  QObject::connect(manager, &Manager::activeProjectChanged, &receiver,
                   [&order](Project* p) { order.push_back(p ? "active" : "active null"); });
  QObject::connect(manager, &Manager::activeDeviceChanged, &receiver,
                   [&order](canvo::project::Device* d) { order.push_back(d ? "device" : "device null"); });
  QObject::connect(manager, &Manager::projectRemove, &receiver, [&order] { order.push_back("remove"); });
  delete active;
  // Listeners are told to let go of the active project and its device before they hear of the
  // removal.
  EXPECT_EQ((std::vector<std::string>{"active null", "device null", "remove"}), order);
  EXPECT_FALSE(canvo::Actions::singleton()->saveAction.isEnabled());
  EXPECT_FALSE(canvo::Actions::singleton()->saveAsAction.isEnabled());

  order.clear();
  delete other;
  // The other project did not become active when the active one went, so its own deletion has no
  // change of active project to announce.
  EXPECT_EQ((std::vector<std::string>{"remove"}), order) << "an inactive project only goes";
  EXPECT_TRUE(manager->projects().isEmpty());
}

TEST_F(ManagerTest, AFileThatDoesNotLoadLeavesEverythingAsItWas) {
  Manager* const manager = Manager::singleton();
  Project* const active = manager->createNewProject();
  // The spies start after the first project exists; a count of zero therefore speaks for the
  // failed load alone.
  QSignalSpy added(manager, &Manager::projectAdded);
  QSignalSpy changed(manager, &Manager::activeProjectChanged);
  editortest::LogCapture log;
  EXPECT_EQ(nullptr, manager->createProjectFromFile(QFileInfo("/nonexistent/x.vtp2"), nullptr, nullptr));
  EXPECT_EQ(0, added.count());
  EXPECT_EQ(0, changed.count());
  EXPECT_EQ(active, manager->activeProject());
  EXPECT_EQ(1, manager->projects().size());
  EXPECT_TRUE(log.contains("Error loading file \"/nonexistent/x.vtp2\""));
}

TEST_F(ManagerTest, ProjectSignalsArePassedOn) {
  Manager* const manager = Manager::singleton();
  Project* const project = manager->createNewProject();
  QSignalSpy modified(manager, &Manager::projectWasModified);
  QSignalSpy named(manager, &Manager::projectDisplayNameChanged);
  QSignalSpy deviceAdded(manager, &Manager::projectDeviceAdded);
  // The next three calls each cause one of the signals watched above, sent by the project and
  // passed on by the manager.
  project->undoStack()->push(new QUndoCommand("change"));
  project->setFileInfo(QFileInfo("/tmp/demo.vtp2"));
  project->addVariableDeviceInstance();
  // Only a lower bound, since the later calls may count as modifications as well.
  EXPECT_GE(modified.count(), 1);
  ASSERT_EQ(1, named.count());
  // The first argument of the first signal: the display name is the file name without its folder.
  EXPECT_EQ("demo.vtp2", named.at(0).at(0).toString().toStdString());
  EXPECT_EQ(1, deviceAdded.count());
}

// ---------------------------------------------------------------------------------------------
// Upload

TEST(UploadTest, NameFollowsTheDisplayName) {
  struct Case {
    const char* display;
    const char* upload;
  };
  // Only the text after the last dot is replaced, so "a.b.vtpx" keeps its "a.b". A dot at the very
  // start does not begin a suffix, which is why ".hidden" gets one appended. A name ending in a
  // dot has an empty suffix, so "x." becomes "x.vtpx" with a single dot.
  for (const Case& c :
       {Case{"demo.vtp2", "demo.vtpx"}, Case{"Unnamed", "Unnamed.vtpx"}, Case{".hidden", ".hidden.vtpx"},
        Case{"a.b.vtpx", "a.b.vtpx"}, Case{"x.", "x.vtpx"}}) {
    EXPECT_EQ(c.upload, Manager::uploadName(QString::fromUtf8(c.display)).toStdString()) << c.display;
  }
}

TEST(UploadTest, BodyHoldsTheGzipOfTheSavedProjectInNameOrder) {
  Project project;
  project.createPlainProject();
  project.setFileInfo(QFileInfo("/tmp/demo.vtp2"));
  int size = 0;
  const QByteArray body = Manager::uploadBody(project, &size);
  ASSERT_FALSE(body.isEmpty());
  // The raw text is checked as well as the parsed object, because parsing would hide the order of
  // the members and the indentation.
  EXPECT_TRUE(body.startsWith("{\n    \"data\": \"")) << "members sorted by name, four blanks";
  EXPECT_TRUE(body.endsWith("\n}\n"));
  EXPECT_LT(body.indexOf("\"data\""), body.indexOf("\"name\""));
  EXPECT_LT(body.indexOf("\"name\""), body.indexOf("\"size\""));
  const QJsonObject object = QJsonDocument::fromJson(body).object();
  EXPECT_EQ("demo.vtpx", object.value("name").toString().toStdString());
  const QByteArray data = QByteArray::fromBase64(object.value("data").toString().toLatin1());
  // The size is that of the gzip bytes, neither of their longer Base64 text nor of the unpacked
  // project, and the out parameter reports the same number.
  EXPECT_EQ(data.size(), object.value("size").toInt());
  EXPECT_EQ(data.size(), size);
  // Unpacked, the data equals what saveToMem() gives, so the upload carries the project exactly as
  // it would be saved.
  EXPECT_EQ(project.saveToMem().toStdString(),
            morlin::model::GzipCodec::decompress(data.toStdString(), 1u << 30));
}

// An HTTP peer on 127.0.0.1 that answers every request with the given bytes (none: it never
// answers).
class Peer : public QTcpServer {
public:
  explicit Peer(QByteArray answer) : _answer(std::move(answer)) {
    // Port 0 lets the system choose a free port, which the test then reads back with serverPort().
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
      QTcpSocket* const socket = nextPendingConnection();
      // The socket is its own context object, so the connection ends with it. It is a child of
      // this server, which therefore outlives the captured pointer.
      connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        _received += socket->readAll();
        // A request can arrive in pieces, so they are gathered until the blank line that ends the
        // headers. The body is not waited for.
        if (!_answer.isEmpty() && _received.contains("\r\n\r\n")) {
          socket->write(_answer);
          socket->disconnectFromHost();
          // Emptied so that the answer goes out once: further bytes find nothing to send. The
          // disconnect waits until the data written before it is out.
          _answer.clear();
        }
      });
    });
  }

private:
  QByteArray _answer;
  QByteArray _received;
};

QByteArray response(const char* status, const QByteArray& body) {
  // The length is taken from the body, so the client can tell where it ends, and "Connection:
  // close" matches the peer hanging up after one answer.
  return QByteArray("HTTP/1.1 ") + status +
         "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

struct ReplyCase {
  const char* name;
  QByteArray answer; // empty: the peer never answers; "refused": nobody listens
  int errorLines;
  const char* message; // a line the log must show, or empty
};

// Prints the name alone, which keeps the ten-megabyte answer out of the test output.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class UploadReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(UploadReplyTest, LogsOnceAndDeletesTheReply) {
  const ReplyCase& c = GetParam();
  Manager* const manager = Manager::singleton();
  std::unique_ptr<Peer> peer;
  quint16 port = 0;
  if (c.answer == "refused") {
    // The probe takes a free port and gives it up at the end of this block, so the request goes to
    // a port where nobody listens.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    port = probe.serverPort();
  } else {
    peer.reset(new Peer(c.answer));
    port = peer->serverPort();
  }
  editortest::LogCapture log;
  QNetworkAccessManager network;
  QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/data/uploadProgram").arg(port)));
  // Ends the case in which the peer stays silent after 300 ms, well within the 5000 ms that the
  // test waits.
  request.setTransferTimeout(300);
  QNetworkReply* const reply = network.put(request, QByteArray("{}"));
  // A failed request emits both errorOccurred and finished, so both slots run for it. The single
  // error line expected below shows that they do not each log the failure.
  QObject::connect(reply, &QNetworkReply::errorOccurred, manager, &Manager::on_netManager_error);
  QObject::connect(reply, &QNetworkReply::finished, manager,
                   [manager, reply] { manager->on_netManager_finished(reply); });
  QSignalSpy destroyed(reply, &QObject::destroyed);
  // Waiting runs the event loop, which also serves the peer in this same thread. The test does not
  // delete the reply itself, so its end has to come from the manager's slots.
  ASSERT_TRUE(destroyed.wait(5000)) << "the reply is deleted";
  int errors = 0;
  for (const std::string& line : log.lines()) {
    // The conditional covers the whole "or", so a line that meets both conditions still adds one.
    // rfind with position 0 matches only at the start of the line.
    errors += line.rfind("Error", 0) == 0 || line.find("Error uploading to") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(c.errorLines, errors);
  if (*c.message) {
    EXPECT_TRUE(log.contains(c.message));
  }
}

// The status alone does not decide: "<html>" and 10 * 1024 * 1024 = 10485760 blanks arrive with
// 200 and still cost one error line each, while the 500 answer costs one line and has the message
// from its JSON shown.
INSTANTIATE_TEST_SUITE_P(
    Replies, UploadReplyTest,
    ::testing::Values(ReplyCase{"Ok", response("200 OK", "{\"message\": \"ok\"}"), 0, "ok"},
                      ReplyCase{"ServerErrorWithJson",
                                response("500 Internal Server Error", "{\"message\": \"full\"}"), 1, "full"},
                      ReplyCase{"NotJson", response("200 OK", "<html>"), 1, ""},
                      ReplyCase{"TenMegabytes", response("200 OK", QByteArray(10 * 1024 * 1024, ' ')), 1, ""},
                      ReplyCase{"NeverAnswers", QByteArray(), 1, "Error uploading to"},
                      ReplyCase{"Refused", QByteArray("refused"), 1, "Error uploading to"}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(UploadTest, WithoutARobotNothingHappens) {
  Manager* const manager = Manager::singleton();
  Project* const project = manager->createNewProject();
  // Starts after the project is created, so the empty log speaks for the upload slot alone.
  editortest::LogCapture log;
  manager->on_uploadCurrentProgram_triggered();
  EXPECT_TRUE(log.lines().empty());
  // A plain TEST has no TearDown to do this, and the singleton would carry the project into the
  // next test.
  delete project;
}

TEST(UploadTest, ARobotWithoutAddressSendsNothing) {
  editortest::TempFolder folder;
  editortest::writeFile(
      folder.path("robot.xml"),
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" dev:id=\"TYK GmbH Rovalo\" "
      "dev:toplevel=\"true\"><dev:guiinfo><dev:description><dev:name>Robot</dev:name>"
      "</dev:description></dev:guiinfo></dev:device>\n");
  auto* const registry = morlin::device::model::DeviceTypeRegistry::singleton();
  auto type = registry->getByXmlId(util::XmlString("TYK GmbH Rovalo"));
  // The registry is a singleton too, so the type may already be there from earlier in the same
  // process; it is loaded only when absent.
  if (!type) {
    registry->loadDeviceType(boost::filesystem::path(folder.path("robot.xml").toStdString()));
    type = registry->getByXmlId(util::XmlString("TYK GmbH Rovalo"));
  }
  ASSERT_TRUE(type);
  Manager* const manager = Manager::singleton();
  Project* const project = manager->createNewProject();
  QAction* const upload = &canvo::Actions::singleton()->uploadCurrentProgramAction;
  // Enabled first, so that the check below can see the new device switch it off.
  upload->setEnabled(true);
  const canvo::project::DevicePtr robot = project->addDevice(type->getId());
  EXPECT_FALSE(upload->isEnabled()) << "a new robot device disables the upload";
  ASSERT_EQ(1, project->undoStack()->count());
  // A new project starts with two devices, so the robot is the third, at index 2.
  EXPECT_EQ(3, project->devices().size());
  EXPECT_EQ(robot, project->devices().at(2));
  project->undoStack()->undo();
  EXPECT_EQ(2, project->devices().size());
  // The pointer is compared, not the name: redo puts back the very device that undo took out, so
  // pointers held elsewhere still refer to it.
  project->undoStack()->redo();
  EXPECT_EQ(robot, project->devices().at(2)) << "redo puts the same device back";

  const auto instance = robot->deviceInstance();
  // Sends the event that the action listens for, so the connected state can be tested without a
  // robot. The upload is enabled only between this event and the one for disconnecting.
  instance->notify(morlin::observer::DEVICE_CONNECTED, instance.get(), tyk::core::variant::Variant());
  EXPECT_TRUE(upload->isEnabled());
  instance->notify(morlin::observer::DEVICE_DISCONNECTED, instance.get(), tyk::core::variant::Variant());
  EXPECT_FALSE(upload->isEnabled());

  editortest::LogCapture log;
  // Called directly, as the disabled action would not trigger. The host is checked before the line
  // about uploading is logged, so only the refusal appears.
  manager->on_uploadCurrentProgram_triggered();
  EXPECT_TRUE(log.contains("the robot reports no usable address")) << "an empty host is refused";
  EXPECT_FALSE(log.contains("Uploading "));
  delete project;
}

} // namespace
