/*
 * Stands in for the run-time and editor sides of a block dialog, so that a test can feed the
 * dialog values and see what it writes back. Reads are answered from maps that the test fills, and
 * writes go into the same maps, so a later read returns the written value. Refreshes take a
 * separate path: they reach the dialog as a bundle of histories and leave those maps untouched.
 * Calls pile up in order until they are forgotten, and the list of written inputs is filtered from
 * them.
 */
#include "DialogHarness.h"

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"

namespace blocktest {

namespace {

typedef tyk::core::variant::Variant Variant;

// An unknown name and a name stored with an empty value give the same result. The null check comes
// first because the map's key is a std::string, which can't be built from null.
Variant lookup(const std::map<std::string, Variant>& values, const char* name) {
  if (!name) {
    return Variant();
  }
  const auto it = values.find(name);
  return it == values.end() ? Variant() : it->second;
}

boost::shared_ptr<plugin::gui::VariableHistoryBuffer> history(const Variant& value) {
  const auto buffer = plugin::gui::VariableHistoryBuffer::create(1);
  if (!value.isEmpty()) {
    buffer->insert(value);
  }
  return buffer;
}

} // namespace

Variant DialogHost::readInput(const char* name) const {
  record("readInput", {plugin_test::text(name)}, Variant());
  return lookup(inputs, name);
}

Variant DialogHost::readOutput(const char* name) const {
  record("readOutput", {plugin_test::text(name)}, Variant());
  return lookup(outputs, name);
}

Variant DialogHost::readStateVariable(const char* name) const {
  record("readStateVariable", {plugin_test::text(name)}, Variant());
  return lookup(states, name);
}

// The base class gets the call even when the name is null; only the stored value needs a name.
void DialogHost::writeInput(const char* name, const Variant& value) {
  FakeUnitCallback::writeInput(name, value);
  if (name) {
    inputs[name] = value;
  }
}

void DialogHost::writeStateVariable(const char* name, const Variant& value) {
  FakeUnitCallback::writeStateVariable(name, value);
  if (name) {
    states[name] = value;
  }
}

Variant DialogHost::getInputProperty(const char* name, const char* property) const {
  record("getInputProperty", {plugin_test::text(name), plugin_test::text(property)}, Variant());
  if (!name || !property) {
    return Variant();
  }
  if (std::string(property) != "connected-edges") {
    const auto input = inputProperties.find(name);
    if (input == inputProperties.end()) {
      return Variant();
    }
    const auto value = input->second.find(property);
    return value == input->second.end() ? Variant() : value->second;
  }
  // An input without an entry gives the number 0, not an empty Variant; with connections["a"] = 2,
  // "a" gives 2.
  const auto it = connections.find(name);
  return Variant(it == connections.end() ? 0 : it->second);
}

// A call refused for a null name or property is still recorded.
bool DialogHost::setInputProperty(const char* name, const char* property, const Variant& value) {
  record("setInputProperty", {plugin_test::text(name), plugin_test::text(property)}, value);
  if (!name || !property) {
    return false;
  }
  inputProperties[name][property] = value;
  return true;
}

// The delegate keeps to this object's own host and GUI, which are declared before it and so are
// built first and destroyed last.
DialogHarness::DialogHarness() : _delegate(&_host, &_gui) {}

std::vector<std::pair<std::string, Variant>> DialogHarness::writtenInputs() const {
  std::vector<std::pair<std::string, Variant>> written;
  for (const plugin_test::Call& call : _host.calls) {
    if (call.operation == "writeInput" && !call.arguments.empty()) {
      // Repeated writes stay separate: writing 1 and then 2 to one input gives two pairs.
      written.emplace_back(call.arguments.front(), call.value);
    }
  }
  return written;
}

std::vector<std::string> DialogHarness::writtenInputNames() const {
  std::vector<std::string> names;
  for (const auto& write : writtenInputs()) {
    names.push_back(write.first);
  }
  return names;
}

// Drops only the recorded calls; values already written still answer reads.
void DialogHarness::forget() {
  _host.calls.clear();
  _gui.calls.clear();
}

void DialogHarness::update(plugin::gui::UnitInterface& dialog, const Values& inputs, const Values& outputs,
                           const Values& states) {
  plugin::gui::UnitHistoryBundle bundle;
  for (const auto& value : inputs) {
    bundle.addInputHistory(value.first.c_str(), history(value.second));
  }
  for (const auto& value : outputs) {
    bundle.addOutputHistory(value.first.c_str(), history(value.second));
  }
  for (const auto& value : states) {
    bundle.addStateVariableHistory(value.first.c_str(), history(value.second));
  }
  dialog.update(bundle);
}

bool DialogHarness::screenshot(QWidget& widget, const std::string& artefacts, const std::string& name) {
  const QString folder = QString::fromStdString(artefacts);
  QDir().mkpath(folder);
  // A folder that couldn't be made shows up here, as a failed save.
  return widget.grab().save(folder + "/" + QString::fromStdString(name) + ".png");
}

} // namespace blocktest
