/*
 * Plays a device editor in memory, so that dialogs can run without a real one. A dialog reaches it
 * through the delegate, which is given two callbacks: SimSide answers configuration reads and
 * GuiSide carries out edits. Both work on the one DeviceModel that DialogHost owns, so a value
 * written on one side is read back on the other. Calls are recorded beside the model, which lets a
 * test compare the order of requests as well as the final state. The connection and run flags are
 * only read here; a test sets them itself.
 */
#include "DialogHost.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include "plugin/gui/VariableHistoryBuffer.h"
#include "plugin/simulation/SimulationDirectExecRole.h"
#include "tyk/core/StringList.h"

namespace dxdialogtest {

Variant SimSide::readConfigVariable(const char* name) const {
  record("readConfigVariable", {plugin_test::text(name)}, Variant());
  // Uses find because operator[] would insert a missing name into the shared model; an unknown
  // name yields an empty Variant.
  const auto found = _model.config.find(name);
  return found == _model.config.end() ? Variant() : found->second;
}

void GuiSide::writeConfigVariable(const char* name, const Variant& value) {
  record("writeConfigVariable", {plugin_test::text(name), valueText(value)}, value);
  _model.config[name] = value;
}

Variant GuiSide::simulationDirectExec(const Variant& command, const Variant& argument) {
  record("simulationDirectExec", {std::to_string(static_cast<int>(command.get<SimulationDirectExecRole>())),
                                  valueText(argument)},
         Variant());
  // Compares the exact stored type, since the recorded number alone would look the same for a
  // plain integer and for the role.
  _model.directExecRoleKinds.push_back(command.type() == typeid(SimulationDirectExecRole) ? "role" : "other");
  return Variant();
}

bool GuiSide::isConnected() const { return _model.connected; }

bool GuiSide::isExecutionRunning() const { return _model.running; }

// Records the attempt before deciding, so a refused variant still appears among the calls. The two
// flags and both display texts are recorded but not kept in the model.
bool GuiSide::addActorVariant(const char* name, const char* unitTypeId, bool first, bool second,
                              const QString& actorName, const QString& displayName) {
  record("addActorVariant", {plugin_test::text(name), plugin_test::text(unitTypeId), first ? "true" : "false",
                             second ? "true" : "false", actorName.toStdString(), displayName.toStdString()},
         Variant());
  if (_model.running || _model.refused.count(name) || hasActorVariant(name)) {
    return false;
  }
  _model.variants.emplace_back(name, unitTypeId);
  return true;
}

void GuiSide::removeActorVariant(const char* name) {
  record("removeActorVariant", {plugin_test::text(name)}, Variant());
  auto& variants = _model.variants;
  variants.erase(std::remove_if(variants.begin(), variants.end(),
                                [name](const std::pair<std::string, std::string>& v) { return v.first == name; }),
                 variants.end());
}

bool GuiSide::hasActorVariant(const char* name) const {
  return std::any_of(_model.variants.begin(), _model.variants.end(),
                     [name](const std::pair<std::string, std::string>& v) { return v.first == name; });
}

// Hands out pointers into member buffers, so the caller frees nothing and the arrays hold only
// until the next call on this object.
void GuiSide::getActorVariants(char*** names, char*** typeIds, int* count) const {
  _names.clear();
  _types.clear();
  for (const auto& variant : _model.variants) {
    _names.push_back(variant.first);
    _types.push_back(variant.second);
  }
  // Pointers are taken in a second pass, once all strings are in place: a growing vector moves its
  // strings, which would leave earlier pointers dangling.
  _namePointers.clear();
  _typePointers.clear();
  for (std::size_t i = 0; i < _names.size(); ++i) {
    _namePointers.push_back(&_names[i][0]);
    _typePointers.push_back(&_types[i][0]);
  }
  *names = _namePointers.data();
  *typeIds = _typePointers.data();
  *count = static_cast<int>(_names.size());
}

bool GuiSide::addInput(const char* name, const char* typeId) {
  record("addInput", {plugin_test::text(name), plugin_test::text(typeId)}, Variant());
  // The set refuses a duplicate, so a second add of the same name returns false. Unlike variants,
  // inputs and outputs ignore the run flag and the refused names.
  return _model.inputs.insert(name).second;
}

void GuiSide::removeInput(const char* name) {
  record("removeInput", {plugin_test::text(name)}, Variant());
  _model.inputs.erase(name);
}

bool GuiSide::addOutput(const char* name, const char* typeId) {
  record("addOutput", {plugin_test::text(name), plugin_test::text(typeId)}, Variant());
  return _model.outputs.insert(name).second;
}

void GuiSide::removeOutput(const char* name) {
  record("removeOutput", {plugin_test::text(name)}, Variant());
  _model.outputs.erase(name);
}

// Relies on the declaration order in the class: the model must exist before the two sides that
// refer to it, and both sides before the delegate.
DialogHost::DialogHost() : sim(model), gui(model), delegate(&sim, &gui) {}

DialogHost::~DialogHost() = default;

// Keeps the order of the calls and skips operations not asked for. A call without arguments reads
// "endTransaction()", one with two "addInput(flow,floatvector)".
std::vector<std::string> DialogHost::editorCalls(const std::set<std::string>& operations) const {
  std::vector<std::string> texts;
  for (const plugin_test::Call& call : gui.calls) {
    if (!operations.count(call.operation)) {
      continue;
    }
    std::string text = call.operation + "(";
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
      text += (i ? "," : "") + call.arguments[i];
    }
    texts.push_back(text + ")");
  }
  return texts;
}

void DialogHost::refreshConfig(const std::map<std::string, Variant>& values) {
  for (const auto& entry : values) {
    const auto buffer = plugin::gui::VariableHistoryBuffer::create(1);
    buffer->insert(entry.second);
    delegate.bundle().addConfigVariableHistory(entry.first.c_str(), buffer);
  }
  // Flushes once after the loop, so that all the values go out together in one bundle.
  delegate.flush();
}

void typeText(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClicks(widget, QString(c));
    } else {
      // keyClicks works out a key code from an ASCII character; anything beyond is sent with an
      // unknown key and its text, which is what a line edit inserts.
      QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
}

bool screenshot(QWidget& widget, const std::string& name) {
  const QString folder = QStringLiteral(DX_DIALOG_ARTEFACTS);
  QDir().mkpath(folder);
  // A folder that could not be made shows up here too, as a failed save and a false result.
  return widget.grab().save(folder + "/" + QString::fromStdString(name) + ".png");
}

} // namespace dxdialogtest
