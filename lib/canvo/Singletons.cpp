/*
 * Moves the folder settings into the application's QSettings store and starts, fills and ends the
 * process-wide services the editor runs on. The calls build on each other: readIni() stores the
 * keys that singletons_init() and loadSystem() read back, and singletons_init() makes the
 * registries that loadSystem() fills from the configured folders and then from the user's profile.
 * singletons_done() comes last. The steps share no objects among themselves except the settings
 * store, the singletons and the id of the log receiver, which is kept here between start and end.
 */
#include "canvo/Singletons.h"

#include <string>
#include <utility>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QSettings>
#include <QStringList>

#include <boost/filesystem/path.hpp>
#include <boost/shared_ptr.hpp>

#include "canvo/Actions.h"
#include "canvo/HelpSystem.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Execution.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Program.h"
#include "morlin/model/ProgramRef.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sfc/model/SFCItem.h"
#include "morlin/sim/ExecutionState.h"
#include "canvo/sdf/model/DataRole.h"
#include "plugin/plugin/DataRole.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/core/PythonSetup.h"
#include "tyk/core/SrandInit.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/qt/log/Log.h"
#include "tyk/qt/translation/Manager.h"

// The macro specialises a Qt template, so it has to stand at global scope and before the
// qRegisterMetaType() calls in singletons_init() that use these pointer types.
Q_DECLARE_METATYPE(boost::shared_ptr<morlin::sfc::SFCItem>)
Q_DECLARE_METATYPE(boost::shared_ptr<morlin::device::model::DeviceType>)

namespace canvo {

namespace {

// The keys copied from the settings file, in this order.
const char* const IniKeys[] = {"configdir",        "devicesdir",   "debuggersdir",  "examplesdir",
                               "runtimedir",       "helpdir",      "platformsdir",  "schemadir",
                               "translationsdir",  "templatesdir", "toolchainsdir", "unitsdir",
                               "uploadersdir",     "cmake-dir",    "arm-gcc-dir",   "runtime-lib-dir",
                               "startup-code-dir", "pythondir",    "forming"};

// The values stored when the file is missing, in this order.
const std::pair<const char*, const char*> IniDefaults[] = {{"configdir", "/../config"},
                                                           {"debuggersdir", "/../debuggers"},
                                                           {"devicesdir", "/../devices"},
                                                           {"examplesdir", "/../examples"},
                                                           {"runtimedir", "/../runtime"},
                                                           {"helpdir", "/../help"},
                                                           {"platformsdir", "/../platforms"},
                                                           {"schemadir", "/../schema"},
                                                           {"translationsdir", "/../translations"},
                                                           {"templatesdir", "/../templates"},
                                                           {"toolchainsdir", "/../toolchains"},
                                                           {"unitsdir", "/../units"},
                                                           {"uploadersdir", "/../uploaders"},
                                                           {"cmake-dir", "/../cmake"},
                                                           {"arm-gcc-dir", "/../arm-gcc-lumbra"},
                                                           {"startup-code-dir", "/../toolchains"}};

// Used only for the debug listing at the end of the copying in readIni(); adding a key here
// changes neither what is read nor what is stored.
const char* const DebugKeys[] = {"appdir",    "configdir",  "debuggersdir", "devicesdir",   "examplesdir",
                                 "helpdir",   "runtimedir", "platformsdir", "templatesdir", "translationsdir",
                                 "schemadir", "unitsdir",   "uploadersdir", "cmake-dir",    "arm-gcc-dir",
                                 "pythondir", "forming"};

// Qt knows this path only once the application object exists, so QCoreApplication or a subclass
// must be constructed before readIni() or resolveFolder() is called.
QString programFolder() { return QCoreApplication::applicationDirPath(); }

// Framework log lines reach the log window through the log document, which queues them for the
// GUI thread whatever thread ends the line.
void logMessageReceiver(tessil::Log::LogMessageVerbosity verbosity, const std::string& line,
                        const tessil::Log::Pieces& pieces) {
  // The log document exists only between Log::init() and Log::done(); a line that arrives outside
  // that span is dropped here.
  if (tyk::qt::log::Log* const log = tyk::qt::log::Log::singleton()) {
    log->postLog(line, verbosity, pieces);
  }
}

// The id means something only while logReceiverRegistered is true. The separate flag avoids having
// to reserve one id value for "not registered".
tessil::Log::ReceiverId logReceiver = 0;
bool logReceiverRegistered = false;

// Splits at semicolons, so "a;b" gives two folders. An empty setting still gives one empty entry,
// which callers must skip: resolveFolder() would turn it into the program's folder and that would
// be scanned.
QStringList folderList(const QString& key) { return QSettings().value(key).toString().split(';'); }

} // namespace

// The result is joined but not normalised: with the program in /opt/app/bin, "../units" becomes
// "/opt/app/bin/../units". Absolute paths pass through unchanged.
QString resolveFolder(const QString& folder) {
  if (folder.isEmpty()) {
    return programFolder();
  }
  return QDir::isRelativePath(folder) ? QDir(programFolder()).filePath(folder) : folder;
}

void readIni(const QString& fileName) {
  QSettings settings;
  const QString program = programFolder();
  const QString path = QDir::isRelativePath(fileName) ? QDir(program).filePath(fileName) : fileName;
  // Exactly one of the two branches fills the folder keys, so file values and built-in defaults
  // are never mixed within one run.
  if (QFileInfo(path).isFile()) {
    QSettings ini(path, QSettings::IniFormat);
    for (const char* key : IniKeys) {
      // A key that the file lacks gives an invalid QVariant, and that is stored too, replacing
      // whatever an earlier run had left under the key.
      const QVariant value = ini.value(key);
      // A quoted list comes back as one text; an unquoted one as a list of its parts.
      settings.setValue(key, value.type() == QVariant::StringList ? QVariant(value.toStringList().join(','))
                                                                  : value);
    }
  } else {
    // These values are already absolute because the program folder is put in front, for example
    // "/opt/app/bin" + "/../units"; resolveFolder() later leaves them as they are.
    for (const auto& entry : IniDefaults) {
      settings.setValue(entry.first, program + entry.second);
    }
    settings.setValue("pythondir", QString());
    settings.setValue("forming", QStringLiteral("RovaloView"));
  }
  // Written on every start, after either branch, so it follows the program when it is moved.
  // initPluginLoader() reads it back.
  settings.setValue("appdir", program);
  // The contains() tests here and below set a value only on first start; later starts keep what is
  // stored.
  if (!settings.contains("loadDirectory")) {
    settings.setValue("loadDirectory", settings.value("appdir").toString() + QDir::separator() + ".." +
                                           QDir::separator() + "examples");
  }
  if (!settings.contains("Models/SDF/DefaultTimeSlice")) {
    settings.setValue("Models/SDF/DefaultTimeSlice", 0.01);
  }
  for (const char* key : DebugKeys) {
    qDebug().noquote() << key << settings.value(key).toString();
  }

  tyk::qt::translation::Manager& translations = tyk::qt::translation::Manager::singleton();
  // Read only now, because the branches above have just rewritten the key.
  const QString translationsFolder = resolveFolder(settings.value("translationsdir").toString());
  translations.addTranslatorSearchPath(translationsFolder);
  if (translations.load(QFileInfo(translationsFolder + "/translations.xml"))) {
    qDebug().noquote() << "Translations loaded " + translations.fullNames().join(' ');
  }
  // Keeps the language part of the system locale, so "de_DE" gives "de". Once stored, the system
  // locale is not asked again.
  if (!settings.contains("language")) {
    settings.setValue("language", QLocale::system().name().split('_').first());
  }
  translations.setLanguage(settings.value("language").toString());
}

// Uses the same key that readIni() hands to setLanguage(), so the language chosen in this session
// is selected at the next start.
void writeIni() {
  QSettings().setValue("language", tyk::qt::translation::Manager::singleton().currentLanguageString());
}

// Takes the folder from the "appdir" setting, so readIni() must have run first.
void initPluginLoader() {
  util::PluginLoader::singleton().addGlobalSearchPath(
      boost::filesystem::path(QSettings().value("appdir").toString().toStdString()));
}

void singletons_init(morlin::observer::Observer* observer, int version) {
  // The module search path probe (another process) runs while the interpreter and the registries
  // start; its answer is stored at the end.
  tyk::core::pythonSetupStart(QSettings().value("pythondir").toString());
  tyk::core::srandInit();
  // The log document has to exist before the next line dereferences its singleton and before the
  // receiver below can post to it.
  tyk::qt::log::Log::init(false);
  tyk::qt::log::Log::singleton()->setMaximumBlockCount(50000);
  tyk::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));

  // Queued signal connections find argument types by the name written in the signal's signature.
  // The strings must therefore match those spellings, including the pointer aliases, or a queued
  // call cannot be delivered.
  qRegisterMetaType<project::Project::Mode_t>("canvo::project::Project::Mode_t");
  qRegisterMetaType<std::pair<std::string, tyk::core::variant::Variant>>(
      "std::pair<std::string,tyk::core::variant::Variant>");
  qRegisterMetaType<tyk::core::variant::Variant>("tyk::core::variant::Variant");
  qRegisterMetaType<morlin::sim::ExecutionState::State_t>("morlin::sim::ExecutionState::State_t");
  qRegisterMetaType<boost::shared_ptr<morlin::sfc::SFCItem>>("morlin::sfc::SFCItemPtr");
  qRegisterMetaType<boost::shared_ptr<morlin::model::Program>>("boost::shared_ptr<morlin::model::Program>");
  qRegisterMetaType<boost::shared_ptr<morlin::model::ProgramRef>>(
      "boost::shared_ptr<morlin::model::ProgramRef>");
  qRegisterMetaType<boost::shared_ptr<morlin::device::model::DeviceType>>(
      "morlin::device::model::DeviceTypePtr");
  qRegisterMetaType<plugin::plugin::DataRole>("plugin::plugin::DataRole");
  sdf::model::registerMetaTypes();

  morlin::singletons_init(observer, "UTF-8");
  // Registered only after the framework has started, so this receiver does not see lines logged
  // during morlin::singletons_init().
  logReceiver = tessil::Log::registerLineReceiver(&logMessageReceiver, tessil::Log::VerbosityAlways);
  logReceiverRegistered = true;

  sdf::ActorTypeRegistry::init();
  device::DeviceTypeRegistry::init();
  project::Manager::init();
  Actions::init();
  // Paste starts out disabled; the call needs the singleton made on the line before.
  Actions::singleton()->setPasteEnabled(false);
  HelpSystem::init(version);
  tyk::core::pythonSetupFinish();
}

void loadSystem(int version) {
  initPluginLoader();
  QSettings settings;
  // The schema folder is announced before the first XML file is loaded, so that entities can be
  // resolved while the files below are parsed.
  util::XmlSerializer::addGlobalEntityResolverSearchPath(
      boost::filesystem::path(resolveFolder(settings.value("schemadir").toString()).toStdString()));
  // Nothing here catches an exception, so a failing catalogue ends loadSystem() before any unit or
  // device folder is read.
  morlin::model::TypeRegistry::loadTypes(boost::filesystem::path(
      (resolveFolder(settings.value("configdir").toString()) + "/types.xml").toStdString()));

  // The version is appended without a separator, so version 4 gives a folder name ending in 4 and
  // each version has its own profile.
  const QString profile = QDir::homePath() + QStringLiteral("/Norvik/RovaloView%1").arg(version);
  for (const QString& folder : folderList("unitsdir")) {
    if (!folder.isEmpty()) {
      morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(
          boost::filesystem::path(resolveFolder(folder).toStdString()));
    }
  }
  // The profile folder is optional and comes after the configured ones.
  if (QDir(profile + "/units").exists()) {
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(
        boost::filesystem::path(QDir(profile + "/units").absolutePath().toStdString()));
  }
  // Devices follow all the units, the user's included, because the unit variants in device
  // descriptions name unit types.
  for (const QString& folder : folderList("devicesdir")) {
    if (!folder.isEmpty()) {
      morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(
          boost::filesystem::path(resolveFolder(folder).toStdString()));
    }
  }
  if (QDir(profile + "/devices").exists()) {
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(
        boost::filesystem::path(QDir(profile + "/devices").absolutePath().toStdString()));
  }
}

void singletons_done() {
  HelpSystem::done();
  // The flag makes this step harmless when no receiver was registered or it has already been
  // removed.
  if (logReceiverRegistered) {
    // No line may reach a log document that is going.
    tessil::Log::unregisterReceiver(logReceiver);
    logReceiverRegistered = false;
  }
  // Framework lines logged by the steps below no longer reach the log document.
  tyk::qt::log::Log::done();
  project::Manager::done();
  device::DeviceTypeRegistry::done();
  sdf::ActorTypeRegistry::done();
  Actions::done();
  // The framework goes after the editor's own registries, which were started on top of it.
  morlin::singletons_done();
  tyk::core::pythonDone();
}

} // namespace canvo
