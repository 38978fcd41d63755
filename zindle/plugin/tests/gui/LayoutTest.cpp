/*
 * Pins down the virtual table layout of the editor callbacks, delegates, interfaces and widgets.
 * The tests read slot numbers from member function pointers and compare lists of them with a run
 * of consecutive numbers from a given start. Inserting, removing or reordering one of the listed
 * virtual functions shifts the slots and fails a test here. The widgets are measured from the
 * first slot after QWidget's own, found with a small helper type.
 */
#include <QWidget>

#include <gtest/gtest.h>

#include "SlotIndex.h"
#include "plugin/gui/DeviceCallback.h"
#include "plugin/gui/DeviceDelegate.h"
#include "plugin/gui/DeviceInterface.h"
#include "plugin/gui/DeviceWidget.h"
#include "plugin/gui/Interface.h"
#include "plugin/gui/UnitCallback.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitInterface.h"
#include "plugin/gui/UnitWidget.h"

namespace {

using namespace plugin::gui;
using plugin_test::slotIndex;
using plugin_test::SlotTable;

using plugin_test::expectConsecutiveSlots;
// The destructor takes the first two slots of every table here.

TEST(GuiLayoutTest, EditorCallbacksNumberTheirOperationsFromOne) {
  // Operation n sits in slot n + 1, after the destructor's two.
  expectConsecutiveSlots({DATA_SLOTS(PluginCallback), SLOT_OF(PluginCallback, trans),
                          SLOT_OF(PluginCallback, helpAction), SLOT_OF(PluginCallback, icon),
                          SLOT_OF(PluginCallback, currentLanguage), SLOT_OF(PluginCallback, basePath)},
                         2);
  // Device operations continue where the shared ones end: nineteen entries from slot 26 to slot
  // 44, in this order.
  expectConsecutiveSlots(
      {SLOT_OF(DeviceCallback, simulationDirectExec), SLOT_OF(DeviceCallback, isConnected),
       SLOT_OF(DeviceCallback, isExecutionRunning), SLOT_OF(DeviceCallback, addActorVariant),
       SLOT_OF(DeviceCallback, removeActorVariant), SLOT_OF(DeviceCallback, setActorVariantDisplayName),
       SLOT_OF(DeviceCallback, hasActorVariant), SLOT_OF(DeviceCallback, getActorVariants),
       SLOT_OF(DeviceCallback, getActorVariantGlobalUseCount), SLOT_OF(DeviceCallback, addInput),
       SLOT_OF(DeviceCallback, removeInput), SLOT_OF(DeviceCallback, renameInput),
       SLOT_OF(DeviceCallback, hasInput), SLOT_OF(DeviceCallback, getInputs),
       SLOT_OF(DeviceCallback, addOutput), SLOT_OF(DeviceCallback, removeOutput),
       SLOT_OF(DeviceCallback, renameOutput), SLOT_OF(DeviceCallback, hasOutput),
       SLOT_OF(DeviceCallback, getOutputs)},
      26);
  // The shared run ends with basePath at slot 25 for a unit as well, which is why the device's own
  // operations start at 26.
  EXPECT_EQ(slotIndex(&UnitCallback::basePath), 25);
}

TEST(GuiLayoutTest, DelegatesPutFlushBeforeTheDestructor) {
  // flush holds slot 0 here, so the destructor's pair moves to 1 and 2 and the registrations start
  // at 3.
  EXPECT_EQ(slotIndex(&Delegate::flush), 0);
  // Eight registrations fill slots 3 to 10; the unit delegate's own executionMode then comes at
  // 11.
  expectConsecutiveSlots({SLOT_OF(Delegate, registerInput), SLOT_OF(Delegate, registerOutput),
                          SLOT_OF(Delegate, registerStateVariable), SLOT_OF(Delegate, registerConfigVariable),
                          SLOT_OF(Delegate, deregisterInput), SLOT_OF(Delegate, deregisterOutput),
                          SLOT_OF(Delegate, deregisterStateVariable),
                          SLOT_OF(Delegate, deregisterConfigVariable), SLOT_OF(UnitDelegate, executionMode)},
                         3);
}

TEST(GuiLayoutTest, InterfacePartsFollowTheDataOperationsWithTheirOwn) {
  // The cast names the update overload that takes a history bundle; slotIndex could not deduce it
  // from an overloaded name.
  expectConsecutiveSlots({DATA_SLOTS(UnitInterface),
                          {"update", slotIndex(static_cast<void (UnitInterface::*)(const UnitHistoryBundle&)>(
                                         &UnitInterface::update))},
                          SLOT_OF(UnitInterface, executionModeChanged)},
                         2);
  expectConsecutiveSlots({DATA_SLOTS(DeviceInterface), SLOT_OF(DeviceInterface, connected),
                          SLOT_OF(DeviceInterface, disconnected),
                          SLOT_OF(DeviceInterface, on_messageReceived), SLOT_OF(DeviceInterface, update)},
                         2);
  expectConsecutiveSlots({SLOT_OF(Interface, init), SLOT_OF(Interface, deinit),
                          SLOT_OF(Interface, loadUnitWidget), SLOT_OF(Interface, loadDeviceWidget)},
                         2);
}

/// The first slot after QWidget's own.
struct AfterWidget : QWidget {
  // Needs no body, because the test just reads its slot and creates no AfterWidget.
  virtual void first();
};

TEST(GuiLayoutTest, WidgetOperationsFollowQWidgets) {
  // Measuring from here keeps the expected numbers right when QWidget's own count of virtual
  // functions differs.
  const std::ptrdiff_t first = slotIndex(&AfterWidget::first);
  expectConsecutiveSlots({SLOT_OF(PluginWidget, translate),
                          SLOT_OF(PluginWidget, trans),
                          SLOT_OF(PluginWidget, helpAction),
                          SLOT_OF(PluginWidget, helpContext),
                          {"update", slotIndex(static_cast<void (PluginWidget::*)()>(&PluginWidget::update))},
                          SLOT_OF(UnitWidget, currentLanguage)},
                         first);
  // Both widget kinds add their own functions after the five of PluginWidget, so currentLanguage
  // sits at first + 5 in each and libraryActions at first + 6.
  expectConsecutiveSlots({SLOT_OF(DeviceWidget, currentLanguage), SLOT_OF(DeviceWidget, libraryActions)},
                         first + 5);
}

} // namespace
