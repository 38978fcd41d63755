/*
 * Registers the simulation blocks of this plug-in, pairing each block type name with the class
 * that runs it.
 */
#include "CobottaCommands.h"
#include "CobottaDin.h"
#include "CobottaStatus.h"
#include "kavrik/units/BlockPluginInterface.h"

using namespace kavrik::units::cobotta;

// The name strings are not the class names: "TYK GmbH Cobotta DIN" is run by CobottaDin, so a
// renamed class needs a change only in the second argument.
BLOCK_PLUGIN("Cobotta", BLOCK_TYPE("TYK GmbH Cobotta Status", CobottaStatus),
             BLOCK_TYPE("TYK GmbH Cobotta Reference", CobottaReference),
             BLOCK_TYPE("TYK GmbH Cobotta Stop", CobottaStop),
             BLOCK_TYPE("TYK GmbH Cobotta Start", CobottaStart),
             BLOCK_TYPE("TYK GmbH Cobotta Hold", CobottaHold),
             BLOCK_TYPE("TYK GmbH Cobotta Resume", CobottaResume),
             BLOCK_TYPE("TYK GmbH Cobotta Reset", CobottaReset),
             BLOCK_TYPE("TYK GmbH Cobotta SetSpeed", CobottaSetSpeed),
             BLOCK_TYPE("TYK GmbH Cobotta DIN", CobottaDin), BLOCK_TYPE("TYK GmbH Cobotta DOUT", CobottaDout))
