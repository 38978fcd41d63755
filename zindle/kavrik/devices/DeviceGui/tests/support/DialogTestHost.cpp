/*
 * Stands in for the editor around one dialog, so tests can drive it and read back what it did.
 * Requests from the dialog pass through the delegate to SimSide or GuiSide, which record them and
 * forward to an attached device if there is one. Device writes pile up in SimSide until
 * refreshFromDevice hands them to the dialog as histories. The rest reads logs, loads GUI
 * libraries and installs translations. A QCoreApplication must exist before connection notices are
 * sent or logs are read.
 */
#include "DialogTestHost.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <QWidget>

#include "plugin/gui/Interface.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/StringList.h"
#include "tyk/qt/translation/Loader.h"
#include "tyk/qt/translation/Manager.h"

namespace devicedialogtest {

namespace {

/// Runs `call` on the GUI thread: at once when already there, else queued.
void onGuiThread(const std::function<void()>& call) {
  // Needs a living application object. A queued call runs only once the GUI thread processes
  // events, so a test has to let events run before it checks the effect.
  if (QThread::currentThread() == QCoreApplication::instance()->thread()) {
    call();
  } else {
    QMetaObject::invokeMethod(QCoreApplication::instance(), call, Qt::QueuedConnection);
  }
}

boost::shared_ptr<plugin::gui::VariableHistoryBuffer> historyOf(const std::vector<Variant>& values) {
  // Sized to hold exactly the given values; they go in in the order of the vector, oldest first.
  const auto buffer = plugin::gui::VariableHistoryBuffer::create(values.size());
  for (const Variant& value : values) {
    buffer->insert(value);
  }
  return buffer;
}

} // namespace

bool SimSide::connect() {
  // Counted before the device is asked, so a request shows up even with no device attached.
  ++connects;
  if (device) {
    device->open();
  }
  return true;
}

bool SimSide::disconnect() {
  ++disconnects;
  if (device) {
    device->close();
  }
  return true;
}

void SimSide::connected() {
  HostStub::connected();
  // The pointer is copied here, on the calling thread, and the lambda holds that copy. Clearing
  // `gui` later doesn't reach a call already queued, so the delegate must still exist when it
  // runs.
  plugin::gui::DeviceDelegate* const target = gui;
  onGuiThread([target] {
    if (target) {
      target->connected();
    }
  });
}

void SimSide::disconnected() {
  HostStub::disconnected();
  plugin::gui::DeviceDelegate* const target = gui;
  onGuiThread([target] {
    if (target) {
      target->disconnected();
    }
  });
}

void SimSide::writeStateVariable(const char* name, const Variant& value) {
  {
    // The lock covers the map only and is released before the base class is called. The mutex is
    // not recursive, so holding it longer would deadlock if that call led back to a method that
    // takes it.
    std::lock_guard<std::mutex> lock(_writesMutex);
    _stateWrites[name].push_back(value);
  }
  HostStub::writeStateVariable(name, value);
}

void SimSide::writeConfigVariable(const char* name, const Variant& value) {
  {
    std::lock_guard<std::mutex> lock(_writesMutex);
    _configWrites[name].push_back(value);
  }
  HostStub::writeConfigVariable(name, value);
}

std::map<std::string, std::vector<Variant>> SimSide::takeStateWrites() {
  std::lock_guard<std::mutex> lock(_writesMutex);
  std::map<std::string, std::vector<Variant>> taken;
  // Swapping under the lock empties the store in the same step, so a write from another thread
  // lands either in this batch or in the next, never in both or neither.
  taken.swap(_stateWrites);
  return taken;
}

std::map<std::string, std::vector<Variant>> SimSide::takeConfigWrites() {
  std::lock_guard<std::mutex> lock(_writesMutex);
  std::map<std::string, std::vector<Variant>> taken;
  taken.swap(_configWrites);
  return taken;
}

Variant GuiSide::simulationDirectExec(const Variant& command, const Variant& argument) {
  const bool isRole = command.type() == typeid(SimulationDirectExecRole);
  // Recorded before anything is executed, so the request is kept even when the device or the
  // script throws. A role is stored as its number, since get would not fit a command of another
  // type.
  record("simulationDirectExec",
         {isRole ? std::to_string(static_cast<int>(command.get<SimulationDirectExecRole>()))
                 : (command.isEmpty() ? "empty" : "other"),
          valueText(argument)},
         Variant());
  if (device) {
    return device->simulationDirectExec(command, argument);
  }
  return script ? script(command, argument) : Variant();
}

// The delegate takes the addresses of `sim` and `gui`, which are declared before it and so are
// built first and destroyed last. The link back from `sim` can only be set once the delegate
// exists.
DialogHost::DialogHost() : delegate(&sim, &gui) { sim.gui = &delegate; }

// Runs before the members are destroyed, so a notice that `sim` gets from here on finds no
// delegate.
DialogHost::~DialogHost() { sim.gui = nullptr; }

std::vector<std::string> DialogHost::writes() const {
  std::vector<std::string> texts;
  for (const plugin_test::Call& call : gui.calls) {
    if (call.operation == "writeConfigVariable" || call.operation == "writeStateVariable") {
      // For example "writeConfigVariable(selectedCamera,Desk)"; tests compare these texts whole,
      // so the format and valueText belong together.
      texts.push_back(call.operation + "(" + call.arguments.at(0) + "," + valueText(call.value) + ")");
    }
  }
  return texts;
}

std::vector<std::string> DialogHost::requests() const {
  std::vector<std::string> roles;
  for (const plugin_test::Call& call : gui.calls) {
    if (call.operation == "simulationDirectExec") {
      roles.push_back(call.arguments.at(0));
    }
  }
  return roles;
}

void DialogHost::forget() { gui.calls.clear(); }

std::vector<std::string> DialogHost::helpContexts() const {
  std::vector<std::string> contexts;
  for (const plugin_test::Call& call : gui.calls) {
    if (call.operation == "helpAction") {
      contexts.push_back(call.arguments.at(0));
    }
  }
  return contexts;
}

void DialogHost::detach() { delegate.setSimCallback(nullptr); }

void DialogHost::attachRunTime(plugin::simulation::DeviceCallback* runTime) {
  delegate.setSimCallback(runTime);
}

void DialogHost::refreshState(const std::map<std::string, std::vector<Variant>>& values) {
  for (const auto& entry : values) {
    delegate.bundle().addStateVariableHistory(entry.first.c_str(), historyOf(entry.second));
  }
  // One flush after the loop, so all names arrive as one refresh instead of one each.
  delegate.flush();
}

void DialogHost::refreshConfig(const std::map<std::string, std::vector<Variant>>& values) {
  for (const auto& entry : values) {
    delegate.bundle().addConfigVariableHistory(entry.first.c_str(), historyOf(entry.second));
  }
  delegate.flush();
}

void DialogHost::refreshFromDevice() {
  // Taking the writes also clears them, so the next refresh brings only newer ones. State and
  // configuration go out in the same flush.
  for (const auto& entry : sim.takeStateWrites()) {
    delegate.bundle().addStateVariableHistory(entry.first.c_str(), historyOf(entry.second));
  }
  for (const auto& entry : sim.takeConfigWrites()) {
    delegate.bundle().addConfigVariableHistory(entry.first.c_str(), historyOf(entry.second));
  }
  delegate.flush();
}

// The initialisers depend on member order: the device is loaded from _plugin onto _delegate, so
// both must come before it. In reverse, the device is destroyed while both still exist. The host
// learns of it only after loading.
AttachedDevice::AttachedDevice(DialogHost& host, const std::string& library, const std::string& typeId)
    : _host(host), _delegate(&host.sim), _plugin(library), _device(_plugin.load(typeId, _delegate)) {
  _host.sim.device = _device.get();
  _host.gui.device = _device.get();
}

AttachedDevice::~AttachedDevice() {
  // Cleared before _device is destroyed, so the host can't forward a request to a device that is
  // going away.
  _host.sim.device = nullptr;
  _host.gui.device = nullptr;
}

std::string valueText(const Variant& value) {
  // The order decides the text: whatever converts to QString is taken first, then string lists,
  // then booleans as words; the rest falls to toString.
  bool ok = false;
  const QString qtext = value.get<QString>(&ok);
  if (ok) {
    return qtext.toStdString();
  }
  const tyk::core::StringList list = value.get<tyk::core::StringList>(&ok);
  if (ok) {
    std::string text = "[";
    for (const std::string& entry : list) {
      // Before the first entry the text is just the bracket, so no separator is put in: "a" and
      // "b" give "[a|b]", an empty list "[]".
      text += (text.size() > 1 ? "|" : "") + entry;
    }
    return text + "]";
  }
  if (value.type() == typeid(bool)) {
    return value.toBool() ? "true" : "false";
  }
  return value.toString();
}

std::vector<std::string> logLines(QObject* object) {
  // Delivers the lines queued for this object at once, without running the event loop; without it,
  // lines just posted would be missing.
  QCoreApplication::sendPostedEvents(object);
  std::vector<std::string> lines;
  auto* const document = qobject_cast<QTextDocument*>(object);
  if (!document) {
    return lines;
  }
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    lines.push_back(block.text().toStdString());
  }
  // The document starts with one empty block, before the first line.
  if (!lines.empty() && lines.front().empty()) {
    lines.erase(lines.begin());
  }
  return lines;
}

std::string logText(QObject* document) {
  const std::vector<std::string> lines = logLines(document);
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i ? "\n" : "") + lines[i];
  }
  return text;
}

plugin::gui::Interface* loadGuiLibrary(const std::string& path) {
  // RTLD_NOW makes an unresolved symbol fail here, with a message, rather than at a later call;
  // RTLD_LOCAL keeps the library's symbols from serving others loaded later.
  void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  // EXPECT with an explicit return, because googletest's ASSERT macros can't be used in a function
  // that returns a value.
  EXPECT_TRUE(handle) << dlerror();
  if (!handle) {
    return nullptr;
  }
  typedef void (*Entry)(plugin::gui::Interface*&);
  const auto entry = reinterpret_cast<Entry>(dlsym(handle, "pluginGuiInterface"));
  EXPECT_TRUE(entry) << path;
  if (!entry) {
    return nullptr;
  }
  plugin::gui::Interface* first = nullptr;
  plugin::gui::Interface* second = nullptr;
  entry(first);
  entry(second);
  EXPECT_EQ(first, second) << path << ": every call hands out the same object";
  return first;
}

void expectSystemPluginInfo(const plugin::gui::Interface& library, const char* name) {
  EXPECT_STREQ(library.info().vendor(), "TYK GmbH");
  EXPECT_STREQ(library.info().name(), name);
  EXPECT_STREQ(library.info().publisherUrl(), "not specified");
  EXPECT_EQ(library.info().majorVersion(), -1);
  EXPECT_EQ(library.info().minorVersion(), -1);
  EXPECT_EQ(library.info().patchVersion(), -1);
  EXPECT_EQ(library.info().buildVersion(), -1);
}

bool screenshot(QWidget& widget, const std::string& folder, const std::string& name) {
  const QString path = QString::fromStdString(folder);
  // Creates missing parent folders as well and is content when the folder exists. If it fails, the
  // save fails too, and that is the result returned.
  QDir().mkpath(path);
  return widget.grab().save(path + "/" + QString::fromStdString(name) + ".png");
}

InstalledCatalogues::InstalledCatalogues(const std::vector<QString>& files) {
  for (const QString& file : files) {
    _catalogues.push_back(std::make_unique<QTranslator>());
    // The load stands before `&& loaded` so that it runs for every file; the other way round, one
    // failure would skip the rest. A single failure keeps `loaded` false.
    loaded = _catalogues.back()->load(file) && loaded;
    QCoreApplication::installTranslator(_catalogues.back().get());
  }
}

InstalledCatalogues::~InstalledCatalogues() {
  // Removed newest first, the reverse of installing, while the translators still exist.
  for (auto catalogue = _catalogues.rbegin(); catalogue != _catalogues.rend(); ++catalogue) {
    QCoreApplication::removeTranslator(catalogue->get());
  }
}

DescriptionGerman::DescriptionGerman(const std::string& description) {
  // The descriptions' translation elements are read in the namespace prefix the editor uses.
  tyk::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
  tyk::qt::translation::Loader loader;
  // On failure _translations stays null, so isEmpty answers true and translate gives an empty
  // string for every text.
  if (!loader.load(QString::fromStdString(description))) {
    ADD_FAILURE() << description << ": " << loader.currentError().toStdString();
    return;
  }
  _translations = loader.container();
}

// Only the source text is looked up; context, disambiguation and number are ignored, so equal
// English texts get the same German everywhere.
QString DescriptionGerman::translate(const char*, const char* source, const char*, int) const {
  return _translations ? _translations->tr(QString::fromUtf8(source), QStringLiteral("de"), false) : QString();
}

} // namespace devicedialogtest
