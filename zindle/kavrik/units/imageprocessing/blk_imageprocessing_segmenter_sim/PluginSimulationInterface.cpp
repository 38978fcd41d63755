/*
 * Puts the simulation class Segmenter behind the block type "TYK GmbH Segmenter".
 */
#include "Segmenter.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::Segmenter;

BLOCK_PLUGIN("Segmenter", BLOCK_TYPE("TYK GmbH Segmenter", Segmenter))
