/*
 * Stands in for the editor around a device dialog. Two callback objects, one for the run-time side
 * and one for the editor's side, share the public members of the host by reference, and the
 * delegate given to the dialog is built on both. A test fills the maps, drives the dialog through
 * the delegate and then reads the records. The free functions read log documents, open GUI
 * libraries, save pictures and turn values into text for comparisons.
 */
#include "DeviceDialogHost.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>
#include <QString>
#include <QTextBlock>
#include <QTextDocument>

#include "plugin/gui/Interface.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/SimulationDirectExecRole.h"

namespace devicetest {

class DeviceDialogHost::SimSide : public plugin_test::FakeDeviceCallback {
public:
  explicit SimSide(DeviceDialogHost& host) : _host(host) {}
  Variant readConfigVariable(const char* name) const override { return find(_host.config, name); }
  Variant readStateVariable(const char* name) const override { return find(_host.states, name); }
  void writeConfigVariable(const char* name, const Variant& value) override { _host.config[name] = value; }
  void writeStateVariable(const char* name, const Variant& value) override { _host.states[name] = value; }
  // Counts the request and reports success, but leaves `states` alone: a test that wants a
  // connected device has to set the state itself.
  bool connect() override {
    ++_host.connects;
    return true;
  }
  bool disconnect() override {
    ++_host.disconnects;
    return true;
  }

private:
  // A missing name gives an empty Variant and adds no entry to the map.
  static Variant find(const std::map<std::string, Variant>& values, const char* name) {
    const auto found = values.find(name);
    return found == values.end() ? Variant() : found->second;
  }
  DeviceDialogHost& _host;
};

class DeviceDialogHost::GuiSide : public plugin_test::RecordingGuiDeviceCallback {
public:
  explicit GuiSide(DeviceDialogHost& host) : _host(host) {}
  // Records the write without storing it, so `config` keeps its old value. A bool true written to
  // "bit0" is recorded as "bit0=true".
  void writeConfigVariable(const char* name, const Variant& value) override {
    _host.writes.push_back(std::string(name) + "=" + variantString(value));
  }
  QAction* helpAction(const QString& context) const override {
    // Possible in a const method because the constness of this object does not extend to the host
    // it refers to.
    _host.helpContexts.push_back(context.toStdString());
    return _host.helpAction;
  }
  Variant simulationDirectExec(const Variant& role, const Variant& argument) override {
    bool isRole = false;
    const SimulationDirectExecRole number = role.get<SimulationDirectExecRole>(&isRole);
    // Recorded before the handler runs, so a handler that looks at `requests` finds its own call
    // as the last entry.
    _host.requests.push_back(isRole ? std::to_string(static_cast<int>(number)) : std::string("no role"));
    return _host.directExec ? _host.directExec(role, argument) : Variant();
  }

private:
  DeviceDialogHost& _host;
};

// Members are initialized in the order of their declaration, so both sides exist before the
// delegate receives them.
DeviceDialogHost::DeviceDialogHost()
    : _sim(new SimSide(*this)), _gui(new GuiSide(*this)), _delegate(_sim, _gui) {}

DeviceDialogHost::~DeviceDialogHost() {
  // The delegate is a member and outlives this destructor body, so it has to let go of both
  // callbacks before they are deleted. This also drops a run time set by attachRunTime, which is
  // not deleted here.
  _delegate.setSimCallback(nullptr);
  _delegate.setGuiCallback(nullptr);
  delete _gui;
  delete _sim;
}

// The run-time object itself is kept and freed by the destructor.
void DeviceDialogHost::detach() { _delegate.setSimCallback(nullptr); }

// The caller keeps ownership: `runTime` has to live until it is unhooked by detach or by the
// destructor.
void DeviceDialogHost::attachRunTime(plugin::simulation::DeviceCallback* runTime) { _delegate.setSimCallback(runTime); }

// Leaves the `states` map as it is, so values given here are not what a later read of `states`
// returns.
void DeviceDialogHost::refreshStates(const std::map<std::string, Variant>& values) {
  for (const auto& entry : values) {
    const auto buffer = plugin::gui::VariableHistoryBuffer::create(1);
    if (!entry.second.isEmpty()) {
      buffer->insert(entry.second);
    }
    _delegate.bundle().addStateVariableHistory(entry.first.c_str(), buffer);
  }
  // Flushed once after the loop, so that all histories travel in the same bundle.
  _delegate.flush();
}

QStringList documentLines(QObject* object) {
  // Delivers the events queued for this object now, without an event loop; text appended from a
  // queued call would otherwise still be missing.
  QCoreApplication::sendPostedEvents(object);
  QStringList lines;
  auto* const document = qobject_cast<QTextDocument*>(object);
  if (!document) {
    return lines;
  }
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    lines << block.text();
  }
  // An empty document still has one empty block, so it gives an empty list. Only the first line is
  // dropped: blocks "", "a", "" give "a", "".
  if (!lines.isEmpty() && lines.front().isEmpty()) {
    lines.removeFirst();
  }
  return lines;
}

plugin::gui::Interface* loadGuiLibrary(const std::string& path) {
  void* const handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_TRUE(handle) << dlerror();
  // EXPECT_TRUE records the failure but goes on, hence the separate return.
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
  EXPECT_EQ(first, second) << path;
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

bool screenshot(QWidget& widget, const char* folder, const std::string& name) {
  QDir().mkpath(QString::fromUtf8(folder));
  // grab renders the widget even when it is not shown. A folder that could not be made shows up as
  // false from save.
  return widget.grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QString::fromStdString(name) + ".png");
}

std::string variantString(const Variant& value) {
  bool isText = false;
  const QString text = value.get<QString>(&isText);
  if (isText) {
    return text.toStdString();
  }
  // Tested before the general conversion so that booleans read "true" or "false".
  if (value.type() == typeid(bool)) {
    return value.toBool() ? "true" : "false";
  }
  return value.toString();
}

} // namespace devicetest
