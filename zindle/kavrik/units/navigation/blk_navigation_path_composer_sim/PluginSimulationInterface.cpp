/*
 * Registers Composer under its block type name through the plugin macros.
 */
#include "Composer.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::navigation::path::Composer;

BLOCK_PLUGIN("Path Composer", BLOCK_TYPE("TYK GmbH Path Composer", Composer))
