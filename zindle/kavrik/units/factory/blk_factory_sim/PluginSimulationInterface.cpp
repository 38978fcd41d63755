/*
 * Registers the command blocks and the state block under the library name Factory, pairing each
 * type string with the class that implements it. The shared base classes are left out because they
 * only serve the concrete blocks.
 */
#include "FactoryCommands.h"
#include "FactoryState.h"
#include "kavrik/units/BlockPluginInterface.h"

using namespace kavrik::units::factory;

// The strings are independent of the class names: "Abort Job" stands for AbortJob.
BLOCK_PLUGIN("Factory", BLOCK_TYPE("TYK GmbH Factory GotoPosition", GotoPosition),
             BLOCK_TYPE("TYK GmbH Factory DockTo", DockTo), BLOCK_TYPE("TYK GmbH Factory Undock", Undock),
             BLOCK_TYPE("TYK GmbH Factory GripperClose", GripperClose),
             BLOCK_TYPE("TYK GmbH Factory GripperOpen", GripperOpen),
             BLOCK_TYPE("TYK GmbH Factory BatteryChargerDocking", BatteryChargerDocking),
             BLOCK_TYPE("TYK GmbH Factory BatteryChargerUndocking", BatteryChargerUndocking),
             BLOCK_TYPE("TYK GmbH Factory Abort Job", AbortJob),
             BLOCK_TYPE("TYK GmbH Factory Clear Error", ClearError),
             BLOCK_TYPE("TYK GmbH Factory State", FactoryState))
