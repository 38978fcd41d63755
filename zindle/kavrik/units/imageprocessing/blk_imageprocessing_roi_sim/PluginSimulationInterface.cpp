/*
 * Puts the simulation class ROI behind the block type "TYK GmbH ROI".
 */
#include "ROI.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::ROI;

BLOCK_PLUGIN("ROI", BLOCK_TYPE("TYK GmbH ROI", ROI))
