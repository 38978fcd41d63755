#ifndef VANTEL_UPLOADER_VIEW_H
#define VANTEL_UPLOADER_VIEW_H

#include <QByteArray>
#include <QMap>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include "tyk/core/Version.h"
#include "tyk/qt/gui/widgets/Progress.h"
#include "vantel/Telnet.h"

class QAction;
class QSplitter;
class QToolBar;

namespace canvo {
namespace project {
class Project;
}
} // namespace canvo

namespace vantel {

class LogList;

namespace uploader {

class Debug;

/// The "Upload" page of the robot task panel: upload the current project to the robot's program
/// folder, refresh the view of that folder, and start a program there through a shell session
/// while showing its progress and the global variables it reports. No transport is available:
/// upload and refresh compose their targets and send nothing; the shell path is reached only
/// through its entry slots.
class View : public QWidget {
  Q_OBJECT
public:
  /// The folder every program path on the robot lies below.
  static const char* const RobotHome;

  explicit View(QWidget* parent = nullptr);
  ~View() override;

  void setActionsEnabled(bool enabled);
  void showProgressWidget(const QString& title);
  void hideProgressWidget();
  void cancelCurrentAction();
  /// Disconnects the project's robots at the view's address, then starts the program at `path`.
  void startProgram(const QString& path);

  /// "Please remove %1 from the current project." for the first device over its type's limit,
  /// else empty.
  static QString checkDevices(const canvo::project::Project& project);
  /// The project document with the robot-side device settings in place of the project's own,
  /// which are back when this returns or throws.
  static QByteArray projectImage(canvo::project::Project& project);
  /// Whether the path names a project file below the robot's home that can be passed on as one
  /// shell word: no control characters, quotes, "$", "`", "\" or ".." parts.
  static bool isValidProgramPath(const QString& path);

  LogList* logList() const { return _logList; }
  Debug* debug() const { return _debug; }
  QToolBar* toolBar() const { return _toolBar; }
  QAction* uploadAction() const { return _uploadAction; }
  QAction* refreshAction() const { return _refreshAction; }
  QAction* helpAction() const { return _helpAction; }
  tyk::qt::gui::widgets::Progress* progressWidget() const { return _progressWidget; }
  Telnet* telnet() const { return _telnet; }
  QString address() const { return _address; }
  QString robotFolder() const { return _robotFolder; }
  QString commandLine() const { return _commandLine; }
  QByteArray uploadData() const { return _uploadData; }
  /// Where the last upload or refresh would have gone.
  QUrl target() const { return _target; }

public slots:
  void translate();
  void on_ipAddressChanged(const QString& address);
  void on_invalidIPAddress(const QString& address);
  void on_refreshAction_triggered();
  void on_uploadAction_triggered();
  void on_helpAction_triggered();
  void on_progressWidget_cancel();
  void on_ftpView_dirClicked(const QUrl& url);
  void on_ftpView_programClicked(const QUrl& url);
  void on_ftpReply_finished();
  void on_ftpReply_error(QNetworkReply::NetworkError error);
  void on_telnet_loggedIn();
  void on_telnet_errorMessage(const QString& text);
  void on_telnet_message(const QString& text);
  void on_telnet_globalVariableReceived(const QString& name, const QString& value);
  void on_telnet_interpreterVersionReceived(const tyk::core::Version& version);
  void on_telnet_interpreterStopped();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void createTelnet(const QString& path);
  bool isStaleSession() const;
  void log(int type, const QString& text);
  QUrl robotTarget(const QString& path) const;

  LogList* _logList;
  QToolBar* _toolBar;
  QAction* _uploadAction;
  QAction* _refreshAction;
  QAction* _helpAction;
  QSplitter* _horizontalSplitter;
  Debug* _debug;
  QPointer<Telnet> _telnet;
  QString _address;
  QByteArray _uploadData;
  QString _robotFolder;
  QString _commandLine;
  QMap<QString, QString> _progressMessages;
  QPointer<tyk::qt::gui::widgets::Progress> _progressWidget;
  QNetworkReply* _ftpReply = nullptr;
  QUrl _target;
};

} // namespace uploader
} // namespace vantel

#endif
