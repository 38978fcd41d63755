/*
 * Stands in for the editor behind a script dialog. The host keeps port properties and state
 * variables in maps, so a dialog reads back what it or the test has set, and records the calls it
 * gets. The harness joins this host to a delegate for the dialog, turns the recorded writes into
 * short texts to compare, and passes new values to the dialog as histories. What a test puts
 * straight into the maps isn't recorded and so doesn't count as a write.
 */
#include "ScriptDialogHost.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"

namespace scripttest {

namespace {

std::pair<std::string, std::string> key(const char* name, const char* property) {
  return {plugin_test::text(name), plugin_test::text(property)};
}

Variant lookup(const std::map<std::pair<std::string, std::string>, Variant>& properties, const char* name,
               const char* property) {
  const auto found = properties.find(key(name, property));
  return found == properties.end() ? Variant() : found->second;
}

// One place more than there are values, so the whole list fits and the capacity isn't zero even
// for an empty one. Values go in from first to last.
boost::shared_ptr<plugin::gui::VariableHistoryBuffer> history(const std::vector<Variant>& values) {
  auto buffer = plugin::gui::VariableHistoryBuffer::create(values.size() + 1);
  for (const Variant& value : values) {
    buffer->insert(value);
  }
  return buffer;
}

} // namespace

Variant ScriptDialogHost::getInputProperty(const char* name, const char* property) const {
  // Called for its effect only: the result is dropped, and the answer comes from this class's own
  // map.
  DialogHost::getInputProperty(name, property);
  return lookup(inputProperties, name, property);
}

bool ScriptDialogHost::setInputProperty(const char* name, const char* property, const Variant& value) {
  // Recorded first and then stored, so the change shows up in writes() and in later reads alike.
  // Setting a property succeeds for any name, known or not.
  record("setInputProperty", {plugin_test::text(name), plugin_test::text(property)}, value);
  inputProperties[key(name, property)] = value;
  return true;
}

Variant ScriptDialogHost::getOutputProperty(const char* name, const char* property) const {
  record("getOutputProperty", {plugin_test::text(name), plugin_test::text(property)}, Variant());
  return lookup(outputProperties, name, property);
}

bool ScriptDialogHost::setOutputProperty(const char* name, const char* property, const Variant& value) {
  record("setOutputProperty", {plugin_test::text(name), plugin_test::text(property)}, value);
  outputProperties[key(name, property)] = value;
  return true;
}

void ScriptDialogHost::writeStateVariable(const char* name, const Variant& value) {
  DialogHost::writeStateVariable(name, value);
  // Keeps the value as well, so that `states` holds what the dialog last wrote.
  states[plugin_test::text(name)] = value;
}

void ScriptDialogHost::showPorts(bool inputs, int count) {
  // All 20 ports are set, not just the first `count`, so a smaller count also hides ports shown
  // before. A count of 3 makes in1 to in3 visible and in4 to in20 hidden.
  for (int n = 1; n <= 20; ++n) {
    (inputs ? inputProperties : outputProperties)[{(inputs ? "in" : "out") + std::to_string(n), "visible"}] =
        Variant(n <= count);
  }
}

std::string ScriptDialogHost::visibility(bool inputs) const {
  std::string flags;
  for (int n = 1; n <= 20; ++n) {
    const std::string name = (inputs ? "in" : "out") + std::to_string(n);
    flags +=
        lookup(inputs ? inputProperties : outputProperties, name.c_str(), "visible").toBool() ? '1' : '0';
  }
  return flags;
}

// The delegate gets pointers to this harness's own host and gui, so the harness must outlive any
// dialog built on it. The tests declare it before the dialog for this reason.
ScriptDialogHarness::ScriptDialogHarness() : _delegate(&_host, &_gui) {}

std::vector<std::string> ScriptDialogHarness::writes() const {
  std::vector<std::string> result;
  for (const plugin_test::Call& call : _host.calls) {
    // Reads are recorded too but left out here. A written value reads "writeInput usejit=true",
    // and a port property has its name added, as in "setInputProperty in1.visible=true".
    if (call.operation == "writeInput" || call.operation == "writeStateVariable") {
      result.push_back(call.operation + " " + call.arguments.front() + "=" + call.value.toString());
    } else if (call.operation == "setInputProperty" || call.operation == "setOutputProperty") {
      result.push_back(call.operation + " " + call.arguments.front() + "." + call.arguments.back() + "=" +
                       call.value.toString());
    }
  }
  return result;
}

// Only the recorded calls go; inputs, states and port properties keep their values.
void ScriptDialogHarness::forget() {
  _host.calls.clear();
  _gui.calls.clear();
}

void ScriptDialogHarness::update(plugin::gui::UnitInterface& dialog,
                                 const std::map<std::string, std::vector<Variant>>& inputs,
                                 const std::map<std::string, std::vector<Variant>>& states) {
  // A name in neither map gets no history at all, which is how a test tells the dialog that
  // nothing new has arrived for it.
  plugin::gui::UnitHistoryBundle bundle;
  for (const auto& value : inputs) {
    bundle.addInputHistory(value.first.c_str(), history(value.second));
  }
  for (const auto& value : states) {
    bundle.addStateVariableHistory(value.first.c_str(), history(value.second));
  }
  dialog.update(bundle);
}

void show(QWidget& widget, const char* name) {
  widget.resize(520, 420);
  widget.show();
  // The screenshot needs a window that is really on display, so this waits up to five seconds for
  // it. A failed ASSERT leaves only this function, and the calling test goes on.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
  EXPECT_TRUE(blocktest::DialogHarness::screenshot(widget, BLOCK_DIALOG_ARTEFACTS, name));
}

} // namespace scripttest
