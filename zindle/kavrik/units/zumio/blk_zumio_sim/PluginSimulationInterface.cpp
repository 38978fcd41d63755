/*
 * Registers the four I/O block classes with the plugin interface, pairing each block type name
 * with the class that implements it.
 */
#include "ZumioBlocks.h"
#include "kavrik/units/BlockPluginInterface.h"

using namespace kavrik::units::zumio;

BLOCK_PLUGIN("Zumio Digital Input", BLOCK_TYPE("TYK GmbH Norvik Zumio Digital Input", DigitalInput),
             BLOCK_TYPE("TYK GmbH Norvik Zumio Digital Output", DigitalOutput),
             BLOCK_TYPE("TYK GmbH Norvik Zumio Analog Input", AnalogInput),
             BLOCK_TYPE("TYK GmbH Norvik Zumio Analog Output", AnalogOutput))
