#ifndef KAVRIK_DEVICES_DEVICEGUI_TESTS_DIALOGTESTHOST_H
#define KAVRIK_DEVICES_DEVICEGUI_TESTS_DIALOGTESTHOST_H

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "DevicePlugin.h"
#include "HostStub.h"
#include "RecordingGuiCallback.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/simulation/Device.h"
#include "tyk/qt/translation/Container.h"

#include <QTranslator>
// The dialogs hand out their log as this document type; logLines takes it as a QObject.
#include "tyk/qt/log/Log.h"

class QObject;
class QWidget;

namespace plugin {
namespace gui {
class Interface;
}
} // namespace plugin

namespace devicedialogtest {

typedef tyk::core::variant::Variant Variant;

/// The run-time side of a dialog's fake host: the device's variables (HostStub) with every state
/// and configuration write also kept in order until the next refresh, connection requests counted
/// and, when a real device is attached, passed to it; the device's connection notices reach the
/// dialog on the GUI thread.
class SimSide : public devicetest::HostStub {
public:
  bool connect() override;
  bool disconnect() override;
  void connected() override;
  void disconnected() override;
  void writeStateVariable(const char* name, const Variant& value) override;
  void writeConfigVariable(const char* name, const Variant& value) override;

  /// The values written since the last call, per name, oldest first.
  std::map<std::string, std::vector<Variant>> takeStateWrites();
  std::map<std::string, std::vector<Variant>> takeConfigWrites();

  int connects = 0;
  int disconnects = 0;
  plugin::simulation::Device* device = nullptr;
  plugin::gui::DeviceDelegate* gui = nullptr;

private:
  std::mutex _writesMutex;
  std::map<std::string, std::vector<Variant>> _stateWrites;
  std::map<std::string, std::vector<Variant>> _configWrites;
};

/// The editor's side: records every call; direct execution goes to the attached real device, else
/// to `script` (role, argument; what it throws reaches the dialog), else answers empty, as for a
/// device whose run-time side is not loaded. helpAction answers `help`.
class GuiSide : public plugin_test::RecordingGuiDeviceCallback {
public:
  Variant simulationDirectExec(const Variant& command, const Variant& argument) override;

  std::function<Variant(const Variant& command, const Variant& argument)> script;
  plugin::simulation::Device* device = nullptr;
};

/// One dialog's fake host: both sides and the delegate the dialog is made on.
class DialogHost {
public:
  DialogHost();
  ~DialogHost();

  /// Sets a device variable as the project holds it (no write is recorded).
  void setConfig(const std::string& name, const Variant& value) {
    sim.set(devicetest::HostStub::Config, name, value);
  }
  void setState(const std::string& name, const Variant& value) {
    sim.set(devicetest::HostStub::State, name, value);
  }
  Variant config(const std::string& name) const { return sim.get(devicetest::HostStub::Config, name); }
  Variant state(const std::string& name) const { return sim.get(devicetest::HostStub::State, name); }

  /// The dialog's writes to the editor since the last forget(), each "operation(name,value)".
  std::vector<std::string> writes() const;
  /// The roles of the direct executions since the last forget(), as numbers ("other" for a value
  /// of another kind than the request code).
  std::vector<std::string> requests() const;
  void forget();
  /// The contexts helpAction was asked for since the last forget(), in order.
  std::vector<std::string> helpContexts() const;

  /// Unhooks the run-time side, as for a device whose run-time side is not loaded: reads answer
  /// empty values, connection requests go nowhere; the editor's side stays.
  void detach();
  /// Puts another run-time side (a device's own test host) in place of `sim`: reads, writes and
  /// connection requests go there; `sim` is left alone.
  void attachRunTime(plugin::simulation::DeviceCallback* runTime);

  /// A refresh: one history per name holding the given values, oldest first.
  void refreshState(const std::map<std::string, std::vector<Variant>>& values);
  void refreshConfig(const std::map<std::string, std::vector<Variant>>& values);
  /// A refresh with what the device wrote since the previous one, as the editor's 200 ms refresh
  /// hands it over.
  void refreshFromDevice();

  SimSide sim;
  GuiSide gui;
  plugin::gui::DeviceDelegate delegate;
};

/// A real run-time device made by its plug-in library on the host's run-time side: it answers the
/// dialog's requests and its connection commands until it is destroyed.
class AttachedDevice {
public:
  /// `library` without "lib" and ".so"; the device is null when the library does not serve the type.
  AttachedDevice(DialogHost& host, const std::string& library, const std::string& typeId);
  ~AttachedDevice();
  AttachedDevice(const AttachedDevice&) = delete;
  AttachedDevice& operator=(const AttachedDevice&) = delete;

  plugin::simulation::Device* get() const { return _device.get(); }
  plugin::simulation::Device* operator->() const { return _device.get(); }

private:
  DialogHost& _host;
  plugin::simulation::DeviceDelegate _delegate;
  devicetest::DevicePlugin _plugin;
  devicetest::DevicePlugin::DevicePtr _device;
};

/// German chosen for a dialog: the German texts of a device description (<Device>.xml) as the
/// editor reads them, answered to the dialog's trans() once set as the host's `gui.translator`.
/// A text the description does not translate answers empty, so the dialog keeps its English.
class DescriptionGerman : public QTranslator {
public:
  /// A test failure when the description cannot be read.
  explicit DescriptionGerman(const std::string& description);
  QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return !_translations; }

private:
  tyk::qt::translation::ContainerPtr _translations;
};

/// Compiled catalogues (.qm files: a device's, a library's) installed while it lives, as the
/// editor installs those of the language chosen; `loaded` says whether every one was read.
class InstalledCatalogues {
public:
  explicit InstalledCatalogues(const std::vector<QString>& files);
  ~InstalledCatalogues();
  InstalledCatalogues(const InstalledCatalogues&) = delete;
  InstalledCatalogues& operator=(const InstalledCatalogues&) = delete;
  bool loaded = true;

private:
  std::vector<std::unique_ptr<QTranslator>> _catalogues;
};

/// A variant's text: strings, string lists, numbers and booleans as they read.
std::string valueText(const Variant& value);

/// The lines of a log document, after the queued ones arrived.
std::vector<std::string> logLines(QObject* document);
/// The same lines joined with line breaks, for searching and for failure messages.
std::string logText(QObject* document);

/// The interface object of a GUI plug-in library opened as the editor opens it (the library stays
/// loaded); null, with a test failure, when the library or its entry is missing. The entry is
/// called twice and must hand out the same object both times.
plugin::gui::Interface* loadGuiLibrary(const std::string& path);

/// Checks the plug-in information every system library gives: vendor "TYK GmbH", the name,
/// publisher URL "not specified" and -1 for each version number.
void expectSystemPluginInfo(const plugin::gui::Interface& library, const char* name);

/// Saves the widget's picture as <artefacts folder>/<name>.png.
bool screenshot(QWidget& widget, const std::string& folder, const std::string& name);

} // namespace devicedialogtest

#endif
