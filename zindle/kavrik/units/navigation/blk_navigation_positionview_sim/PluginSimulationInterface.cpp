/*
 * Registers the Position View's simulation unit under its block and type name.
 */
#include "PositionView.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::navigation::PositionView;

BLOCK_PLUGIN("Position View", BLOCK_TYPE("TYK GmbH Position View", PositionView))
