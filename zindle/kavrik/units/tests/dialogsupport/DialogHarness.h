#ifndef KAVRIK_UNITS_TESTS_DIALOGHARNESS_H
#define KAVRIK_UNITS_TESTS_DIALOGHARNESS_H

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FakeUnitCallback.h"
#include "RecordingGuiCallback.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitInterface.h"

class QWidget;

namespace blocktest {

/// The run-time side of a block dialog's host: inputs, outputs and state variables answered by
/// name (empty when unset), the input property "connected-edges" from `connections` (0 when
/// unset), other input properties from `inputProperties`, and every input, input property or state
/// variable written kept as its new value. All calls are recorded.
class DialogHost : public plugin_test::FakeUnitCallback {
public:
  typedef tyk::core::variant::Variant Variant;

  Variant readInput(const char* name) const override;
  Variant readOutput(const char* name) const override;
  Variant readStateVariable(const char* name) const override;
  void writeInput(const char* name, const Variant& value) override;
  void writeStateVariable(const char* name, const Variant& value) override;
  Variant getInputProperty(const char* name, const char* property) const override;
  bool setInputProperty(const char* name, const char* property, const Variant& value) override;

  std::map<std::string, Variant> inputs;
  /// Other input properties ("visible", "type") by input and property name; a set one is kept.
  std::map<std::string, std::map<std::string, Variant>> inputProperties;
  std::map<std::string, Variant> outputs;
  std::map<std::string, Variant> states;
  std::map<std::string, int> connections;
};

/// One block dialog on a fake editor: make the dialog on `delegate`, hand it refreshes with
/// `update` and read what it wrote with `writtenInputs`.
///
///   DialogHarness harness;
///   harness.host().inputs["colorspace"] = Variant(2);
///   Conversion dialog(harness.delegate());
///   harness.update(dialog, {{"colorspace", Variant(4)}}, {}, {});
///   EXPECT_TRUE(harness.writtenInputs().empty());
class DialogHarness {
public:
  typedef tyk::core::variant::Variant Variant;
  typedef std::map<std::string, Variant> Values;

  DialogHarness();

  DialogHost& host() { return _host; }
  plugin_test::RecordingGuiUnitCallback& gui() { return _gui; }
  plugin::gui::UnitDelegate& delegate() { return _delegate; }

  /// The inputs written since the last forget(), in order, as the run-time side received them.
  std::vector<std::pair<std::string, Variant>> writtenInputs() const;
  std::vector<std::string> writtenInputNames() const;
  void forget();

  /// One refresh whose bundle holds a history with the one given value for each name; a name
  /// mapped to an empty Variant gets a present but empty history.
  void update(plugin::gui::UnitInterface& dialog, const Values& inputs, const Values& outputs,
              const Values& states);

  /// Saves the widget's picture as <artefacts>/<name>.png (folder made when missing).
  static bool screenshot(QWidget& widget, const std::string& artefacts, const std::string& name);

private:
  DialogHost _host;
  plugin_test::RecordingGuiUnitCallback _gui;
  plugin::gui::UnitDelegate _delegate;
};

} // namespace blocktest

#endif
