// The GUI side of the editing model's test unit types: "TYK GmbH Test GuiBlock" has a dialog and a
// symbol widget, "TYK GmbH Test SchematicOnly" a symbol widget alone, and the dialog of
// "TYK GmbH Test ThrowingGui" fails with an exception when it is made. The library counts in
// application properties what the host does with it: "unitTestGuiInits", "unitTestGuiDeinits",
// "unitTestGuiWidgetsMade", and at each de-initialisation the widgets still alive
// ("unitTestGuiLiveAtDeinit"). A widget's object name is its kind; it counts its retranslations in
// "translations" and keeps the last execution mode it was told in "executionMode".
#include <stdexcept>

#include <QApplication>
#include <QVariant>

#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitWidget.h"
#include "plugin/plugin/Creation.h"
#include "plugin/plugin/Entry.h"

using namespace plugin::gui;

namespace {

int liveWidgets = 0;

void count(const char* property) { qApp->setProperty(property, qApp->property(property).toInt() + 1); }

class TestWidget : public UnitWidget {
public:
  TestWidget(UnitDelegate& delegate, const char* kind) : UnitWidget(delegate) {
    ++liveWidgets;
    count("unitTestGuiWidgetsMade");
    setObjectName(QString::fromLatin1(kind));
  }
  ~TestWidget() override { --liveWidgets; }
  void translate() override { setProperty("translations", property("translations").toInt() + 1); }
  void executionModeChanged(ExecutionMode_t mode) override {
    setProperty("executionMode", static_cast<int>(mode));
  }
  void update(const UnitHistoryBundle&) override {}
  using UnitWidget::update;
};

class TestInterface : public Interface {
public:
  TestInterface() : Interface(plugin::plugin::systemPluginInfo("canvo_test_unit_gui")) {}
  void init() const override { count("unitTestGuiInits"); }
  void deinit() const override {
    count("unitTestGuiDeinits");
    qApp->setProperty("unitTestGuiLiveAtDeinit", liveWidgets);
  }
  UnitWidget* loadUnitWidget(const char* typeId, const char* kind, UnitDelegate& delegate,
                             bool probeOnly) const override {
    using plugin::plugin::createServed;
    using plugin::plugin::KIND_DIALOG;
    using plugin::plugin::KIND_SCHEMATIC;
    const auto make = [&delegate, kind] { return static_cast<UnitWidget*>(new TestWidget(delegate, kind)); };
    for (const char* served : {KIND_DIALOG, KIND_SCHEMATIC}) {
      if (UnitWidget* widget =
              createServed<UnitWidget>(typeId, "Test GuiBlock", kind, served, probeOnly, make)) {
        return widget;
      }
    }
    for (const char* symbolOnly : {"Test SchematicOnly", "Test SchematicLibrary", "Test SplitLibraries"}) {
      if (UnitWidget* widget =
              createServed<UnitWidget>(typeId, symbolOnly, kind, KIND_SCHEMATIC, probeOnly, make)) {
        return widget;
      }
    }
    return createServed<UnitWidget>(
        typeId, "Test ThrowingGui", kind, KIND_DIALOG, probeOnly,
        []() -> UnitWidget* { throw std::runtime_error("the dialog cannot be built"); });
  }
};

} // namespace

PLUGIN_DEFINE_ENTRY(pluginGuiInterface, Interface, TestInterface)
