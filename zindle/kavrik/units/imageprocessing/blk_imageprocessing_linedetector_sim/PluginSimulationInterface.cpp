/*
 * Puts the simulation class LineDetector behind the type "TYK GmbH Line Detector".
 */
#include "LineDetector.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::LineDetector;

BLOCK_PLUGIN("Line Detector", BLOCK_TYPE("TYK GmbH Line Detector", LineDetector))
