/*
 * Registers the slider's run-time unit under its block type name.
 */
#include "Slider.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::userinput::Slider;

BLOCK_PLUGIN("Slider", BLOCK_TYPE("TYK GmbH Slider", Slider))
