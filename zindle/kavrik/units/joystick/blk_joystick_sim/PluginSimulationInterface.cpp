/*
 * Registers the axis and button blocks with the host under their type names.
 */
#include "Axis.h"
#include "Button.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::joystick::Axis;
using kavrik::units::joystick::Button;

BLOCK_PLUGIN("Joystick", BLOCK_TYPE("TYK GmbH Joystick Axis", Axis),
             BLOCK_TYPE("TYK GmbH Joystick Button", Button))
