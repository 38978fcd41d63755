// A GUI test library: the device "TYK GmbH Gripper" with a dialog and a toolbar, and the unit
// "TYK GmbH Scope" with a dialog (the shared port dialog over the inputs "1" to "4") and a
// schematic showing the newest value of input "1".
#include "plugin/gui/DeviceDialog.h"
#include "plugin/gui/DeviceToolbar.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitSchematic.h"
#include "plugin/gui/VariableInputDialog.h"
#include "plugin/gui/widgets/ValueEdit.h"
#include "plugin/plugin/Creation.h"
#include "plugin/plugin/Entry.h"

#include <QVBoxLayout>

using namespace plugin::gui;
using plugin::plugin::createServed;
using plugin::plugin::KIND_DIALOG;
using plugin::plugin::KIND_SCHEMATIC;
using plugin::plugin::KIND_TOOLBAR;

namespace {

// Shows the newest value of one input in a field that cannot be edited. The field starts with an
// empty value and keeps what it last showed until a bundle brings a newer one.
class ScopeSchematic : public UnitSchematic {
public:
  explicit ScopeSchematic(UnitDelegate& delegate)
      : UnitSchematic(delegate), _value(new widgets::ValueEdit(Variant(), "float", false, false, this)) {
    (new QVBoxLayout(this))->addWidget(_value);
    // Registering happens in the constructor, so a probe, which constructs nothing, leaves the
    // delegate untouched.
    delegate.registerInput("1", 1);
  }

  // Overriding one update() would hide the base's other overloads; the using-declaration below
  // keeps them callable.
  void update(const UnitHistoryBundle& bundle) override {
    // The history may be missing or empty, and last() is only asked for once both are ruled out.
    if (const VariableHistoryBuffer* history = bundle.getInputHistory("1")) {
      if (!history->empty()) {
        _value->update(history->last(), "float", false);
      }
    }
  }
  using UnitSchematic::update;

private:
  // Created with this widget as its Qt parent, which deletes it.
  widgets::ValueEdit* _value;
};

class PluginGuiInterface : public Interface {
public:
  PluginGuiInterface() : Interface(plugin::plugin::systemPluginInfo("GUI Contract Test")) {}

  UnitWidget* loadUnitWidget(const char* typeId, const char* kind, UnitDelegate& delegate,
                             bool probeOnly) const override {
    // Null means "not this kind", so the next kind is tried: "schematic" falls through here and is
    // served below. A probe for "dialog" gets the non-null marker and returns at once without
    // running the lambda.
    if (UnitWidget* widget = createServed<UnitWidget>(typeId, "Scope", kind, KIND_DIALOG, probeOnly, [&] {
          return new VariableInputDialog(delegate, {"1", "2", "3", "4"}, 1);
        })) {
      return widget;
    }
    return createServed<UnitWidget>(typeId, "Scope", kind, KIND_SCHEMATIC, probeOnly,
                                    [&] { return new ScopeSchematic(delegate); });
  }

  // Same chain for the device: dialog first, then toolbar, and null if neither fits.
  DeviceWidget* loadDeviceWidget(const char* typeId, const char* kind, DeviceDelegate& delegate,
                                 bool probeOnly) const override {
    if (DeviceWidget* widget = createServed<DeviceWidget>(typeId, "Gripper", kind, KIND_DIALOG, probeOnly,
                                                          [&] { return new DeviceDialog(delegate); })) {
      return widget;
    }
    return createServed<DeviceWidget>(typeId, "Gripper", kind, KIND_TOOLBAR, probeOnly,
                                      [&] { return new DeviceToolbar(delegate); });
  }
};

} // namespace

PLUGIN_DEFINE_ENTRY(pluginGuiInterface, Interface, PluginGuiInterface)
