/*
 * Registers the segment tracker as a simulation block under "Imageprocessing".
 */
#include "SegmentTracker.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::SegmentTracker;

BLOCK_PLUGIN("Imageprocessing", BLOCK_TYPE("TYK GmbH SegmentTracker", SegmentTracker))
