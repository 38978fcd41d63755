#ifndef LUMBRA_INTERPRETER_INTERPRETER_H
#define LUMBRA_INTERPRETER_INTERPRETER_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "morlin/observer/DataRole.h"
#include "tyk/core/Map.h"

namespace morlin {
namespace model {
class Project;
}
namespace device {
namespace model {
class DeviceInstance;
}
} // namespace device
namespace sim {
class ExecutionThread;
namespace session {
class ExecutionSession;
}
} // namespace sim
} // namespace morlin

namespace lumbra {
namespace interpreter {

/// The headless interpreter program's process-wide object: its command line, its folders from the
/// settings file, the loading of the system and the run of one project (open, apply the command
/// line's values, connect every device, run the chart, disconnect).
///
/// Everything runs on the main thread except the notifications: device reports may come on any
/// thread and the run's session announcements on the execution thread, so the flags and the session
/// they touch are atomic or guarded.
class Interpreter : public morlin::observer::Observer {
public:
  enum DevStatus { DEV_STATUS_UNKNOWN = 0, DEV_STATUS_CONNECTED = 1, DEV_STATUS_DISCONNECTED = 2 };

  /// Exit codes of the program beside 0 (a run that started and ended normally) and 1 (help,
  /// version, a command-line error or another instance running).
  enum ExitCode {
    EXIT_OK = 0,
    EXIT_USAGE = 1,
    EXIT_PROJECT_NOT_OPENED = 2,
    EXIT_DEVICES_NOT_CONNECTED = 3,
    EXIT_RUN_NOT_STARTED = 4,
    EXIT_RUN_FAILED = 5,
    /// SIGINT or SIGTERM ended the program, in whatever phase it was.
    EXIT_INTERRUPTED = 6
  };

  typedef boost::shared_ptr<morlin::device::model::DeviceInstance> DeviceInstancePtr;
  typedef tyk::core::Map<std::string, std::string> ValueMap;
  typedef tyk::core::Map<std::string, ValueMap> DeviceValueMap;

  static const char* const VersionText;   ///< "4.4.2"
  static const char* const IniFileName;   ///< "vantel2.ini"
  static const char* const ProfileFolder; ///< "Norvik/RovaloView4", below the home folder

  static void singleton_create();
  static Interpreter& singleton();
  static void singleton_destroy();

  ~Interpreter() override;

  /// The program's own folder joins the plug-in loader's global search path.
  void init();
  /// True when the program may go on. Writes the version line first, then any errors and the
  /// help text.
  bool parseCommandLineArguments(int argc, char** argv);
  /// Reads "vantel2.ini" from `folder` (or applies the default folders); always true.
  bool parseConfigFile(std::string& userFolder, std::string& pythonFolder);
  void setDefaultPaths(std::string& userFolder);
  /// Loads the type catalogue, the unit folders and the device folders; always true.
  bool loadSystem(int unused);

  /// True when the project was created and every device connected.
  bool openProject();
  /// Creates and starts the execution of the project's first chart; false without one.
  bool start();
  /// Starts the run and the output thread, waits for the end of the run and ends it. Lines that
  /// blocks report go to standard error; an error among them makes the exit code 5.
  void simulate();
  /// Ends the run and releases the execution thread. Answers the error that ended or marred the
  /// run (also written to standard error), empty when there was none.
  std::string terminate();
  /// Disconnects every device openProject connected.
  void done();
  /// Ends the main loop from outside (the interrupt and termination signals).
  void cancelSimulation();

  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable* source,
                 const tyk::core::variant::Variant& value) override;

  boost::shared_ptr<morlin::model::Project> getProject() const;
  /// The session tree of the current run; null before the run announced it.
  boost::shared_ptr<morlin::sim::session::ExecutionSession> getExecSession() const;

  /// The exit code the program ends with, from what happened so far.
  int exitCode() const {
    return _cancelled ? int(EXIT_INTERRUPTED) : _deviceLost ? int(EXIT_DEVICES_NOT_CONNECTED) : _exitCode;
  }
  bool isRunning() const { return _running.load(); }
  bool isProjectReady() const { return _projectReady.load(); }

  /// The folder a relative project path is resolved against; the working folder unless set.
  void setCallerFolder(const boost::filesystem::path& folder) { _callerFolder = folder; }
  /// Where the settings file is read from; the working folder unless set.
  void setConfigFolder(const boost::filesystem::path& folder) { _configFolder = folder; }

  // Read by tests and the start-up in main.
  const boost::filesystem::path& projectFile() const { return _projectFile; }
  std::int32_t outputInterval() const { return _outputInterval; }
  std::int32_t cycleFiguresInterval() const { return _cycleFiguresInterval; }
  const std::string& schemaFolder() const { return _schemaDir; }
  const std::string& configurationFolder() const { return _configDir; }
  const std::string& runtimeFolder() const { return _runtimeDir; }
  const std::string& unitFolders() const { return _unitsDir; }
  const std::string& deviceFolders() const { return _devicesDir; }
  const ValueMap& globalValues() const { return _globalValues; }
  const DeviceValueMap& deviceValues() const { return _deviceValues; }

private:
  Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  /// The body of `simulate`.
  void simulateRun();
  /// Every name of --set names a global variable of the project or a configuration variable of
  /// one of its devices; writes a line to standard error for each that does not (with the names
  /// that exist) and answers false then.
  bool setNamesExist();
  void applyGlobalValues();
  void applyDeviceValues(const DeviceInstancePtr& device);
  /// Waits until the device left DEV_STATUS_UNKNOWN (or, with `untilDisconnected`, until it is
  /// disconnected), processing Qt events; false when the time limit passed.
  bool waitForDevice(const DeviceInstancePtr& device, bool untilDisconnected);
  DevStatus status(const DeviceInstancePtr& device) const;
  /// Prints "Program terminated." once, when the run announced its end by itself. The main thread
  /// prints it after the output thread's last report, so the run's final values come before it.
  void announceTerminated();
  void setStatus(const morlin::observer::Observable* source, DevStatus status);
  /// Connects one device and waits for its answer; false, with the reason on standard error when
  /// one is known, when it does not connect.
  bool connectDevice(const DeviceInstancePtr& device);
  /// Whether every transition condition of the main chart can be evaluated; writes each one that
  /// cannot to standard error.
  bool conditionsParse();

  boost::filesystem::path _projectFile;
  boost::shared_ptr<morlin::model::Project> _project;
  std::int32_t _outputInterval = 0;
  std::int32_t _cycleFiguresInterval = 0;
  std::string _schemaDir;
  std::string _configDir;
  std::string _runtimeDir;
  std::string _unitsDir;
  std::string _devicesDir;
  tyk::core::Map<DeviceInstancePtr, DevStatus> _devStatus;
  /// The device being connected and the last text it posted for the person meanwhile (guarded by
  /// _mutex): a device that refuses at once says why in such a text.
  const morlin::observer::Observable* _connecting = nullptr;
  std::string _connectMessage;
  ValueMap _globalValues;
  DeviceValueMap _deviceValues;
  /// The echo of the accepted --set texts, printed once the project has every name they set.
  std::string _setEcho;
  mutable std::mutex _mutex;
  std::unique_ptr<morlin::sim::ExecutionThread> _execThread;
  boost::shared_ptr<morlin::sim::session::ExecutionSession> _execSession; // guarded by _sessionMutex
  mutable std::mutex _sessionMutex;
  std::atomic<bool> _running{true};
  std::atomic<bool> _projectReady{false};
  std::atomic<bool> _terminatedPrinted{false};
  /// The run announced its end by itself; "Program terminated." is still to be printed.
  std::atomic<bool> _terminatedDue{false};
  std::atomic<bool> _sessionAnnounced{false};
  std::atomic<bool> _deviceLost{false};
  /// The run was ended from outside (a signal); a run cancelled while it starts did not fail.
  std::atomic<bool> _cancelled{false};
  /// Errors that blocks reported during the run (a script's exceptions); the run went on.
  std::atomic<int> _blockErrors{0};
  int _exitCode = EXIT_OK;
  boost::filesystem::path _configFolder;
  boost::filesystem::path _callerFolder;
  /// The project file to read: the given path, resolved against the caller's folder.
  boost::filesystem::path _projectPath;
  std::size_t _logReceiver = 0;
  bool _hasLogReceiver = false;

  static Interpreter* _singleton;
};

} // namespace interpreter
} // namespace lumbra

#endif
