#ifndef CANVO_PROJECT_PROJECT_H
#define CANVO_PROJECT_PROJECT_H

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include <QByteArray>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

#include <boost/shared_ptr.hpp>
#include <xercesc/util/XercesDefs.hpp>

#include "canvo/project/GlobalVariable.h"
#include "canvo/project/Program.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/observer/DataRole.h"
#include "morlin/sim/ExecutionState.h"
#include "tessil/ExecutionMode.h"
#include "tessil/UniqueId.h"
#include "tessil/XmlString.h"

class QAction;
class QFileSystemWatcher;
class QTimer;
class QUndoCommand;
class QUndoStack;

XERCES_CPP_NAMESPACE_BEGIN
class DOMDocument;
class DOMElement;
XERCES_CPP_NAMESPACE_END

namespace morlin {
namespace gen {
namespace session {
class SerializationIdSession;
}
} // namespace gen
namespace model {
class GlobalVariable;
class Program;
class Project;
} // namespace model
namespace sdf {
class Model;
}
namespace sfc {
class Model;
class SFCItem;
} // namespace sfc
namespace model {
class ProgramRef;
}
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
} // namespace morlin

namespace canvo {
namespace sdf {
namespace model {
class Model;
class ModelItem;
typedef boost::shared_ptr<ModelItem> ModelItemPtr;
} // namespace model
} // namespace sdf
namespace sfc {
namespace model {
class Model;
typedef util::UniqueId<Model> ModelIndex;
} // namespace model
} // namespace sfc

namespace project {

typedef std::lock_guard<std::recursive_mutex> ExecutionLock;

class Device;
class Execution;
class ProjectLock;
class View;
typedef boost::shared_ptr<Device> DevicePtr;

namespace settings {
class Skill;
}

/// The editor's handle on one open project: the model project with its undo stack, the editing
/// models of its programs, its devices and global-variable wrappers, the diagram clipboard, the
/// mode and the actions that undo, redo and run it.
class Project : public QObject, public morlin::observer::Observer {
  Q_OBJECT
public:
  enum Mode_t { DebugMode = 0, EditMode = 1, RunMode = 2 };
  Q_ENUM(Mode_t)

  /// Production, consumption and delay of a copied connection.
  typedef std::array<std::uint32_t, 3> EdgeRates;
  typedef QList<sdf::model::ModelItemPtr> ItemList;
  typedef QMap<sdf::model::ModelItemPtr, EdgeRates> EdgeRateMap;
  /// Open tabs of a read project: tab index (1 or more) -> subprogram.
  typedef QMap<int, boost::shared_ptr<morlin::sdf::Model>> TabMap;

  explicit Project(QObject* parent = nullptr);
  ~Project() override;

  // Accessors.
  boost::shared_ptr<morlin::model::Project> morlinProject() const { return _project; }
  QUndoStack* undoStack() const { return _undoStack; }
  QList<DevicePtr> devices() const { return _devices; }
  QList<GlobalVariablePtr> globalVariables() const;
  QStringList globalVariableNames() const;
  /// The wrapper whose name is exactly `name`, or null.
  GlobalVariablePtr getGlobalVariable(const QString& name) const;
  /// The current wrapper of the model variable, or null.
  GlobalVariablePtr getGlobalVariable(const boost::shared_ptr<morlin::model::GlobalVariable>& variable) const;
  boost::shared_ptr<sfc::model::Model> sfcModel() const { return _sfcModel; }
  ProgramPtr activeProgram() const { return _activeProgram; }
  View* view() const { return _view; }
  /// The main chart (`startAll`) or the active program's model program: what a start runs; null
  /// when there is none.
  boost::shared_ptr<morlin::model::Program> programToStart(bool startAll) const;
  settings::Skill* skill() const { return _skill; }
  /// Guards a run's thread and session and the live reads and writes of its values. A mutex of the
  /// standard library, so that the thread sanitizer sees its hand-overs.
  std::recursive_mutex& getExecutionMutex() const { return _executionMutex; }
  Mode_t getMode() const { return _mode; }
  Mode_t getStartMode() const { return _startMode; }
  tessil::ExecutionMode_t getExecutionMode() const { return _executionMode; }
  bool isStartAll() const { return _startAll; }
  bool followActiveProgram() const { return _followActiveProgram; }
  bool isLayoutModified() const { return _layoutModified; }
  /// Changed since the last save, in its content or only in its layout (both are saved).
  bool isModified() const;
  /// Whether File, Save has something to do: the project is modified, or it has no file yet (a new
  /// project, which Save asks a name for).
  bool isSavable() const;
  /// Changed since the last save by an edit (its undo stack is not clean); a layout change alone
  /// does not count.
  bool isContentModified() const;
  /// True for a new project until it is loaded or its undo stack first leaves the clean state.
  bool isEmpty() const { return _empty; }
  QFileInfo fileInfo() const { return _fileInfo; }
  /// The run of the last start; null before the first.
  Execution* execution() const { return _execution; }
  morlin::sim::ExecutionState::State_t getExecutionState() const { return _executionState; }
  bool runNotificationsMuted() const { return _runNotificationsMuted; }

  QAction* undoAction() const { return _undoAction; }
  QAction* redoAction() const { return _redoAction; }
  QAction* startAllAction() const { return _startAllAction; }
  QAction* startAction() const { return _startAction; }
  QAction* suspendAction() const { return _suspendAction; }
  QAction* terminateAction() const { return _terminateAction; }
  QAction* addGlobalVariableAction() const { return _addGlobalVariableAction; }
  QAction* removeGlobalVariableAction() const { return _removeGlobalVariableAction; }
  QAction* renameGlobalVariableAction() const { return _renameGlobalVariableAction; }

  /// The action makers; each gives a new disabled action with its pictures only.
  static QAction* createStartAllAction(QObject* parent);
  static QAction* createStartAction(QObject* parent);
  static QAction* createSuspendAction(QObject* parent);
  static QAction* createTerminateAction(QObject* parent);
  static QAction* createAddGlobalVariableAction(QObject* parent);
  static QAction* createRemoveGlobalVariableAction(QObject* parent);
  static QAction* createRenameGlobalVariableAction(QObject* parent);

  void setView(View* view);
  void setActiveProgram(const ProgramPtr& program);
  void setLayoutModified(bool modified);
  void setMode(Mode_t mode);
  void setStartMode(Mode_t mode);
  void setExecutionMode(tessil::ExecutionMode_t mode);

  // Undo and redo permission.
  bool isActionPermitted(const QUndoCommand* command, QString* reason) const;
  /// The command at that index of the undo stack; null (permitted) outside the stack.
  bool isActionPermitted(int index, QString* reason) const;
  void setUndoActionEnabled(bool enabled, const QString& toolTip);
  void setRedoActionEnabled(bool enabled, const QString& toolTip);
  /// Nests: each false needs a true before undo and redo come back.
  void setUndoRedoEnabled(bool enabled);

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* sender,
                 const tyk::core::variant::Variant& value) override;

  // Clipboard of the diagram editor.
  void copy(const ItemList& blocks, const ItemList& nets, const EdgeRateMap& rates, const ItemList& texts);
  void getClipboard(ItemList* blocks, ItemList* nets, EdgeRateMap* rates, ItemList* texts) const;
  bool isClipboardEmpty() const;

  // Password: the model keeps a salted hash only.
  bool hasPassword() const;
  void setPassword(const QString& password);
  bool validatePassword(const QString& password);
  bool passwordValidated() const { return _passwordValidated; }

  // Files.
  void createPlainProject();
  bool createExistingProject(const QFileInfo& file, TabMap* tabs = nullptr, int* currentTab = nullptr);
  /// The parsed document of the file (plain or gzip, whatever its name); the caller releases it
  /// while a util::XmlSerializer of its own keeps the XML library up. Throws util::Exception when
  /// it cannot be read, parsed or validated.
  XERCES_CPP_NAMESPACE::DOMDocument* load(const QFileInfo& file) const;
  void generateDOMTree(XERCES_CPP_NAMESPACE::DOMDocument* document) const;
  QByteArray saveToMem() const;
  bool saveAs(const QFileInfo& file);
  bool save();
  /// Writes the project to another file and stays what it was (its file, its unsaved changes).
  bool saveCopy(const QFileInfo& file) const;
  /// Makes `file` the project's file, as read from another one (a recovery copy): the project is
  /// then unsaved, and the file on disk is what a later save asks about when it changed.
  void adoptFile(const QFileInfo& file);
  void setFileInfo(const QFileInfo& file);
  QString displayName() const;

  // The file on disk beside this editor.
  /// A project opened read-only is never saved over its file (save() refuses); Save As under
  /// another name ends it.
  bool isReadOnly() const { return _readOnly; }
  void setReadOnly(bool readOnly);
  /// The lock that marks the file as open in this editor; null when it is not locked by it.
  std::shared_ptr<ProjectLock> fileLock() const { return _lock; }
  void setFileLock(const std::shared_ptr<ProjectLock>& lock);
  /// Whether the file holds something else than what this project last read from it or wrote to
  /// it. A file that no longer exists has not changed (saving loses nothing).
  bool isChangedOnDisk() const;
  /// Whether the file this project was read from or last written to is no longer there (deleted,
  /// or moved away).
  bool isGoneFromDisk() const;

  // Programs.
  void addModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram);
  void addModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram,
                XERCES_CPP_NAMESPACE::DOMElement* element,
                const boost::shared_ptr<morlin::gen::session::SerializationIdSession>& session);
  void addModel(const boost::shared_ptr<morlin::sfc::Model>& chart);
  void removeModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram);
  /// Adds the subprogram through an undo command; with a step (a non-null index of the main
  /// chart's editing model) as one macro that also makes the step run it.
  void addSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram);
  void addSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram,
                   const sfc::model::ModelIndex& step);
  void removeSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, bool raise);
  void renameSDFModel(const boost::shared_ptr<morlin::sdf::Model>& subprogram, const QString& name);
  /// One editor model per subprogram of the model project, in its order.
  QList<boost::shared_ptr<sdf::model::Model>> sdfModels() const;
  boost::shared_ptr<sdf::model::Model>
  getModelController(const boost::shared_ptr<morlin::sdf::Model>& subprogram) const;
  boost::shared_ptr<sfc::model::Model>
  getModelController(const boost::shared_ptr<morlin::sfc::Model>& chart) const;
  void beginUndoMacro(morlin::model::Program* program, const QString& text);
  void endUndoMacro(morlin::model::Program* program, bool update);
  /// Pushes the command. When its first redo throws, the command is deleted without being
  /// recorded (an open macro is closed and dropped) and the error passes on.
  void push(QUndoCommand* command);

  // Devices.
  void addDevice(const DevicePtr& device);
  /// A new device of the type, named after it, added through an undo command.
  DevicePtr addDevice(const util::UniqueId<morlin::device::model::DeviceType>& typeId);
  void addInitialDeviceInstance(const util::XmlString& xmlId);
  void addVariableDeviceInstance();
  bool removeDevice(const DevicePtr& device);

  // Subprogram import from another project file.
  /// The other file's subprograms with the devices their blocks use, and its devices with their
  /// type ids (the generic and the "MyFuncBlocks" device left out). False, with one Error line,
  /// when the file cannot be read; false without a line when a map is missing.
  bool getSDFsAndDevs(const QFileInfo& file, QMap<QString, QStringList>* subprograms,
                      QMap<QString, QString>* devices);
  /// Copies the named subprograms of the other file with their layout into the project as one
  /// undo step "Add subprograms", with the device names of their blocks mapped and the global
  /// variables they use and the project lacks added. On failure the project is left as it was and
  /// one Error line names the file.
  void importSDFsIntoProject(const QFileInfo& file, const QStringList& names,
                             const QMap<QString, QString>& deviceMapping);
  DevicePtr findDevice(const morlin::device::model::DeviceInstance* instance) const;

signals:
  void destroyed(canvo::project::Project* project);
  void displayNameChanged(const QString& displayName, canvo::project::Project* project);
  void projectWasModified(canvo::project::Project* project);
  void deviceAdded(canvo::project::Device* device, canvo::project::Project* project);
  void deviceRemoved(canvo::project::Device* device, canvo::project::Project* project);
  void deviceNameChanged(canvo::project::DevicePtr device);
  void variableAdded(canvo::project::GlobalVariablePtr variable);
  void variableRemoved(canvo::project::GlobalVariablePtr variable);
  void variableNameChanged(canvo::project::GlobalVariablePtr variable);
  void variableTypeChanged(canvo::project::GlobalVariablePtr variable);
  void variableValueChanged(canvo::project::GlobalVariablePtr variable);
  /// The variable's value of the last run changed (GlobalVariable::lastRunValue).
  void variableLastRunValueChanged(canvo::project::GlobalVariablePtr variable);
  void globalVariableRefsChanged();
  void executionModeChanged();
  void modeChanged(canvo::project::Project::Mode_t mode);
  void activeProgramChanged(canvo::project::ProgramPtr program);
  void undoRedoPerformed();
  /// The file was changed on disk by someone else while the project is open (once for each new
  /// content; never for the project's own saves).
  void fileChangedOnDisk(canvo::project::Project* project);
  /// The project's file was deleted or moved away while open (once until it is back).
  void fileGoneFromDisk(canvo::project::Project* project);

public:
  /// The status bar's note of the run that a device is not connected, while it is true; empty else.
  const QString& unconnectedNote() const { return _unconnectedNote; }

public slots:
  void translate();
  void on_executionStateChanged(morlin::sim::ExecutionState::State_t state);
  void on_executionEnterProgramRef(boost::shared_ptr<morlin::model::ProgramRef> programRef);
  void on_executionLeaveProgramRef(boost::shared_ptr<morlin::model::ProgramRef> programRef);
  void on_executionEnterProgram(boost::shared_ptr<morlin::model::Program> program);
  void on_executionLeaveProgram(boost::shared_ptr<morlin::model::Program> program);
  void start();
  /// Takes the status bar's note that a device is not connected away again, when it still shows.
  void clearUnconnectedNote();
  void on_resume();
  void on_undoStackCleanChanged(bool clean);
  void on_undoStack_indexChanged(int index);
  void on_startAll();
  void on_start();
  void on_suspend();
  void on_terminate();
  void on_addGlobalVariable();
  void on_removeGlobalVariable();
  void on_renameGlobalVariable();
  void on_deviceUpdateTimer_timeout();

private:
  static QAction* createAction(QObject* parent, const QString& disabledIcon, const QString& normalIcon,
                               bool enabled);
  /// Registers the project with its model project for the roles it reacts to.
  void observeModelProject();
  void connectModel(const boost::shared_ptr<sdf::model::Model>& model);
  void disconnectModel(const boost::shared_ptr<sdf::model::Model>& model);
  /// Reads the layout part and wraps devices and global variables of a read project.
  void readLayout(XERCES_CPP_NAMESPACE::DOMElement* root, TabMap* tabs, int* currentTab);
  void appendDevice(const DevicePtr& device);
  void setActionState(bool startAll, bool start, bool suspend, bool terminate);
  /// Whether the program may start: a chart whose transition conditions cannot all be evaluated
  /// may not, and says why in the log and in a box. A device that is not connected is named in the
  /// log, with what its blocks read.
  bool readyToStart(const boost::shared_ptr<morlin::model::Program>& program);
  void setExecutionState(const boost::shared_ptr<morlin::sfc::SFCItem>& item, bool active);
  /// Starts following the file on disk, whose contents this project now holds (their hash).
  void watchFile(const QByteArray& contentsHash);
  /// Writes the project to the file; `written` gets the bytes. Logs and returns false on failure.
  bool writeTo(const QFileInfo& file, std::string* written) const;
  void on_watchedFileChanged();
  void checkFileOnDisk();
  /// The hash of the file's contents as they are now; empty when it cannot be read.
  QByteArray hashOnDisk() const;
  /// The editing model of a model program: a subprogram's or the chart's; null for any other.
  Program* editingModel(const boost::shared_ptr<morlin::model::Program>& program) const;

  // Declaration order is destruction order in reverse.
  bool _passwordValidated = false;
  QFileInfo _fileInfo;
  std::map<boost::shared_ptr<morlin::sdf::Model>, boost::shared_ptr<sdf::model::Model>> _programs;
  boost::shared_ptr<morlin::gen::session::SerializationIdSession> _session;
  boost::shared_ptr<morlin::model::Project> _project;
  boost::shared_ptr<sfc::model::Model> _sfcModel;
  mutable std::recursive_mutex _executionMutex;
  QUndoStack* _undoStack = nullptr;
  QAction* _undoAction = nullptr;
  QAction* _redoAction = nullptr;
  QAction* _startAllAction = nullptr;
  QAction* _startAction = nullptr;
  QAction* _suspendAction = nullptr;
  QAction* _terminateAction = nullptr;
  QAction* _addGlobalVariableAction = nullptr;
  /// The status bar's note of the last start that devices are not connected; empty when none shows.
  QString _unconnectedNote;
  QAction* _removeGlobalVariableAction = nullptr;
  QAction* _renameGlobalVariableAction = nullptr;
  QTimer* _deviceUpdateTimer = nullptr;
  Execution* _execution = nullptr;
  ProgramPtr _activeProgram;
  QList<DevicePtr> _devices;
  std::map<boost::shared_ptr<morlin::model::GlobalVariable>, GlobalVariablePtr> _globalVariables;
  ItemList _clipboardBlocks;
  ItemList _clipboardNets;
  EdgeRateMap _clipboardRates;
  ItemList _clipboardTexts;
  tessil::ExecutionMode_t _executionMode = tessil::SIMULATION;
  Mode_t _mode = EditMode;
  morlin::sim::ExecutionState::State_t _executionState = morlin::sim::ExecutionState::TERMINATED;
  Mode_t _startMode = RunMode;
  bool _startAll = true;
  bool _layoutModified = false;
  bool _runNotificationsMuted = false;
  View* _view = nullptr;
  settings::Skill* _skill = nullptr;
  std::int32_t _undoRedoDisabled = 0;
  bool _followActiveProgram = false;
  bool _empty = true;
  bool _readOnly = false;
  std::shared_ptr<ProjectLock> _lock;
  QFileSystemWatcher* _watcher = nullptr;
  QTimer* _fileCheckTimer = nullptr;
  /// Since the first change the pending check waits for.
  QElapsedTimer _changesSince;
  /// The hash of what was last read from the file or written to it.
  QByteArray _fileHash;
  /// The hash of the file's contents last announced by fileChangedOnDisk.
  QByteArray _announcedHash;
  /// Whether fileGoneFromDisk has told that the file is gone (and it has not come back since).
  bool _announcedGone = false;
};

} // namespace project
} // namespace canvo

Q_DECLARE_METATYPE(canvo::project::Project::Mode_t)
Q_DECLARE_METATYPE(canvo::project::ProgramPtr)

#endif
