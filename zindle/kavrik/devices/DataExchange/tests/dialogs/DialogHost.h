#ifndef KAVRIK_DEVICES_DATAEXCHANGE_TESTS_DIALOGS_DIALOGHOST_H
#define KAVRIK_DEVICES_DATAEXCHANGE_TESTS_DIALOGS_DIALOGHOST_H

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DialogTestHost.h"
#include "FakeDeviceCallback.h"
#include "RecordingGuiCallback.h"
#include "plugin/gui/DeviceDelegate.h"
#include "tyk/qt/log/Log.h"

class QWidget;

namespace dxdialogtest {

typedef tyk::core::variant::Variant Variant;

/// The state of a fake editor holding one device: configuration variables, unit variants with
/// their types, inputs and outputs, the connection and run flags, and the names whose variants
/// the editor refuses.
struct DeviceModel {
  std::map<std::string, Variant> config;
  std::vector<std::pair<std::string, std::string>> variants;
  std::set<std::string> inputs;
  std::set<std::string> outputs;
  std::set<std::string> refused;
  bool connected = false;
  bool running = false;
  /// The role of each direct execution, as the exact kind it arrived in.
  std::vector<std::string> directExecRoleKinds;
};

/// The run-time side: configuration reads answered from the model.
class SimSide : public plugin_test::FakeDeviceCallback {
public:
  explicit SimSide(DeviceModel& model) : _model(model) {}
  Variant readConfigVariable(const char* name) const override;

private:
  DeviceModel& _model;
};

/// The editor's side: records every call (see RecordingGuiCallback) and keeps the model, adding a
/// variant only when no program runs, the name is free and not in `refused`.
class GuiSide : public plugin_test::RecordingGuiDeviceCallback {
public:
  explicit GuiSide(DeviceModel& model) : _model(model) {}

  void writeConfigVariable(const char* name, const Variant& value) override;
  Variant simulationDirectExec(const Variant& command, const Variant& argument) override;
  bool isConnected() const override;
  bool isExecutionRunning() const override;
  bool addActorVariant(const char* name, const char* unitTypeId, bool first, bool second,
                       const QString& actorName, const QString& displayName) override;
  void removeActorVariant(const char* name) override;
  bool hasActorVariant(const char* name) const override;
  void getActorVariants(char*** names, char*** typeIds, int* count) const override;
  bool addInput(const char* name, const char* typeId) override;
  void removeInput(const char* name) override;
  bool addOutput(const char* name, const char* typeId) override;
  void removeOutput(const char* name) override;

private:
  DeviceModel& _model;
  mutable std::vector<std::string> _names;
  mutable std::vector<std::string> _types;
  mutable std::vector<char*> _namePointers;
  mutable std::vector<char*> _typePointers;
};

/// One dialog's fake host: model, both callbacks and the delegate.
class DialogHost {
public:
  DialogHost();
  ~DialogHost();

  DeviceModel model;
  SimSide sim;
  GuiSide gui;
  plugin::gui::DeviceDelegate delegate;

  /// The calls of the given operations that reached the editor since the last forget(), each as
  /// "operation(arg,arg)".
  std::vector<std::string> editorCalls(const std::set<std::string>& operations) const;
  void forget() { gui.calls.clear(); }
  /// A refresh whose bundle holds one value for each named configuration variable.
  void refreshConfig(const std::map<std::string, Variant>& values);
};

/// Types the text into the widget key by key, characters outside ASCII included.
void typeText(QWidget* widget, const QString& text);

using devicedialogtest::logLines;

/// Saves the widget's picture as <artefacts>/<name>.png.
bool screenshot(QWidget& widget, const std::string& name);

using devicedialogtest::valueText;

} // namespace dxdialogtest

#endif
