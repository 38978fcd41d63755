#ifndef VANTEL_MAINWINDOW_H
#define VANTEL_MAINWINDOW_H

#include <memory>
#include <string>

#include <QMainWindow>

#include <boost/shared_ptr.hpp>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "tessil/Log.h"
#include "tessil/XmlString.h"

class QMessageBox;
class QTimer;

namespace canvo {
namespace project {
class Project;
class View;
} // namespace project
} // namespace canvo

namespace morlin {
namespace device {
namespace model {
class DeviceInstance;
class DeviceType;
} // namespace model
} // namespace device
} // namespace morlin

namespace tyk {
namespace qt {
namespace log {
class Window;
}
} // namespace qt
} // namespace tyk

namespace vantel {

class FileDialogs;
class TaskView;
namespace menu {
class Bar;
}
namespace toolbar {
class Bar;
}

/// The program's only top-level window: the open project's program view, the robot tool bar, the
/// menus, the messages dock and the project file commands. It keeps its title in step with the
/// active project, asks before a modified project is dropped and shows framework log lines of
/// Error and Severe level in an error box.
class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  /// The XML id of the robot device that every new project holds.
  static const char* const RovaloDeviceId;

  MainWindow();
  ~MainWindow() override;

  /// Opens the project file; an empty path does nothing. Failures are reported in a message box.
  /// A file that another editor holds open is shown only after a box has said so and the user has
  /// chosen to open it read-only or anyway.
  void open(const QString& path);
  /// Copies the example project into the user's documents folder and opens the copy, so that
  /// saving never writes into the installation. When the user has a copy of it there already
  /// (its own file name), a box offers to open that copy (the default) or a fresh copy under a
  /// name no file there has.
  void openExample(const QString& path);
  /// Where the open and save dialogs start: the folder of the active project's file, or the
  /// user's documents folder (the home folder while there is none) for a project without one.
  QString projectFolder() const;
  /// The size of the first start: room for the whole tool bar (at least 1100 x 750), within
  /// most of the screen's available area.
  QSize firstSize() const;
  /// The product text of the window title and of the about screen.
  static QString applicationName();

  /// Ends the editor as File, Exit does, without asking anybody (a termination signal, number
  /// `signal`, asked for it): unsaved changes go to the project's recovery copy, never over the
  /// project, the boxes on screen are closed as their Escape closes them, and the lock goes.
  void endWithoutPerson(int signal);
  /// The recovery copy beside a project file: "NAME (recovery).SUFFIX" in its folder.
  static QString recoveryCopyPath(const QString& projectPath);

  /// Enables or disables the tool bar, the task view and the menu bar together.
  void setComponentEnabled(bool enabled);
  /// Receiver of the framework log; callable from any thread.
  void logMessageReceiver(tessil::Log::LogMessageVerbosity verbosity, const std::string& text,
                          const tessil::Log::Pieces& pieces = tessil::Log::Pieces());

  /// Adds a device of the type to the project, named after the type; an error box tells when the
  /// type is missing or the device cannot be made. False then.
  bool addRovaloDevice(canvo::project::Project* project, const util::XmlString& xmlId);

  TaskView* taskView() const { return _taskView; }
  toolbar::Bar* toolBar() const { return _toolBar; }
  tyk::qt::log::Window* logWindow() const { return _logWindow; }
  /// The program view of the open project.
  canvo::project::View* programView() const;
  /// Replaces the file dialogs the commands ask (for tests); null restores the real ones.
  void setFileDialogs(std::unique_ptr<FileDialogs> dialogs);

  /// The filters of the open and import dialogs and of the save dialog.
  static QString loadFilter();
  static QStringList saveFilters();
  static QStringList programExportFilters();
  static QStringList projectExportFilters();
  /// The web pages of the two web commands for an interface language code.
  static QString productPage(const QString& language);
  static QString simulatorPage(const QString& language);

signals:
  /// endWithoutPerson closed the window: the program ends now, whatever other windows show.
  void endedWithoutPerson();

public slots:
  void on_newProjectAction_triggered(bool restore);
  void on_quitAction_triggered();
  void on_openAction_triggered();
  bool on_saveAction_triggered();
  bool on_saveAsAction_triggered();
  void on_importSdfAction_triggered();
  void on_exportProgramAction_triggered();
  void on_exportProjectAction_triggered();
  void on_copyGlobalAction_triggered();
  void on_selectAllGlobalAction_triggered();
  void on_clearSelectionGlobalAction_triggered();
  void on_options_triggered();
  void on_showAboutDialog_triggered();
  void on_onTheWeb_triggered();
  void on_simraOnTheWeb_triggered();
  void on_newSdf_triggered();
  void on_zoomIn_triggered();
  void on_zoomOut_triggered();
  void on_fit_triggered();
  void on_magnifier_toggled(bool on);
  void on_protect_triggered();
  void on_recentFilesTriggered(const QString& path);
  void on_activeProjectChanged();
  void on_projectDisplayNameChanged();
  void on_project_wasModified();
  /// Offers to reload a project whose file someone else changed (later, while another box is open).
  void on_fileChangedOnDisk(canvo::project::Project* project);

protected:
  /// Makes the robot's device instance of the type in the project's framework project; null or
  /// an exception when it cannot be made.
  virtual boost::shared_ptr<morlin::device::model::DeviceInstance>
  createRovaloInstance(const boost::shared_ptr<morlin::device::model::DeviceType>& type,
                       canvo::project::Project* project, const util::XmlString& name);

  void customEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  /// How the project replacing the present one treats its file's lock.
  enum class Opening { Asking, Reloading };
  void openFile(const QString& path, Opening opening);
  /// The answer of the box about a file another editor holds: QMessageBox::Open (read-only),
  /// Ignore (anyway) or Cancel.
  int askProjectInUse(const QString& path, const QString& holder);
  /// The answer of the box about a recovery copy of the file: QMessageBox::Open (open the copy),
  /// Discard (remove it and open the file) or Cancel.
  int askRecoveryCopy(const QString& path, const QString& copy);
  /// Removes the recovery copy that the project was read from, once it is saved.
  void dropRecoveryCopy(canvo::project::Project* saved);
  /// Before a save over the project's file that changed on disk: QMessageBox::Save (overwrite),
  /// Apply (save elsewhere), Reset (reload; offered only without unsaved changes) or Cancel.
  int askChangedOnDisk(canvo::project::Project* project);
  /// Before a save of a project whose file was deleted or moved away: QMessageBox::Save (write it
  /// again), Apply (save elsewhere) or Cancel.
  int askGoneFromDisk(canvo::project::Project* project);
  /// Says that a read-only project is not saved over its file; true when the user goes on to Save As.
  bool refuseReadOnlySave(canvo::project::Project* project);
  /// Before a write over the project's own file: refuses it for a read-only project and asks when
  /// the file changed on disk or is gone. True when the file may be written; otherwise `saved` tells whether
  /// what the user chose instead (Save As) saved the project.
  bool mayWriteOwnFile(canvo::project::Project* project, bool* saved);
  void reload(canvo::project::Project* project);
  /// A warning in the Messages window, opened for it, and in the status bar.
  void note(const QString& line);
  void updateWindowTitle();
  bool maybeSave();
  void readSettings();
  void writeSettings();
  /// Shows the new project's view in place of the previous one, which goes with its project.
  canvo::project::View* replaceProgramView(canvo::project::Project* project);
  /// Whether the widget with the keyboard focus is the messages window's text.
  bool logViewHasFocus() const;
  void showErrorBox(const QString& message);
  void updateFurtherErrors();
  /// The export dialog; false when cancelled. Stores the chosen filter's index under `filterKey`.
  bool chooseExportFile(const QStringList& filters, const QString& filterKey, const QString& proposed,
                        QString* fileName);

  TaskView* _taskView = nullptr;
  toolbar::Bar* _toolBar = nullptr;
  menu::Bar* _menuBar = nullptr;
  tyk::qt::log::Window* _logWindow = nullptr;
  std::unique_ptr<FileDialogs> _fileDialogs;
  tessil::Log::ReceiverId _logReceiver = 0;
  bool _logReceiverRegistered = false;
  /// The error box on screen, while one is; later error lines only raise its count.
  QPointer<QMessageBox> _errorBox;
  int _furtherErrors = 0;
  QTimer* _furtherErrorsTimer = nullptr;
  /// Set once a termination signal ends the editor: closing asks nothing then.
  bool _endingWithoutPerson = false;
  int _endingAttempts = 0;
  /// The recovery copy the open project was read from, removed when the project is saved.
  QString _recoveredFrom;
  QPointer<canvo::project::Project> _recoveredProject;
};

} // namespace vantel

#endif
