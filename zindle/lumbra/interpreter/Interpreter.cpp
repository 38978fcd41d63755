/*
 * Runs a project without an editor: command line and ini file first become settings, then the
 * type, unit and device catalogues are loaded, the project file is opened, its devices are
 * connected and its first chart runs until something ends it. Notifications from devices and the
 * execution arrive in on_notify, which turns them into shared state that the waiting and running
 * loops poll. The central flag is _running: a signal, a lost device or the end of the run clears
 * it, and the main loop then winds down. Each stage relies on the one before, so loadSystem needs
 * the folders from parseConfigFile, and simulate needs a project that openProject accepted.
 */
#include "lumbra/interpreter/Interpreter.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <thread>
#include <vector>

#include <malloc.h>

#include <QCoreApplication>
#include <QString>
#include <boost/filesystem/operations.hpp>
#include <boost/program_options.hpp>
#include <xercesc/dom/DOMDocument.hpp>

#include "lumbra/interpreter/Console.h"
#include "lumbra/interpreter/CycleReport.h"
#include "lumbra/interpreter/GlobalVariableOutputThread.h"
#include "lumbra/interpreter/SetOptionParser.h"
#include "lumbra/interpreter/SettingsFile.h"
#include "lumbra/interpreter/SignalFlag.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/device/model/VariableDevice.h"
#include "morlin/gen/session/SerializationIdSession.h"
#include "morlin/model/GlobalVariable.h"
#include "morlin/model/GzipCodec.h"
#include "morlin/model/Project.h"
#include "morlin/model/ProjectFile.h"
#include "morlin/model/Type.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sfc/model/Model.h"
#include "morlin/sim/BlockLines.h"
#include "morlin/sim/Execution.h"
#include "morlin/sim/SimulationThread.h"
#include "morlin/sim/session/ExecutionSession.h"
#include "plugin/simulation/ProjectFolder.h"
#include "plugin/plugin/DataRole.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/core/StringList.h"
#include "tyk/core/Utils.h"
#include "tyk/core/variant/Serializer.h"
#include "tyk/core/variant/VariantText.h"

namespace lumbra {
namespace interpreter {

namespace po = boost::program_options;

const char* const Interpreter::VersionText = "4.4.2";
// Looked for in _configFolder, or in the current directory when that is empty; see
// parseConfigFile.
const char* const Interpreter::IniFileName = "vantel2.ini";
const char* const Interpreter::ProfileFolder = "Norvik/RovaloView4";

// Null until singleton_create has run and again after singleton_destroy.
Interpreter* Interpreter::_singleton = nullptr;

namespace {

// What the program does, the first line of the help.
const char* const HelpSentence =
    "Runs a project without the editor: opens the project file, connects its devices, runs its program "
    "until it ends and, with --global-variable-output-interval, prints the global variables it changes.";

// The line after the option list that names the exit codes.
const char* const ExitCodesText = "Exit codes:\n"
                                  "  0  the project ran and its run ended\n"
                                  "  1  help, version, a command-line error, or another instance is running\n"
                                  "  2  the project file could not be opened\n"
                                  "  3  a device could not be connected, or was lost during the run\n"
                                  "  4  the run could not be started\n"
                                  "  5  the run ended with an error, or a block reported one\n"
                                  "  6  SIGINT or SIGTERM ended the program, in whatever phase it was\n";

// How long a device may take to answer a connection or disconnection request.
const int ConnectTimeLimitMs = 20000;
const int DisconnectTimeLimitMs = 10000;
// How long the end of a run may take once it was asked for.
const int TerminateGraceMs = 10000;

// Ties the two constants together at build time, so changing just one of them no longer compiles.
static_assert(int(Interpreter::EXIT_INTERRUPTED) == InterruptedExitCode, "one exit code for a signal");

/// Meets the execution at its barrier; false when it did not arrive within the time, or by the
/// orderly end after a signal (a thread that keeps waiting there is left behind).
bool syncWithin(const morlin::sim::ExecutionPtr& execution, int milliseconds) {
  // The flag lives on the heap and is owned by both sides, because the helper thread may outlive
  // this call: after a timeout it can still write the flag, which would be a dead stack variable
  // otherwise.
  const auto met = std::make_shared<std::atomic<bool>>(false);
  // sync() is called here without a time limit, so a helper thread blocks in it while the caller
  // polls the flag. The lambda holds its own reference to the execution, which keeps the object
  // alive for a helper that is left behind.
  std::thread([execution, met] {
    execution->sync();
    *met = true;
  }).detach();
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!*met) {
    // The orderly end is read anew on every pass, so a signal that arrives in the middle of the
    // wait can still shorten it.
    if (std::chrono::steady_clock::now() >= std::min(limit, SignalFlag::orderlyEnd())) {
      return false;
    }
    tyk::core::msleep(5);
  }
  return true;
}
// Compared with a device type's XML id in openProject; a matching device gets its
// "disableDriveSystem" variable set to false before it is connected.
const char* const RobotTypeId = "TYK GmbH Rovalo";

// The XML id of the variable's data type (its current specialisation); empty without a type.
std::string typeIdOf(const morlin::model::VariablePtr& variable) {
  const morlin::model::TypePtr type = variable->getType();
  return type ? type->getXmlId(false).toStdString() : std::string();
}

// The value of a text for the variable's data type; false when it does not parse.
bool parseValue(const morlin::model::VariablePtr& variable, const std::string& text,
                tyk::core::variant::Variant& value) {
  // The output is assigned whether or not the text parsed, so callers must look at the result
  // before they write the value to a variable.
  bool ok = false;
  value = tyk::core::variant::Serializer::singleton().load(text, typeIdOf(variable), &ok);
  return ok;
}

// The uncompressed bytes of a gzip file; false when it cannot be read or is not whole gzip data.
bool readGzipFile(const boost::filesystem::path& file, std::string& content) {
  // With an error code passed in, a missing or unreadable file gives a plain false here instead of
  // an exception.
  boost::system::error_code error;
  const auto size = boost::filesystem::file_size(file, error);
  // The limit is meant for the content, but it is applied to the compressed size too, before the
  // whole file is read into memory.
  if (error || size > morlin::model::ProjectFile::MaxContentSize) {
    return false;
  }
  std::ifstream in(file.string(), std::ios::binary);
  if (!in) {
    return false;
  }
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a string.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    return false;
  }
  // The size check above saw only the compressed bytes, and a small file may unpack to far more,
  // so the limit is handed over again here. When this throws, the assignment never happens and the
  // caller's content stays as it was.
  try {
    content = morlin::model::GzipCodec::decompress(bytes, morlin::model::ProjectFile::MaxContentSize);
  } catch (const util::Exception& e) {
    tessil::Log::singleton() << tessil::Log::Error << "\"" << file.string() << "\": " << e.what() << '\n';
    return false;
  }
  return true;
}

// Loads every folder of a ';'-separated list; a loader's error is logged and the next folder comes.
void forEachFolder(const std::string& folders, const char* kind,
                   const std::function<void(const boost::filesystem::path&)>& load) {
  const tyk::core::StringList list = tyk::core::split(folders, ';');
  for (int i = 0; i < list.size(); ++i) {
    // A doubled separator, as in "a;;b", can leave an empty piece, which must not reach the loader
    // as a folder.
    if (list.at(i).empty()) {
      continue;
    }
    // The try block sits inside the loop so that one bad folder costs only itself. Just
    // util::Exception is absorbed; another exception type leaves the loop and reaches the caller.
    try {
      load(list.at(i));
    } catch (const util::Exception& e) {
      tessil::Log::singleton() << tessil::Log::Error << "Could not load the " << kind << " folder \""
                               << list.at(i) << "\": " << e.what() << '\n';
    }
  }
}

// Removes quotes at every position, not just at the ends, so a list such as "a b";"c" with each
// folder quoted becomes a b;c and can then be split at the semicolons.
void removeQuotes(std::string& text) { text.erase(std::remove(text.begin(), text.end(), '"'), text.end()); }

// Qt derives this path from the application object, so a QCoreApplication has to exist before
// init() or setDefaultPaths() is called.
std::string applicationFolder() { return QCoreApplication::applicationDirPath().toLatin1().toStdString(); }

} // namespace

// A repeated call keeps the existing object. There is no lock, so creation belongs before other
// threads use the singleton.
void Interpreter::singleton_create() {
  if (!_singleton) {
    _singleton = new Interpreter();
  }
}

// Dereferences the pointer unchecked: singleton_create must have run before.
Interpreter& Interpreter::singleton() { return *_singleton; }

// Resetting the pointer lets a later singleton_create build a new object, and makes a second
// destroy a harmless delete of null.
void Interpreter::singleton_destroy() {
  delete _singleton;
  _singleton = nullptr;
}

Interpreter::Interpreter() = default;

Interpreter::~Interpreter() {
  // The flag, not the id, tells whether a receiver was registered, since the command line may have
  // asked for none.
  if (_hasLogReceiver) {
    tessil::Log::unregisterReceiver(static_cast<tessil::Log::ReceiverId>(_logReceiver));
  }
}

// Makes plug-ins that lie beside the executable findable, so it belongs before the first plug-in
// load.
void Interpreter::init() { util::PluginLoader::singleton().addGlobalSearchPath(applicationFolder()); }

// Collects the options in locals first and moves them to members once parsing has succeeded or the
// locals were reset. False means "do not go on" and is returned for help and version as well as
// for errors.
bool Interpreter::parseCommandLineArguments(int argc, char** argv) {
  writeOut(std::string("RovaloView Interpreter Version ") + VersionText + "\n\n");

  std::string projectFile;
  std::vector<std::string> setTexts;
  std::string logLevel;
  std::int32_t interval = 0;
  po::options_description general("General options");
  general.add_options()("project,f", po::value<std::string>(&projectFile),
                        "RovaloView project file (*.vtp2|*.vtpx)")(
      "set", po::value<std::vector<std::string>>(&setTexts)->multitoken(),
      "Set global variables. globalVariable=value devicename:configVariable=value")(
      "help,h", "produce help message")("version,v", "print program version and exit")(
      "log-level,l", po::value<std::string>(&logLevel),
      "set console log verbosity [ DEBUG | VERBOSE | NOTE | WARNING | ERROR | SEVERE | NONE ]")(
      "global-variable-output-interval", po::value<std::int32_t>(&interval),
      "global variables are printed periodically all <interval> msecs. Set 0 to disable debugging.")(
      "cycle-figures-interval", po::value<std::int32_t>(&_cycleFiguresInterval),
      "the cycle figures of the subprograms (steps, late steps, longest step, mean lateness) are also "
      "printed all <interval> msecs while the chart runs; 0 (the default) prints them only when the run "
      "ends.");
  po::options_description all;
  all.add(general);

  bool error = false;
  po::variables_map vm;
  try {
    // An empty positional description makes every argument without an option an error.
    const po::positional_options_description noPositional;
    // store() parses and converts the arguments into the map; the bound variables receive their
    // values only in notify().
    po::store(po::command_line_parser(argc, argv).options(all).positional(noPositional).run(), vm);
    po::notify(vm);
  } catch (const std::exception&) {
    // A value that does not convert, such as a word given for an interval, ends here just like an
    // option that does not exist.
    writeErr(">>> Unknown option.\n");
    error = true;
    // Whatever was parsed before the failure is dropped, so the count() checks below find nothing.
    // The path is then empty too, so the user reads this message, "An error occurred!" and "No
    // project file specified.", and the method returns false.
    vm.clear();
    projectFile.clear();
    setTexts.clear();
    logLevel.clear();
    interval = 0;
    _cycleFiguresInterval = 0;
  }

  _projectFile = projectFile;
  // The path as typed stays in _projectFile for messages, while _projectPath is the one that gets
  // opened. With a caller folder of /work, "a/p.vtpx" opens /work/a/p.vtpx; an absolute path is
  // taken unchanged.
  _projectPath =
      _projectFile.is_relative() && !_callerFolder.empty() ? _callerFolder / _projectFile : _projectFile;
  // The folder is made absolute first, because the parent of a bare file name such as "p.vtpx"
  // would be empty.
  if (!_projectPath.empty()) {
    plugin::simulation::setProjectFolder(boost::filesystem::absolute(_projectPath).parent_path().string());
  }
  // Help is checked before version and before the log receiver is registered, so neither request
  // leaves anything behind to undo.
  if (vm.count("help")) {
    std::ostringstream help;
    help << HelpSentence << '\n' << all << '\n' << ExitCodesText;
    writeOut(help.str());
    return false;
  }
  // The version was already printed by the banner at the top of this method.
  if (vm.count("version")) {
    return false;
  }
  // Copied only when the option was given, so the member's own initial value stands otherwise.
  if (vm.count("global-variable-output-interval")) {
    _outputInterval = interval;
  }
  if (vm.count("log-level")) {
    static const std::map<std::string, tessil::Log::LogMessageVerbosity> levels = {
        {"DEBUG", tessil::Log::VerbosityDebug}, {"VERBOSE", tessil::Log::VerbosityVerbose},
        {"NOTE", tessil::Log::VerbosityNote},   {"WARNING", tessil::Log::VerbosityWarning},
        {"ERROR", tessil::Log::VerbosityError}, {"SEVERE", tessil::Log::VerbositySevere}};
    // The lookup is case-sensitive: "DEBUG" is found, "debug" is refused as unknown. "NONE" is
    // left out of the table on purpose and simply registers no receiver.
    const auto level = levels.find(logLevel);
    if (level != levels.end()) {
      // A second parse must not register again, because the id of the first receiver would be
      // overwritten and the destructor could no longer unregister it.
      if (!error && !_hasLogReceiver) {
        _logReceiver = tessil::Log::registerReceiver(&logMessageCallback, level->second);
        _hasLogReceiver = true;
      }
    } else if (logLevel != "NONE") {
      writeErr("Unknown option \"" + logLevel + "\"!");
      error = true;
    }
  }
  if (vm.count("set")) {
    std::ostringstream echo;
    const bool parsed = SetOptionParser::parse(setTexts, _globalValues, _deviceValues, echo);
    // Said only of settings that are then made: a refused --set echoes nothing.
    _setEcho = echo.str();
    error = error || !parsed;
  }
  if (error) {
    writeErr("An error occurred!\n");
  }
  // Checks only that a name was given; whether the file exists and can be read shows in
  // openProject.
  if (_projectFile.empty()) {
    writeErr("No project file specified. Exiting.\n");
    return false;
  }
  return !error;
}

// Takes the folders from the ini file or falls back to defaults, and returns true in either case,
// as a missing file is no error. The python folder is written only from an ini file that was read;
// otherwise the caller's value stays.
bool Interpreter::parseConfigFile(std::string& userFolder, std::string& pythonFolder) {
  const boost::filesystem::path folder =
      _configFolder.empty() ? boost::filesystem::current_path() : _configFolder;
  const boost::filesystem::path file = folder / IniFileName;
  boost::system::error_code missing;
  // An error while checking, for example a folder that may not be searched, counts as "no ini
  // file" and leads to the defaults without a message.
  if (boost::filesystem::exists(file, missing)) {
    std::ifstream in(file.string());
    SettingsFile settings;
    // On Linux a directory can be opened as a stream, hence the separate test. The order matters:
    // read() runs only on an open, ordinary stream, and the members are assigned only after it
    // succeeded, so a half-read file never mixes with the defaults.
    if (in && !boost::filesystem::is_directory(file, missing) && settings.read(in)) {
      _configDir = settings.configdir;
      _devicesDir = settings.devicesdir;
      _runtimeDir = settings.runtimedir;
      _schemaDir = settings.schemadir;
      _unitsDir = settings.unitsdir;
      userFolder = settings.userdir;
      pythonFolder = settings.pythondir;
    } else {
      writeErr("Could not read ini file! Setting default paths.\n");
      setDefaultPaths(userFolder);
    }
  } else {
    setDefaultPaths(userFolder);
  }
  for (std::string* text : {&_configDir, &_devicesDir, &_runtimeDir, &_schemaDir, &_unitsDir, &userFolder}) {
    removeQuotes(*text);
  }
  return true;
}

// The defaults are siblings of the executable's folder: for /opt/app/bin the units are searched in
// /opt/app/bin/../units, which is /opt/app/units.
void Interpreter::setDefaultPaths(std::string& userFolder) {
  const std::string folder = applicationFolder();
  _schemaDir = folder + "/../schema";
  _configDir = folder + "/../config";
  _runtimeDir = folder + "/../runtime";
  _unitsDir = folder + "/../units";
  _devicesDir = folder + "/../devices";
  userFolder = folder + "/../user";
}

// A catalogue or folder that fails with a framework exception is logged and loading goes on, so
// "done." means the step was gone through, not that everything in it was loaded. The result is
// true whenever the method returns.
bool Interpreter::loadSystem(int) {
  // Registered first, so that the schema folder is already known when the loaders below read their
  // XML files.
  util::XmlSerializer::addGlobalEntityResolverSearchPath(_schemaDir);

  writeOut("Loading types...");
  try {
    morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(_configDir) / "types.xml");
  } catch (const util::Exception& e) {
    tessil::Log::singleton() << tessil::Log::Error << "Could not load the type catalogue: " << e.what()
                             << '\n';
  }
  writeOut("       done.\n");

  writeOut("Loading actor types...");
  forEachFolder(_unitsDir, "unit", [](const boost::filesystem::path& folder) {
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(folder);
  });
  writeOut(" done.\n");

  writeOut("Loading devices...");
  forEachFolder(_devicesDir, "device", [](const boost::filesystem::path& folder) {
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(folder);
  });
  writeOut("     done.\n\n");
  return true;
}

// Works in stages: load the file, check the conditions and the --set names, write the global
// values, then configure and connect the devices one by one. Both checks come before the first
// device is touched. True is returned only when every device that had to connect did so.
bool Interpreter::openProject() {
  if (SignalFlag::raised()) {
    cancelSimulation();
    return false;
  }
  writeOut("Loading project \"" + _projectFile.string() + "\"...");
  util::XmlSerializer serializer;
  // Only the project is made of the document: its units and edges need no nodes of their own.
  morlin::model::ProjectFile::setCompactDiagrams(serializer);
  const auto session = morlin::gen::session::SerializationIdSession::create();
  XERCES_CPP_NAMESPACE::DOMDocument* document = nullptr;
  const std::string name = _projectFile.string();
  const std::string plain = morlin::model::ProjectFile::PlainExtension;
  try {
    // The length test guards an unsigned subtraction: for a 3-character name and a 5-character
    // extension, 3 - 5 would wrap to a huge position and compare() would throw. The comparison is
    // case-sensitive, and a name with any other ending is read as gzip data.
    if (name.size() >= plain.size() && name.compare(name.size() - plain.size(), plain.size(), plain) == 0) {
      document = morlin::model::ProjectFile::loadDocument(serializer, _projectPath);
    } else {
      // Declared in this inner block so that the unpacked text is freed before the project is
      // built from the document.
      std::string content;
      if (readGzipFile(_projectPath, content)) {
        document = morlin::model::ProjectFile::loadDocument(serializer, content, _projectFile);
      } else {
        writeOut("Error uncompressing file " + name + "\n");
      }
    }
    // Still null when the file could not be unpacked; the detail has then been written already.
    if (!document) {
      writeOut(" failed!\n");
      _exitCode = EXIT_PROJECT_NOT_OPENED;
      return false;
    }
    writeOut(" success!");
    _project = morlin::model::Project::create(document->getDocumentElement(), session,
                                              morlin::model::ProjectFile::defaultTimeSlice());
    // The project holds nothing of the document: it goes before the run makes its sessions, and
    // the heap gives its pages back, so that a large project's document and run never add up.
    document->release();
    // Tells the catch block below that the document is gone, so an exception after this point does
    // not release it a second time.
    document = nullptr;
    malloc_trim(0);
    if (SignalFlag::raised()) {
      cancelSimulation();
      return false;
    }
  } catch (const std::exception& e) {
    // Also what is no framework error, such as memory running out on a huge project, ends here
    // with a message instead of aborting the program.
    _project.reset();
    // The text of a bad_alloc would tell the user nothing useful, so it is replaced by a plain
    // sentence.
    const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
    writeOut(std::string(" failed: ") + (outOfMemory ? "not enough memory to open the project" : e.what()) +
             "\n");
    // The failure came before the normal release, so the document is still owned here.
    if (document) {
      document->release();
    }
    if (SignalFlag::raised()) {
      cancelSimulation();
    }
    _exitCode = EXIT_PROJECT_NOT_OPENED;
    return false;
  }
  writeOut(" done.\n\n");

  // A chart that would wait for ever on a condition it cannot evaluate does not start.
  if (!conditionsParse()) {
    writeOut("Error: a transition condition cannot be evaluated! Program will not run.\n");
    _exitCode = EXIT_RUN_NOT_STARTED;
    return false;
  }

  // A name that matches nothing is a mistake on the command line: nothing connects, nothing runs.
  if (!setNamesExist()) {
    writeErr("Program will not run.\n");
    _exitCode = EXIT_USAGE;
    // Nothing was connected: the end has nothing to disconnect, and says nothing of it.
    _project.reset();
    return false;
  }
  writeErr(_setEcho);

  // Done before the run, so the buffer that simulateRun builds later reads these as start values:
  // a variable that --set changed but the program never writes is not reported as a change.
  applyGlobalValues();

  // A device that fails does not end the loop. The others are still tried, so the user learns of
  // all failing devices in one attempt, although nothing will run.
  bool allConnected = true;
  for (auto it = _project->getDeviceInstancesBeginInOrder(); it != _project->getDeviceInstancesEndInOrder();
       ++it) {
    const DeviceInstancePtr device = morlin::model::Project::deviceInstanceFromIterator(it);
    const auto type = device->deviceType();
    if (!type || type->isGeneric()) {
      continue;
    }
    if (type->getXmlId() == RobotTypeId) {
      for (auto var = device->getConfigVarsBegin(); var != device->getConfigVarsEnd(); ++var) {
        const morlin::model::VariablePtr& variable =
            morlin::device::model::DeviceInstance::VariableContainer::variableFromIterator(var);
        if (variable->getVarName() == "disableDriveSystem") {
          // The note appears only when the stored value really changes; the write below happens in
          // both cases.
          if (variable->read().toBool()) {
            tessil::Log::singleton() << tessil::Log::Note << "The drive system of device \""
                                     << device->instanceName().toStdString()
                                     << "\" is enabled for the run (\"disableDriveSystem\" set to false)."
                                     << '\n';
          }
          // Comes before applyDeviceValues, which can write the same variable again when --set
          // names it.
          variable->write(tyk::core::variant::Variant(false));
          break;
        }
      }
    }
    // The configuration has to be in place before the connection is requested on the next line.
    applyDeviceValues(device);
    if (!connectDevice(device)) {
      allConnected = false;
    }
    if (SignalFlag::raised()) {
      // The devices still to come are not connected: the program ends.
      cancelSimulation();
      return false;
    }
  }
  writeOut("\n");

  if (allConnected) {
    writeOut("Successfully connected to all devices.\n\nProject ready!\n");
    // From here on a disconnection ends the run; before this, on_notify merely records it as the
    // device's status.
    _projectReady = true;
    return true;
  }
  writeOut("Error: could not connect to all devices! Program will not run.\n");
  _exitCode = EXIT_DEVICES_NOT_CONNECTED;
  return false;
}

// Looks at the project's first chart, the same one that start() runs. A project without charts
// passes, and start() then reports that there is nothing to run. All faults are written before the
// result is returned, so they can be mended together.
bool Interpreter::conditionsParse() {
  if (_project->getSFCModelCount() == 0) {
    return true;
  }
  const morlin::model::Project::SFCModelPtr& chart =
      morlin::model::Project::sfcModelFromIterator(_project->getSFCModelsBegin());
  const std::vector<std::string> faults = chart ? chart->conditionFaults() : std::vector<std::string>();
  for (const std::string& fault : faults) {
    writeErr(fault + "\n");
  }
  return faults.empty();
}

// Asks the device to connect and waits until on_notify has changed its status. The disconnection
// observer stays registered afterwards, so that a loss during the run is noticed; done() removes
// it. A device that failed stays in _devStatus too, so done() also disconnects it.
bool Interpreter::connectDevice(const DeviceInstancePtr& device) {
  const auto type = device->deviceType();
  if (!device->connection() && !type->topLevel()) {
    // Only a device that may stand on its own has a connection of its own.
    return true;
  }
  const std::string name = device->instanceName().toStdString();
  writeOut("Connecting to device \"" + name + "\"...");
  if (!device->connection()) {
    // A device that cannot work is never counted as connected.
    const std::string& failure = device->connectionFailure();
    writeOut(" failed.\n");
    writeErr("Device \"" + name + "\" could not be connected: " +
             (failure.empty()
                  ? "its type \"" + type->getXmlId().toStdString() + "\" names no run-time library."
                  : failure) +
             "\n");
    return false;
  }
  // Registered before connect(), because the answer may come while that call is still running.
  device->registerObserver(morlin::observer::DEVICE_CONNECTED, this);
  device->registerObserver(morlin::observer::DEVICE_DISCONNECTED, this);
  device->registerObserver(morlin::observer::DEVICE_MESSAGE, this);
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // The entry has to exist before connect(): setStatus changes existing entries and adds none,
    // so an early answer would be lost.
    _devStatus.insert(device, DEV_STATUS_UNKNOWN);
    _connecting = device.get();
    _connectMessage.clear();
  }
  device->connect();
  // True covers a refusal and a signal as well as success; it says only that the time limit was
  // not reached.
  const bool answered = waitForDevice(device, false);
  device->deregisterObserver(morlin::observer::DEVICE_MESSAGE, this);
  device->deregisterObserver(morlin::observer::DEVICE_CONNECTED, this);
  std::string message;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Clearing the pointer under the lock makes on_notify drop messages that arrive from now on,
    // so they cannot be attributed to the next device.
    _connecting = nullptr;
    message.swap(_connectMessage);
  }
  // The status decides, not the result of the wait, which is also true for a device that refused.
  if (status(device) == DEV_STATUS_CONNECTED) {
    writeOut(" done.\n");
    return true;
  }
  writeOut(" failed.\n");
  if (SignalFlag::raised()) {
    // The connection was given up for the signal, not for the device.
  } else if (!answered) {
    writeErr("Device \"" + name + "\" did not answer within " + std::to_string(ConnectTimeLimitMs / 1000) +
             " seconds.\n");
  } else if (!message.empty()) {
    writeErr("Device \"" + name + "\" could not be connected: " + message + "\n");
  } else {
    // Never silent: the user learns at least which device refused.
    writeErr("Device \"" + name + "\" could not be connected; the device gave no reason.\n");
  }
  return false;
}

namespace {

// Joins the names for a message: "a" and "b" give "a, b", and an empty list gives "none", so the
// sentence stays readable.
std::string nameList(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) {
    list += (list.empty() ? "" : ", ") + name;
  }
  return list.empty() ? std::string("none") : list;
}

} // namespace

// Only checks and writes nothing to the project. It goes on after a mismatch, so one attempt shows
// every wrong name along with the names that would have been accepted.
bool Interpreter::setNamesExist() {
  bool known = true;
  std::vector<std::string> globals;
  for (auto it = _project->getGlobalVariablesBegin(); it != _project->getGlobalVariablesEnd(); ++it) {
    globals.push_back(it->first);
  }
  for (auto it = _globalValues.begin(); it != _globalValues.end(); ++it) {
    if (std::find(globals.begin(), globals.end(), it->first) == globals.end()) {
      writeErr("--set " + it->first + ": the project has no global variable \"" + it->first +
               "\"; its global variables: " + nameList(globals) + ".\n");
      known = false;
    }
  }
  typedef morlin::device::model::DeviceInstance::VariableContainer Variables;
  std::map<std::string, DeviceInstancePtr> devices;
  std::vector<std::string> deviceNames;
  for (auto it = _project->getDeviceInstancesBeginInOrder(); it != _project->getDeviceInstancesEndInOrder();
       ++it) {
    const DeviceInstancePtr device = morlin::model::Project::deviceInstanceFromIterator(it);
    if (dynamic_cast<const morlin::device::model::VariableDevice*>(device.get())) {
      // The project's own device of the global variables, which --set reaches by their names.
      continue;
    }
    std::string name = device->instanceName().toStdString();
    // applyDeviceValues reduces the name in the same way; the two must stay alike, or a name
    // accepted here would not be found there.
    stripUnicode(name);
    devices[name] = device;
    deviceNames.push_back(name);
  }
  for (auto it = _deviceValues.begin(); it != _deviceValues.end(); ++it) {
    const auto device = devices.find(it->first);
    if (device == devices.end()) {
      // One message for each setting, so every affected --set argument is named, not just the
      // device.
      for (auto value = it->second.begin(); value != it->second.end(); ++value) {
        writeErr("--set " + it->first + ":" + value->first + ": the project has no device \"" + it->first +
                 "\"; its devices: " + nameList(deviceNames) + ".\n");
      }
      known = false;
      // Without a device there are no configuration variables to compare with.
      continue;
    }
    std::vector<std::string> settings;
    for (auto var = device->second->getConfigVarsBegin(); var != device->second->getConfigVarsEnd(); ++var) {
      settings.push_back(Variables::variableFromIterator(var)->getVarName());
    }
    for (auto value = it->second.begin(); value != it->second.end(); ++value) {
      if (std::find(settings.begin(), settings.end(), value->first) == settings.end()) {
        writeErr("--set " + it->first + ":" + value->first + ": the device \"" + it->first +
                 "\" has no configuration variable \"" + value->first +
                 "\"; its configuration variables: " + nameList(settings) + ".\n");
        known = false;
      }
    }
  }
  return known;
}

// A text that does not parse is reported and skipped: the variable keeps the value it had, and the
// run is not prevented.
void Interpreter::applyGlobalValues() {
  for (auto it = _project->getGlobalVariablesBegin(); it != _project->getGlobalVariablesEnd(); ++it) {
    if (!_globalValues.contains(it->first)) {
      continue;
    }
    const morlin::model::VariablePtr variable = it->second;
    writeOut("Writing global variable " + it->first + " of type " + typeIdOf(variable) + "\n");
    tyk::core::variant::Variant value;
    if (parseValue(variable, _globalValues.value(it->first), value)) {
      variable->write(value);
    } else {
      writeErr("Error writing global variable. Wrong value.\n");
    }
  }
}

// Walks the device's own variables rather than the settings, so nothing is reported for names it
// does not have; setNamesExist has refused those before. A value that does not parse leaves its
// variable unchanged.
void Interpreter::applyDeviceValues(const DeviceInstancePtr& device) {
  std::string name = device->instanceName().toStdString();
  stripUnicode(name);
  if (!_deviceValues.contains(name)) {
    return;
  }
  const ValueMap values = _deviceValues.value(name);
  typedef morlin::device::model::DeviceInstance::VariableContainer Variables;
  for (auto it = device->getConfigVarsBegin(); it != device->getConfigVarsEnd(); ++it) {
    const morlin::model::VariablePtr& variable = Variables::variableFromIterator(it);
    if (!values.contains(variable->getVarName())) {
      continue;
    }
    tyk::core::variant::Variant value;
    if (parseValue(variable, values.value(variable->getVarName()), value)) {
      variable->write(value);
    } else {
      writeErr("Error writing device config variable. Wrong value.\n" + Variables::nameFromIterator(it) +
               ":" + variable->getVarName() + "\n");
    }
  }
}

// A device without an entry reads as unknown, the same as one that has not answered yet.
Interpreter::DevStatus Interpreter::status(const DeviceInstancePtr& device) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _devStatus.value(device, DEV_STATUS_UNKNOWN);
}

// The notification brings a bare observable while the map is keyed by shared pointers, so the
// entry is found by comparing addresses. A source that is not in the map is ignored.
void Interpreter::setStatus(const morlin::observer::Observable* source, DevStatus status) {
  std::lock_guard<std::mutex> lock(_mutex);
  for (auto it = _devStatus.begin(); it != _devStatus.end(); ++it) {
    if (it->first.get() == source) {
      it->second = status;
    }
  }
}

// True means there is nothing more to wait for, false that the time ran out. When connecting, any
// status other than unknown is an answer, a disconnection included, and a cleared _running ends
// the wait too. When disconnecting, only the disconnected status counts.
bool Interpreter::waitForDevice(const DeviceInstancePtr& device, bool untilDisconnected) {
  const int limit = untilDisconnected ? DisconnectTimeLimitMs : ConnectTimeLimitMs;
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::milliseconds(limit);
  while (true) {
    const DevStatus now = status(device);
    if (untilDisconnected ? now == DEV_STATUS_DISCONNECTED : (now != DEV_STATUS_UNKNOWN || !_running)) {
      return true;
    }
    if (SignalFlag::raised()) {
      cancelSimulation();
      // A signal gives up a connection at once, but a disconnection goes on until the orderly end,
      // so that devices still get the chance to close properly.
      if (!untilDisconnected) {
        return true;
      }
    }
    if (std::chrono::steady_clock::now() >= std::min(end, SignalFlag::orderlyEnd())) {
      return false;
    }
    // This thread is busy waiting, so Qt events queued for it would not be delivered without this
    // call, and an answer that depends on them would never arrive.
    QCoreApplication::processEvents();
    // Short naps at first: most devices answer within milliseconds.
    tyk::core::msleep(std::chrono::steady_clock::now() - start < std::chrono::milliseconds(200) ? 5 : 20);
  }
}

// Builds the execution for the first chart and sets it going. False means that nothing runs: there
// was no chart, or the simulation thread could not be created.
bool Interpreter::start() {
  if (!_project || _project->getSFCModelCount() == 0) {
    writeOut("No project to start!\n");
    return false;
  }
  writeOut("Starting program...");
  const morlin::model::Project::ProgramPtr chart =
      morlin::model::Project::sfcModelFromIterator(_project->getSFCModelsBegin());
  try {
    _execThread.reset(new morlin::sim::SimulationThread(_project, chart, util::XTime(0.01)));
  } catch (const util::Exception& e) {
    writeOut(std::string(" failed: ") + e.what() + "\n");
    return false;
  }
  const morlin::sim::ExecutionPtr execution = _execThread->getExecution();
  // Must be registered before start(), or the announcement of the session tree could be missed,
  // and simulateRun would then take the run for one that never began.
  execution->registerObserver(morlin::observer::EXECUTION_SESSION_CHANGED, this);
  execution->sync();
  execution->start();
  writeOut(" done.\n");
  return true;
}

// Wraps the run with a log receiver that counts the errors blocks report, and turns an otherwise
// good exit code into a failure when there were some.
void Interpreter::simulate() {
  // What blocks tell the person running the project reaches standard error whatever the log level.
  const tessil::Log::ReceiverId blockLines = tessil::Log::registerReceiver(
      [this](tessil::Log::LogMessageVerbosity verbosity, const std::string& message) {
        std::string line;
        bool error = false;
        if (morlin::sim::BlockLines::recognise(verbosity, message, &line, &error)) {
          writeErr(line + "\n");
          if (error) {
            _blockErrors.fetch_add(1);
          }
        }
      },
      tessil::Log::VerbosityAlways);
  simulateRun();
  // Taken back only after simulateRun has also ended the execution, so errors that blocks report
  // while the run winds down are still counted.
  tessil::Log::unregisterReceiver(blockLines);
  // Replaces only EXIT_OK, so a more specific code set earlier stays. Two block errors in a run
  // that ended normally therefore give EXIT_RUN_FAILED.
  if (_exitCode == EXIT_OK && _blockErrors.load() > 0) {
    writeErr("Error: blocks reported " + std::to_string(_blockErrors.load()) + " error(s) during the run.\n");
    _exitCode = EXIT_RUN_FAILED;
  }
}

void Interpreter::simulateRun() {
  // Built before start(), because its buffer records the start values of the global variables at
  // construction. On the early return below, its destructor stops a worker that was never started.
  GlobalVariableOutputThread output(this, _outputInterval);
  CycleReport cycles(_cycleFiguresInterval);
  if (!start()) {
    _exitCode = EXIT_RUN_NOT_STARTED;
    return;
  }
  writeOut("Starting simulation!\n");
  output.start();
  // Three events end this loop: a signal, seen here; a lost device; and the end of the run, the
  // latter two both seen in on_notify.
  while (_running) {
    if (SignalFlag::raised()) {
      cancelSimulation();
    }
    // Lets Qt deliver events queued for this thread while the loop occupies it.
    QCoreApplication::processEvents();
    cycles.poll(getExecSession());
    tyk::core::msleep(20);
  }
  // The last report, with the run's final values, comes before the line that ends the run.
  if (output.isRunning()) {
    // Returns after the worker has written its last report and ended, so no line of it can appear
    // after the closing messages.
    output.stop();
  }
  announceTerminated();
  const std::string failure = terminate();
  // The session can still be read although terminate() has dropped the simulation thread, since
  // on_notify keeps the last session it was given.
  cycles.finish(getExecSession());
  // Comes before the failure test, so a run that failed before it announced a session counts as
  // not started rather than failed. A cancelled run is left out, as a signal may arrive before the
  // session exists.
  if (_exitCode == EXIT_OK && !_sessionAnnounced && !_cancelled) {
    // The run ended by itself before its session tree existed: it never ran.
    _exitCode = EXIT_RUN_NOT_STARTED;
  } else if (_exitCode == EXIT_OK && !failure.empty()) {
    _exitCode = EXIT_RUN_FAILED;
  }
}

void Interpreter::announceTerminated() {
  // The first test keeps a call made too early from using up the one announcement; the exchange
  // then checks and marks in a single step, so the line is printed once at most.
  if (_terminatedDue && !_terminatedPrinted.exchange(true)) {
    writeOut("Program terminated.\n");
  }
}

// Ends the execution and returns the reason of a failed run, or an empty text. The thread is
// dropped on success, so a second call finds nothing to end and returns at once.
std::string Interpreter::terminate() {
  if (!_project || !_execThread) {
    return std::string();
  }
  writeOut("Terminating program...");
  const morlin::sim::ExecutionPtr execution = _execThread->getExecution();
  // Removed first, so that the end requested on the next line is not taken for a run that ended by
  // itself.
  execution->deregisterObserver(morlin::observer::EXECUTION_SESSION_CHANGED, this);
  execution->terminate();
  if (!syncWithin(execution, TerminateGraceMs)) {
    // The execution thread is held by a call that does not return (a unit's plug-in or script):
    // the run cannot be ended in order, so the program ends without it.
    const boost::shared_ptr<morlin::sim::session::ExecutionSession> session = getExecSession();
    const std::string unit = session ? session->busyUnitName() : std::string();
    const bool interrupted = SignalFlag::raised();
    writeOut(" failed.\n");
    writeErr("Error: the run did not end " +
             (interrupted ? std::string("after the signal")
                          : "within " + std::to_string(TerminateGraceMs / 1000) + " seconds") +
             ": " + (unit.empty() ? std::string("a unit") : "block \"" + unit + "\"") +
             " does not return from a call. The program ends now.\n");
    // _Exit runs no destructors and no exit handlers, which is why it cannot get stuck on the
    // blocked thread, but it need not flush the streams either. Without these two calls the
    // messages above could be lost.
    std::cout.flush();
    std::cerr.flush();
    std::_Exit(interrupted ? EXIT_INTERRUPTED : EXIT_RUN_FAILED);
  }
  // Read after the barrier was met, when the run has come to its end, and before the simulation
  // thread is destroyed.
  const std::string failure = execution->getFailure();
  _execThread.reset();
  writeOut(" done.\n");
  // Whatever the log level, the reason of a failed run reaches the caller.
  if (!failure.empty()) {
    writeErr("Error: " + failure + "\n");
  }
  // Cleared also for a caller that gets here without the main loop having ended by itself.
  _running = false;
  return failure;
}

// Disconnects whatever connectDevice entered into _devStatus, connected or not. Without a project
// there is nothing to do, which includes the case where openProject dropped it over a wrong --set
// name.
void Interpreter::done() {
  if (!_project) {
    return;
  }
  writeOut("Disconnecting devices...");
  std::vector<DeviceInstancePtr> devices;
  {
    // The devices are copied so that the lock is free again before disconnect(): the notification
    // it causes takes the same mutex in setStatus, and holding it here would block that for ever.
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto it = _devStatus.constBegin(); it != _devStatus.constEnd(); ++it) {
      devices.push_back(it->first);
    }
  }
  for (const DeviceInstancePtr& device : devices) {
    device->disconnect();
    // Devices are waited for one after another, so three silent ones can take up to 3 x 10 = 30
    // seconds without a signal. One that was already lost has the disconnected status and is
    // passed at once.
    if (!waitForDevice(device, true) && !SignalFlag::raised()) {
      writeErr("Device \"" + device->instanceName().toStdString() +
               "\" did not report its disconnection within " + std::to_string(DisconnectTimeLimitMs / 1000) +
               " seconds.\n");
    }
    // Only after the wait, because the notification observed here is what ends it.
    device->deregisterObserverAllRoles(this);
  }
  {
    std::lock_guard<std::mutex> lock(_mutex);
    _devStatus.clear();
  }
  writeOut(" done.\n");
}

// May be called repeatedly by the loops that see the signal flag: _running is cleared each time,
// but the text is written and marked as announced just once.
void Interpreter::cancelSimulation() {
  _running = false;
  if (!_cancelled.exchange(true)) {
    writeOut(InterruptedText);
    SignalFlag::markAnnounced();
  }
}

// Translates notifications into the state that waitForDevice and simulateRun poll. They may arrive
// on another thread, so the status map, the connection message and the session are changed under
// their locks.
void Interpreter::on_notify(const morlin::observer::DataRole& role,
                            const morlin::observer::Observable* source,
                            const tyk::core::variant::Variant& value) {
  switch (role) {
  case morlin::observer::DEVICE_CONNECTED:
    setStatus(source, DEV_STATUS_CONNECTED);
    break;
  case morlin::observer::DEVICE_DISCONNECTED: {
    if (_projectReady) {
      bool expected = true;
      // Only the call that changes _running from true to false reports the loss, so several
      // devices failing together give one message. After a normal end the flag is already false,
      // and the disconnections made by done() are not mistaken for losses.
      if (_running.compare_exchange_strong(expected, false)) {
        const auto* device = dynamic_cast<const morlin::device::model::DeviceInstance*>(source);
        const std::string type =
            device && device->deviceType() ? device->deviceType()->getXmlId().toStdString() : std::string();
        writeOut("Device \"" + type + "\" has been disconnected. Program will be terminated.\n");
        _deviceLost = true;
      }
    }
    // Set whether or not the run was ended by it, since waitForDevice needs it both for a refused
    // connection and for an orderly disconnection.
    setStatus(source, DEV_STATUS_DISCONNECTED);
    break;
  }
  case morlin::observer::DEVICE_MESSAGE: {
    bool ok = false;
    const auto message = value.get<std::pair<plugin::plugin::DataRole, tyk::core::variant::Variant>>(&ok);
    // Other kinds of device message, and values of another type, become an empty text and are
    // dropped below.
    const QString text = ok && message.first == plugin::plugin::LOG_MESSAGE
                             ? tyk::core::variant::variantText(message.second)
                             : QString();
    if (!text.isEmpty()) {
      std::lock_guard<std::mutex> lock(_mutex);
      // Accepts text only from the device that is connecting now. A later message replaces an
      // earlier one, so connectDevice reports the last thing the device said.
      if (source == _connecting) {
        _connectMessage = text.toStdString();
      }
    }
    break;
  }
  case morlin::observer::EXECUTION_SESSION_CHANGED: {
    const auto session = value.get<morlin::sim::session::ExecutionSessionPtr>();
    if (session) {
      std::lock_guard<std::mutex> lock(_sessionMutex);
      // A null session does not clear this member, so the last report and the final cycle figures
      // can still read the run after it has ended.
      _execSession = session;
      _sessionAnnounced = true;
    } else {
      // Set before _running: the main loop may leave as soon as that flag falls, and
      // announceTerminated must then already see that the run ended by itself.
      _terminatedDue = true;
      _running = false;
    }
    break;
  }
  default:
    break;
  }
}

boost::shared_ptr<morlin::model::Project> Interpreter::getProject() const { return _project; }

// Hands out a shared pointer copied under the lock, because the output thread asks for it while
// on_notify may be replacing it. The caller's copy keeps the session alive; before the first
// announcement it is null.
boost::shared_ptr<morlin::sim::session::ExecutionSession> Interpreter::getExecSession() const {
  std::lock_guard<std::mutex> lock(_sessionMutex);
  return _execSession;
}

} // namespace interpreter
} // namespace lumbra
