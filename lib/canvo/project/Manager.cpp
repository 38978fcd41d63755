/*
 * Keeps the list of projects with the active project and device, passes the projects' signals on
 * as its own, and uploads the active project to a robot over HTTP. An upload packs the project
 * into a JSON body, asks the robot device for its host and sends a PUT request. The answer arrives
 * later: a network error is logged and marked on the reply, and the finished slot reads that mark
 * before it judges the body. Projects are children of the manager, so they live no longer than it
 * does.
 */
#include "canvo/project/Manager.h"

#include <string>

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

#include "canvo/Actions.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/model/GzipCodec.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"

namespace canvo {
namespace project {

namespace {

const char* const RobotTypeId = "TYK GmbH Rovalo";
const int CompressionLevel = 6;
// A reply body beyond this is not parsed: the service answers a short message.
const qint64 ReplyParseLimit = 1024 * 1024;

// A host that QUrl would take apart differently from what the robot reported.
bool plausibleHost(const QString& host) {
  if (host.isEmpty()) {
    return false;
  }
  // The colon rules out a port and also a literal IPv6 address: "robot" passes, "robot:8080" is
  // refused at the colon.
  for (const QChar c : host) {
    if (c == '/' || c == '@' || c == ':' || c.isSpace() || c == '?' || c == '#' || c == '\\') {
      return false;
    }
  }
  return true;
}

} // namespace

Manager* Manager::_instance = nullptr;

Manager* Manager::singleton() {
  if (!_instance) {
    _instance = new Manager;
  }
  return _instance;
}

void Manager::init() { singleton()->updateActions(); }

void Manager::done() {
  // The static pointer is cleared before the delete, so singleton() cannot hand out a manager that
  // is being destroyed. Without an instance the delete gets null and does nothing.
  Manager* const manager = _instance;
  _instance = nullptr;
  delete manager;
}

Manager::Manager() : QObject(nullptr) {
  _netManager = new QNetworkAccessManager(this);
  // Connected once for the replies of all uploads; the error signal is connected for each reply
  // when it is created.
  connect(_netManager, &QNetworkAccessManager::finished, this, &Manager::on_netManager_finished);
}

Manager::~Manager() {
  // The projects go with the manager as its children; none of them may still call back.
  for (Project* project : _projects) {
    // ~QObject deletes the child projects after this body has run and _projects itself is gone, so
    // the connections are cut here while the list can still be walked.
    disconnect(project, nullptr, this, nullptr);
  }
  _projects.clear();
  _activeProject = nullptr;
  _activeDevice = nullptr;
}

Project* Manager::createNewProject() {
  Project* const project = new Project(this);
  project->createPlainProject();
  _activeProject = project;
  _projects.append(project);
  // Connected after the content is built, so signals emitted while building do not reach the
  // manager. The list and the active project are set before the two signals below, whose receivers
  // may ask for them.
  connect_project(project);
  emit projectAdded(project);
  emit activeProjectChanged(project);
  return project;
}

Project* Manager::createProjectFromFile(const QFileInfo& file,
                                        QMap<int, boost::shared_ptr<morlin::sdf::Model>>* tabs,
                                        int* currentTab) {
  Project* const project = new Project(this);
  // A project that fails to load was neither listed nor connected, so deleting it triggers no slot
  // here and the active project stays as it was.
  if (!project->createExistingProject(file, tabs, currentTab)) {
    delete project;
    return nullptr;
  }
  _projects.append(project);
  connect_project(project);
  _activeProject = project;
  emit projectAdded(project);
  emit activeProjectChanged(project);
  return project;
}

void Manager::connect_project(Project* project) {
  // The overload picks the signal that carries a Project*, not the one of QObject, which carries a
  // QObject*.
  connect(project, qOverload<Project*>(&Project::destroyed), this, &Manager::on_project_destroyed);
  connect(project, &Project::projectWasModified, this, &Manager::on_project_wasModified);
  connect(project, &Project::deviceAdded, this, &Manager::on_project_deviceAdded);
  connect(project, &Project::deviceRemoved, this, &Manager::on_project_deviceRemoved);
  connect(project, &Project::displayNameChanged, this, &Manager::on_project_displayNameChanged);
  connect(project, &Project::activeProgramChanged, this, &Manager::activeProgramChanged);
  // Second connection of this signal. Direct connections run in the order they were made, so the
  // save actions are up to date before the manager's own listeners hear of the change.
  connect(project, &Project::projectWasModified, this, &Manager::projectWasModified);
  connect(project, &Project::deviceNameChanged, this, &Manager::deviceNameChanged);
}

// Accepts null for no active project. Receivers of activeProjectChanged still find the former
// device active; it is reset right after, with a signal of its own.
void Manager::setActiveProject(Project* project) {
  _activeProject = project;
  emit activeProjectChanged(project);
  setActiveDevice(nullptr);
  updateActions();
}

void Manager::setActiveDevice(Device* device) {
  _activeDevice = device;
  emit activeDeviceChanged(device);
}

void Manager::terminateExecutions() {
  for (Project* project : _projects) {
    project->terminateAction()->trigger();
  }
}

void Manager::updateActions() {
  Actions* const actions = Actions::singleton();
  // Saving needs a savable project, saving under another name just an active one. With no project
  // both are disabled, and the && stops before the null pointer is used.
  actions->saveAction.setEnabled(_activeProject && _activeProject->isSavable());
  actions->saveAsAction.setEnabled(_activeProject != nullptr);
}

// Calls displayName(), so the signal must be emitted while the Project is still intact. The
// project leaves the list before the active project is reset, so receivers of that change no
// longer find it there. Receivers of projectRemove must not keep the pointer.
void Manager::on_project_destroyed(Project* project) {
  qDebug().noquote() << "on_project_destroyed " + project->displayName();
  _projects.removeOne(project);
  if (project == _activeProject) {
    setActiveProject(nullptr);
  }
  emit projectRemove(project);
}

void Manager::on_project_wasModified(Project* project) {
  if (project == _activeProject) {
    updateActions();
  }
}

void Manager::on_project_deviceAdded(Device* device, Project* project) {
  emit projectDeviceAdded(device, project);
}

void Manager::on_project_deviceRemoved(Device* device, Project* project) {
  emit projectDeviceRemoved(device, project);
}

void Manager::on_project_displayNameChanged(const QString& displayName, Project* project) {
  emit projectDisplayNameChanged(displayName, project);
}

// ---------------------------------------------------------------------------------------------
// Upload

QString Manager::uploadName(const QString& displayName) {
  // Replaces whatever follows the last dot. A dot in first place does not count as the start of an
  // extension: "cell.a.vtp" becomes "cell.a.vtpx", "cell" becomes "cell.vtpx" and ".cell" becomes
  // ".cell.vtpx".
  const int dot = displayName.lastIndexOf('.');
  return (dot > 0 ? displayName.left(dot) : displayName) + QStringLiteral(".vtpx");
}

// Returns an empty array on failure, after logging the reason; compressedSize is then left
// untouched, so callers must test the body first.
QByteArray Manager::uploadBody(const Project& project, int* compressedSize) {
  const QByteArray xml = project.saveToMem();
  std::string packed;
  try {
    if (xml.isEmpty()) {
      // Thrown to the handler below, so that an empty save and a failed compression end in the
      // same log message and result.
      throw util::Exception("the project could not be written");
    }
    packed = morlin::model::GzipCodec::compress(xml.toStdString(), CompressionLevel);
  } catch (const std::exception& e) {
    tessil::Log::singleton()
        << tessil::Log::Error
        << tr("Error compressing project for upload: %1").arg(QString::fromLocal8Bit(e.what())).toStdString()
        << '\n';
    return QByteArray();
  }
  const QByteArray data = QByteArray::fromStdString(packed);
  if (compressedSize) {
    *compressedSize = data.size();
  }
  QJsonObject body;
  body.insert(QStringLiteral("name"), uploadName(project.displayName()));
  // Counts the compressed bytes, not the characters of the Base64 text: 3000 bytes are announced
  // as 3000, though "data" then holds 4000 characters.
  body.insert(QStringLiteral("size"), data.size());
  body.insert(QStringLiteral("data"), QString::fromLatin1(data.toBase64()));
  return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

void Manager::on_uploadCurrentProgram_triggered() {
  Project* const project = _activeProject;
  if (!project) {
    return;
  }
  DevicePtr robot;
  // The first device with the matching type id is taken; devices without a type are passed over.
  // If none matches, the upload ends without a request or a log entry.
  for (const DevicePtr& device : project->devices()) {
    const auto type = device->deviceInstance()->deviceType();
    if (type && type->getXmlId().toStdString() == RobotTypeId) {
      robot = device;
      break;
    }
  }
  if (!robot) {
    return;
  }
  int size = 0;
  // Built before the robot is asked for its address, so a project that cannot be packed causes no
  // call to the device.
  const QByteArray body = uploadBody(*project, &size);
  if (body.isEmpty()) {
    return;
  }
  const QString address =
      robot
          ->simulationDirectExec(tyk::core::variant::Variant(std::string("GET_HTTP_ADDRESS")),
                                 tyk::core::variant::Variant(QByteArray()))
          .get<QString>();
  const QString name = uploadName(project->displayName());
  // The host goes in on its own, so that what the robot reports cannot change the scheme, the
  // port, the credentials or the path of the request.
  if (!plausibleHost(address)) {
    tessil::Log::singleton() << tessil::Log::Error
                             << tr("Error uploading %1: the robot reports no usable address (\"%2\")")
                                    .arg(name, address)
                                    .toStdString()
                             << '\n';
    return;
  }
  QUrl url;
  url.setScheme(QStringLiteral("http"));
  url.setHost(address);
  url.setPath(QStringLiteral("/data/uploadProgram"));
  // plausibleHost() looks at single characters only. QUrl applies its own host rules and ends up
  // invalid or without a host when they are broken, which is caught here.
  if (!url.isValid() || url.host().isEmpty()) {
    tessil::Log::singleton() << tessil::Log::Error
                             << tr("Error uploading %1: the robot reports no usable address (\"%2\")")
                                    .arg(name, address)
                                    .toStdString()
                             << '\n';
    return;
  }
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  // Qt aborts a transfer on which no bytes move for this many milliseconds; the abort then reaches
  // the slots below like other network errors.
  request.setTransferTimeout(_uploadTimeout);
  // put() returns at once and the transfer runs from the event loop, so the log entry below marks
  // the start of the upload, not its success.
  QNetworkReply* const reply = _netManager->put(request, body);
  connect(reply, &QNetworkReply::errorOccurred, this, &Manager::on_netManager_error);
  tessil::Log::singleton()
      << tessil::Log::Always
      << tr("Uploading %1 with %2 bytes to %3").arg(name).arg(size).arg(url.toString()).toStdString() << '\n';
}

void Manager::on_netManager_error(QNetworkReply::NetworkError error) {
  if (QNetworkReply* const reply = qobject_cast<QNetworkReply*>(sender())) {
    tessil::Log::singleton() << tessil::Log::Error
                             << tr("Error uploading to %1 : %2")
                                    .arg(reply->url().toDisplayString(), reply->errorString())
                                    .toStdString()
                             << '\n';
    // Read by on_netManager_finished(), which Qt calls for failed replies too; without the mark an
    // unreadable body would log the same failure twice.
    reply->setProperty("errorLogged", true);
    return;
  }
  tessil::Log::singleton()
      << tessil::Log::Error
      << TYK_MESSAGE("canvo::project::Manager", "NetworkManager %1").arg(static_cast<int>(error)) << '\n';
}

// True means that the body is JSON, not that it holds a message: without a "message" string, or
// with an array at the top, the text is empty. An empty body does not parse and gives false. A
// null message pointer just tests the body.
bool Manager::replyMessage(const QByteArray& body, QString* message) {
  if (body.size() > ReplyParseLimit) {
    return false;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    return false;
  }
  if (message) {
    *message = document.object().value(QStringLiteral("message")).toString();
  }
  return true;
}

void Manager::on_netManager_finished(QNetworkReply* reply) {
  // Deferred, because the reply is still used below and must not be deleted inside a slot that its
  // own completion triggered.
  reply->deleteLater();
  const bool errorLogged = reply->property("errorLogged").toBool();
  // One byte beyond the limit tells a body that is too long, without reading all of it.
  const QByteArray body = reply->read(ReplyParseLimit + 1);
  QString message;
  // A failed request may still carry a JSON body; its message is then logged in addition to the
  // network error.
  if (!replyMessage(body, &message)) {
    if (!errorLogged) {
      tessil::Log::singleton() << tessil::Log::Error
                               << tr("Error uploading to %1 : %2")
                                      .arg(reply->url().toDisplayString(),
                                           body.size() > ReplyParseLimit
                                               ? tr("the reply is too large")
                                               : tr("the reply is no JSON document"))
                                      .toStdString()
                               << '\n';
    }
    return;
  }
  tessil::Log::singleton() << tessil::Log::Always << message.toLatin1().toStdString() << '\n';
}

} // namespace project
} // namespace canvo
