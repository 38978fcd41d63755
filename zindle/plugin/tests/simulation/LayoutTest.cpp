/*
 * Pins the position of each virtual function in the interfaces shared between host and plug-ins. A
 * caller built separately uses the slot number fixed at its own build, so a moved function would
 * make it call the wrong one without any error. SLOT_OF and DATA_SLOTS supply the entries, and
 * expectConsecutiveSlots compares them with a run of numbers beginning at its second argument. The
 * order of each list is therefore the expected layout itself and must not be tidied up.
 */
#include <gtest/gtest.h>

#include "SlotIndex.h"
#include "plugin/simulation/RunInterruption.h"
#include "plugin/simulation/Device.h"
#include "plugin/simulation/DeviceCallback.h"
#include "plugin/simulation/Interface.h"
#include "plugin/simulation/Unit.h"
#include "plugin/simulation/UnitCallback.h"

namespace {

using namespace plugin::simulation;
using plugin_test::slotIndex;
using plugin_test::SlotTable;

using plugin_test::expectConsecutiveSlots;
// The destructor takes the first two slots of every table here.

TEST(LayoutTest, CallbacksNumberTheirOperationsFromOne) {
  // Operation n sits in slot n + 1.
  expectConsecutiveSlots({DATA_SLOTS(DataCallback)}, 2);
  // Starting at 21 leaves slots 2 to 20 to the data operations. The nine entries fill 21 to 29,
  // which is why the unit and device callbacks below both go on at 30.
  expectConsecutiveSlots(
      {SLOT_OF(PluginCallback, registerInputBufferSize), SLOT_OF(PluginCallback, registerOutputBufferSize),
       SLOT_OF(PluginCallback, registerStateVariableBufferSize),
       SLOT_OF(PluginCallback, registerConfigVariableBufferSize),
       SLOT_OF(PluginCallback, deregisterInputBufferSize),
       SLOT_OF(PluginCallback, deregisterOutputBufferSize),
       SLOT_OF(PluginCallback, deregisterStateVariableBufferSize),
       SLOT_OF(PluginCallback, deregisterConfigVariableBufferSize), SLOT_OF(PluginCallback, basePath)},
      21);
  // Slots are only ever added at the end: a plug-in built before messages or the bound variables
  // existed calls the slots up to reportLine, which stay where they were.
  expectConsecutiveSlots({SLOT_OF(UnitCallback, getDeviceCallback), SLOT_OF(UnitCallback, getVariantName),
                          SLOT_OF(UnitCallback, isGuiVisible), SLOT_OF(UnitCallback, getRunInterruption),
                          SLOT_OF(UnitCallback, reportLine), SLOT_OF(UnitCallback, reportMessage),
                          SLOT_OF(UnitCallback, bindVariable), SLOT_OF(UnitCallback, readBound),
                          SLOT_OF(UnitCallback, writeBound)},
                         30);
  // Unit and device callbacks are separate extensions of the same beginning, so both may use slot
  // 30 for different functions. The 13 entries here end with getOutputs in slot 42.
  expectConsecutiveSlots({SLOT_OF(DeviceCallback, getParent), SLOT_OF(DeviceCallback, connect),
                          SLOT_OF(DeviceCallback, disconnect), SLOT_OF(DeviceCallback, connected),
                          SLOT_OF(DeviceCallback, disconnected), SLOT_OF(DeviceCallback, postMessage),
                          SLOT_OF(DeviceCallback, hasActorVariant), SLOT_OF(DeviceCallback, getActorVariants),
                          SLOT_OF(DeviceCallback, getActorVariantGlobalUseCount),
                          SLOT_OF(DeviceCallback, hasInput), SLOT_OF(DeviceCallback, getInputs),
                          SLOT_OF(DeviceCallback, hasOutput), SLOT_OF(DeviceCallback, getOutputs)},
                         30);
}

// Derived only to reach the protected data operations.
struct UnitLayout : Unit {
  // The members are named through UnitLayout because a pointer to a protected member can only be
  // formed through the derived class. The function is static, so no object is needed and the pure
  // operations can stay without a body.
  static SlotTable table() {
    return {SLOT_OF(UnitLayout, start),       SLOT_OF(UnitLayout, stop), SLOT_OF(UnitLayout, step),
            SLOT_OF(UnitLayout, cleanup),     DATA_SLOTS(UnitLayout),    SLOT_OF(UnitLayout, getVariantName),
            SLOT_OF(UnitLayout, isGuiVisible)};
  }
};

// The data operations come first here, before the lifecycle functions, whereas a unit has start,
// stop, step and cleanup in front of them. The two tables cannot be brought into one common order
// without moving slots.
struct DeviceLayout : Device {
  static SlotTable table() {
    return {DATA_SLOTS(DeviceLayout),
            SLOT_OF(DeviceLayout, init),
            SLOT_OF(DeviceLayout, open),
            SLOT_OF(DeviceLayout, close),
            SLOT_OF(DeviceLayout, start),
            SLOT_OF(DeviceLayout, stop),
            SLOT_OF(DeviceLayout, read),
            SLOT_OF(DeviceLayout, write),
            SLOT_OF(DeviceLayout, on_actorVariantAdded),
            SLOT_OF(DeviceLayout, on_actorVariantRemoved),
            SLOT_OF(DeviceLayout, on_actorVariantDisplayNameChanged),
            SLOT_OF(DeviceLayout, on_inputAdded),
            SLOT_OF(DeviceLayout, on_inputRemoved),
            SLOT_OF(DeviceLayout, on_inputRenamed),
            SLOT_OF(DeviceLayout, on_outputAdded),
            SLOT_OF(DeviceLayout, on_outputRemoved),
            SLOT_OF(DeviceLayout, on_outputRenamed),
            SLOT_OF(DeviceLayout, program),
            SLOT_OF(DeviceLayout, simulationDirectExec),
            SLOT_OF(DeviceLayout, isConnected)};
  }
};

TEST(LayoutTest, UnitDeviceAndInterfaceKeepTheirSlotOrder) {
  // With the start at 2, a unit has start in slot 2 and cleanup in 5, so its data operations begin
  // at 6; those of a device begin at 2.
  expectConsecutiveSlots(UnitLayout::table(), 2);
  expectConsecutiveSlots(DeviceLayout::table(), 2);
  // This gives init 2, deinit 3, loadUnit 4 and loadDevice 5.
  expectConsecutiveSlots({SLOT_OF(Interface, init), SLOT_OF(Interface, deinit), SLOT_OF(Interface, loadUnit),
                          SLOT_OF(Interface, loadDevice)},
                         2);
}

} // namespace
