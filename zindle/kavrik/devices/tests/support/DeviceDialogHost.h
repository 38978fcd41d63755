#ifndef KAVRIK_DEVICES_TESTS_SUPPORT_DEVICEDIALOGHOST_H
#define KAVRIK_DEVICES_TESTS_SUPPORT_DEVICEDIALOGHOST_H

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QStringList>

#include "FakeDeviceCallback.h"
#include "RecordingGuiCallback.h"
#include "plugin/gui/DeviceDelegate.h"
#include "tyk/qt/log/Log.h"

namespace plugin {
namespace gui {
class Interface;
}
} // namespace plugin

class QAction;
class QObject;
class QWidget;

namespace devicetest {

typedef tyk::core::variant::Variant Variant;

/// A fake editor holding one device for a device dialog: the run-time side answers configuration
/// and state reads from `config` and `states` and keeps what is written; the editor's side records
/// every write in `writes` ("name=value"), passes direct executions to `directExec` (an empty
/// answer when unset) and records them in `requests` (the role number, or "no role" when the
/// first argument is not a SimulationDirectExecRole).
class DeviceDialogHost {
public:
  DeviceDialogHost();
  ~DeviceDialogHost();
  DeviceDialogHost(const DeviceDialogHost&) = delete;
  DeviceDialogHost& operator=(const DeviceDialogHost&) = delete;

  std::map<std::string, Variant> config;
  std::map<std::string, Variant> states;
  std::vector<std::string> writes;
  std::vector<std::string> requests;
  std::function<Variant(const Variant& role, const Variant& argument)> directExec;
  /// What helpAction answers, and the contexts it was asked for.
  QAction* helpAction = nullptr;
  std::vector<std::string> helpContexts;
  int connects = 0;
  int disconnects = 0;

  plugin::gui::DeviceDelegate& delegate() { return _delegate; }
  /// Unhooks the run-time side, as for a device whose run-time side is not loaded: reads answer
  /// empty values, connection requests go nowhere; the editor's side stays.
  void detach();
  /// Puts a real run-time side in place of the maps (reads, writes and connection requests go to
  /// it; `config`, `states`, `connects` and `disconnects` are then left alone).
  void attachRunTime(plugin::simulation::DeviceCallback* runTime);

  /// One refresh whose bundle holds one value per named state variable (an empty Variant gives a
  /// present but empty history).
  void refreshStates(const std::map<std::string, Variant>& values);

private:
  class SimSide;
  class GuiSide;
  SimSide* _sim;
  GuiSide* _gui;
  plugin::gui::DeviceDelegate _delegate;
};

/// The lines of a log document once its queued lines have arrived (the leading empty block left
/// out).
QStringList documentLines(QObject* document);

/// The interface object of a GUI plug-in library opened as the editor opens it (the library stays
/// loaded); null, with a test failure, when the library or its entry is missing. The entry is
/// called twice and must hand out the same object both times.
plugin::gui::Interface* loadGuiLibrary(const std::string& path);

/// Checks the plug-in information every system library gives: vendor "TYK GmbH", the name,
/// publisher URL "not specified" and -1 for each version number.
void expectSystemPluginInfo(const plugin::gui::Interface& library, const char* name);

/// Saves the widget's picture as <folder>/<name>.png (the folder made when missing).
bool screenshot(QWidget& widget, const char* folder, const std::string& name);

/// A variant's value as text for comparisons: text as it is, numbers and booleans as they read.
std::string variantString(const Variant& value);

} // namespace devicetest

#endif
