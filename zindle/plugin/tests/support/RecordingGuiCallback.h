/*
 * Extends the recording data callback with what the editor asks of its host, in one template for
 * units and devices and one fuller class for devices. Calls are recorded first and then answered
 * from public fields, so a test chooses the answers beforehand. In the device class yes-or-no
 * answers pass through flag() and the input and output lists through listed(), while the remaining
 * methods record for themselves.
 */
#ifndef PLUGIN_TESTS_RECORDINGGUICALLBACK_H
#define PLUGIN_TESTS_RECORDINGGUICALLBACK_H

#include <QAction>
#include <QIcon>
#include <QString>
#include <QTranslator>

#include "RecordingCallback.h"
#include "plugin/gui/DeviceCallback.h"
#include "plugin/gui/UnitCallback.h"

namespace plugin_test {

/// The editor's side of a fake host: records every call like the run-time fakes; trans answers
/// from `translator` (context "plugin_test") when one is set.
template <class Base> class RecordingGuiCallback : public RecordingDataCallback<Base> {
public:
  typedef tyk::core::variant::Variant Variant;

  // The source is recorded before it is translated. With no translator, or with one that has no
  // entry for it, the result is empty and the source itself comes back, so "Motor" stays "Motor".
  QString trans(const QString& source) const override {
    record("trans", {source.toStdString()}, Variant());
    const QString translated =
        translator ? translator->translate("plugin_test", source.toUtf8().constData()) : QString();
    return translated.isEmpty() ? source : translated;
  }
  // A null context is recorded as "<null>" and an empty one as an empty text; a QString can be
  // either, and converting it alone would lose the difference.
  QAction* helpAction(const QString& context) const override {
    record("helpAction", {context.isNull() ? "<null>" : context.toStdString()}, Variant());
    return help;
  }
  QIcon icon() const override {
    record("icon", {}, Variant());
    return QIcon();
  }
  QString currentLanguage() const override {
    record("currentLanguage", {}, Variant());
    return language;
  }
  QString basePath() const override {
    record("basePath", {}, Variant());
    return "/types/test";
  }

  // Neither this translator nor the action below is owned; both must outlive the calls that use
  // them.
  QTranslator* translator = nullptr;
  QAction* help = nullptr;
  QString language = "en";

protected:
  using RecordingDataCallback<Base>::record;
};

// Adds nothing, as the template already covers what a unit's editor calls; it just gives that
// instance a name.
class RecordingGuiUnitCallback : public RecordingGuiCallback<plugin::gui::UnitCallback> {};

/// Answers every query with the configured value and records the arguments as texts.
class RecordingGuiDeviceCallback : public RecordingGuiCallback<plugin::gui::DeviceCallback> {
public:
  // Both values are recorded as texts among the arguments, so the recorded value is empty and
  // their change stamps are not kept.
  Variant simulationDirectExec(const Variant& command, const Variant& argument) override {
    record("simulationDirectExec", {command.toString(), argument.toString()}, Variant());
    return reply;
  }
  bool isConnected() const override { return flag("isConnected", {}); }
  bool isExecutionRunning() const override { return flag("isExecutionRunning", {}); }
  // The six arguments are recorded in parameter order, the flags as "true" or "false". The result
  // is `answer`, and no variant is added to the lists.
  bool addActorVariant(const char* name, const char* unitTypeId, bool first, bool second,
                       const QString& displayName, const QString& other) override {
    return flag("addActorVariant",
                {text(name), text(unitTypeId), first ? "true" : "false", second ? "true" : "false",
                 displayName.toStdString(), other.toStdString()});
  }
  void removeActorVariant(const char* name) override {
    record("removeActorVariant", {text(name)}, Variant());
  }
  void setActorVariantDisplayName(const char* name, const QString& displayName, bool undoable) override {
    record("setActorVariantDisplayName", {text(name), displayName.toStdString(), undoable ? "true" : "false"},
           Variant());
  }
  bool hasActorVariant(const char* name) const override { return flag("hasActorVariant", {text(name)}); }
  void getActorVariants(char*** names, char*** typeIds, int* count) const override {
    record("getActorVariants", {}, Variant());
    // If any pointer is null, all three targets stay untouched, but the call has been recorded.
    // Otherwise names and type ids share one array, so the single variant is "first" with the type
    // id "first".
    if (names && typeIds && count) {
      *names = const_cast<char**>(nameArray);
      *typeIds = const_cast<char**>(nameArray);
      *count = 1;
    }
  }
  int getActorVariantGlobalUseCount(const char* name) const override {
    record("getActorVariantGlobalUseCount", {text(name)}, Variant());
    return useCount;
  }
  bool addInput(const char* name, const char* typeId) override {
    return flag("addInput", {text(name), text(typeId)});
  }
  void removeInput(const char* name) override { record("removeInput", {text(name)}, Variant()); }
  void renameInput(const char* oldName, const char* newName) override {
    record("renameInput", {text(oldName), text(newName)}, Variant());
  }
  bool hasInput(const char* name) const override { return flag("hasInput", {text(name)}); }
  void getInputs(char*** names, int* count) const override { listed("getInputs", names, count); }
  bool addOutput(const char* name, const char* typeId) override {
    return flag("addOutput", {text(name), text(typeId)});
  }
  void removeOutput(const char* name) override { record("removeOutput", {text(name)}, Variant()); }
  void renameOutput(const char* oldName, const char* newName) override {
    record("renameOutput", {text(oldName), text(newName)}, Variant());
  }
  bool hasOutput(const char* name) const override { return flag("hasOutput", {text(name)}); }
  void getOutputs(char*** names, int* count) const override { listed("getOutputs", names, count); }

  // One switch for every method that goes through flag(): set to false, it refuses additions and
  // also denies that names exist or that the device is connected.
  bool answer = true;
  int useCount = 7;
  // The entry points to a string literal behind a cast, so it may be read but not written. The
  // getters are const and see this array as const, hence the casts where it is handed out.
  char* nameArray[1] = {const_cast<char*>("first")};

private:
  bool flag(const char* operation, std::vector<std::string> arguments) const {
    record(operation, std::move(arguments), Variant());
    return answer;
  }
  // Inputs and outputs both come from nameArray, so each list holds just "first", whatever was
  // added, renamed or removed before. With a null pointer the call is recorded and nothing is
  // written.
  void listed(const char* operation, char*** names, int* count) const {
    record(operation, {}, Variant());
    if (names && count) {
      *names = const_cast<char**>(nameArray);
      *count = 1;
    }
  }
};

} // namespace plugin_test

#endif
