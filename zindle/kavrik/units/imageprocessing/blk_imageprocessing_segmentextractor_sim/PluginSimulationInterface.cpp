/*
 * Puts the simulation class SegmentExtractor behind the type "TYK GmbH Segment Extractor".
 */
#include "SegmentExtractor.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::imageprocessing::SegmentExtractor;

BLOCK_PLUGIN("Segment Extractor", BLOCK_TYPE("TYK GmbH Segment Extractor", SegmentExtractor))
