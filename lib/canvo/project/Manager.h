#ifndef CANVO_PROJECT_MANAGER_H
#define CANVO_PROJECT_MANAGER_H

#include <QByteArray>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QNetworkReply>
#include <QObject>
#include <QString>

#include <boost/shared_ptr.hpp>

#include "canvo/project/Device.h"
#include "canvo/project/Program.h"

class QNetworkAccessManager;

namespace morlin {
namespace sdf {
class Model;
}
} // namespace morlin

namespace canvo {
namespace project {

class Project;

/// The owner of the open projects: creates them, new or from a file, keeps the active one, passes
/// their notifications on as its own signals, keeps the Save actions up to date, stops every run on
/// request and uploads the active project to the robot.
class Manager : public QObject {
  Q_OBJECT
public:
  /// The manager, made on first use.
  static Manager* singleton();
  /// Brings the Save actions up to date.
  static void init();
  /// Deletes the manager and with it every open project.
  static void done();

  Project* createNewProject();
  /// Null, with the error logged by the loader, when the file cannot be read.
  Project* createProjectFromFile(const QFileInfo& file,
                                 QMap<int, boost::shared_ptr<morlin::sdf::Model>>* tabs, int* currentTab);
  void setActiveProject(Project* project);
  void setActiveDevice(Device* device);
  Project* activeProject() const { return _activeProject; }
  Device* activeDevice() const { return _activeDevice; }
  QList<Project*> projects() const { return _projects; }
  /// Stops the run of every open project.
  void terminateExecutions();

  /// Time limit of one upload's transfer; 30 s unless a test shortens it.
  void setUploadTimeout(int milliseconds) { _uploadTimeout = milliseconds; }
  /// The upload's JSON text for the project: the gzip of its XML, Base64-coded, with the upload
  /// name and the compressed size. Empty, with an Error line, when the project cannot be packed.
  static QByteArray uploadBody(const Project& project, int* compressedSize = nullptr);
  /// The name a project is uploaded under: its display name with the ending replaced by ".vtpx".
  static QString uploadName(const QString& displayName);
  /// The service's answer text in a reply body: the member "message" of its JSON object (empty when
  /// missing or no text). False for a body that is no JSON document or longer than 1 MiB.
  static bool replyMessage(const QByteArray& body, QString* message);

signals:
  void projectAdded(canvo::project::Project* project);
  void projectRemove(canvo::project::Project* project);
  void activeProjectChanged(canvo::project::Project* project);
  void activeProgramChanged(canvo::project::ProgramPtr program);
  void projectDeviceAdded(canvo::project::Device* device, canvo::project::Project* project);
  void projectDeviceRemoved(canvo::project::Device* device, canvo::project::Project* project);
  void activeDeviceChanged(canvo::project::Device* device);
  void projectDisplayNameChanged(const QString& displayName, canvo::project::Project* project);
  void projectWasModified(canvo::project::Project* project);
  void deviceNameChanged(canvo::project::DevicePtr device);

public slots:
  void on_uploadCurrentProgram_triggered();
  void on_project_destroyed(canvo::project::Project* project);
  void on_project_wasModified(canvo::project::Project* project);
  void on_project_deviceAdded(canvo::project::Device* device, canvo::project::Project* project);
  void on_project_deviceRemoved(canvo::project::Device* device, canvo::project::Project* project);
  void on_project_displayNameChanged(const QString& displayName, canvo::project::Project* project);
  void on_netManager_finished(QNetworkReply* reply);
  void on_netManager_error(QNetworkReply::NetworkError error);

private:
  Manager();
  ~Manager() override;

  void updateActions();
  void connect_project(Project* project);

  static Manager* _instance;
  QList<Project*> _projects;
  Project* _activeProject = nullptr;
  Device* _activeDevice = nullptr;
  QNetworkAccessManager* _netManager = nullptr;
  int _uploadTimeout = 30000;
};

} // namespace project
} // namespace canvo

#endif
