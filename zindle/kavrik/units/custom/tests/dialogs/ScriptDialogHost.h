#ifndef KAVRIK_UNITS_CUSTOM_TESTS_SCRIPTDIALOGHOST_H
#define KAVRIK_UNITS_CUSTOM_TESTS_SCRIPTDIALOGHOST_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QWidget>

#include "DialogHarness.h"
#include "plugin/gui/UnitInterface.h"

namespace scripttest {

typedef tyk::core::variant::Variant Variant;

/// The fake editor of a script block dialog: the dialog host of the block dialog tests, and the
/// ports' properties kept by (port, property) as the editor's model keeps them.
class ScriptDialogHost : public blocktest::DialogHost {
public:
  Variant getInputProperty(const char* name, const char* property) const override;
  bool setInputProperty(const char* name, const char* property, const Variant& value) override;
  Variant getOutputProperty(const char* name, const char* property) const override;
  bool setOutputProperty(const char* name, const char* property, const Variant& value) override;
  void writeStateVariable(const char* name, const Variant& value) override;

  /// Shows ports 1 … count of the inputs or outputs, hides the others.
  void showPorts(bool inputs, int count);
  /// The "visible" flags of in1 … in20 or out1 … out20 as a text of 0 and 1.
  std::string visibility(bool inputs) const;

  std::map<std::pair<std::string, std::string>, Variant> inputProperties;
  std::map<std::pair<std::string, std::string>, Variant> outputProperties;
};

/// One dialog's fake editor.
class ScriptDialogHarness {
public:
  ScriptDialogHarness();

  ScriptDialogHost& host() { return _host; }
  plugin::gui::UnitDelegate& delegate() { return _delegate; }

  /// The inputs, state variables and port properties written since the last forget(), in order,
  /// as "kind name=value" texts.
  std::vector<std::string> writes() const;
  void forget();

  /// One refresh with the given histories (each name with its values, oldest first).
  void update(plugin::gui::UnitInterface& dialog, const std::map<std::string, std::vector<Variant>>& inputs,
              const std::map<std::string, std::vector<Variant>>& states);

private:
  ScriptDialogHost _host;
  plugin_test::RecordingGuiUnitCallback _gui;
  plugin::gui::UnitDelegate _delegate;
};

/// Shows the widget offscreen and keeps its picture in the test artefacts.
void show(QWidget& widget, const char* name);

} // namespace scripttest

#endif
