/*
 * Registers PythonUnit as the simulation unit of the "Python Script" block.
 */
#include "PythonUnit.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::custom::PythonUnit;

BLOCK_PLUGIN("Python Script", BLOCK_TYPE("TYK GmbH Python Script", PythonUnit))
