/*
 * Registers the Input and Output blocks with the simulation plug-in, each under its own type
 * string.
 */
#include "kavrik/units/BlockPluginInterface.h"
#include "Input.h"
#include "Output.h"

using kavrik::units::opcuaserver::Input;
using kavrik::units::opcuaserver::Output;

BLOCK_PLUGIN("OPC UA Server Input/Output", BLOCK_TYPE("TYK GmbH OPC UA Server Input", Input),
             BLOCK_TYPE("TYK GmbH OPC UA Server Output", Output))
