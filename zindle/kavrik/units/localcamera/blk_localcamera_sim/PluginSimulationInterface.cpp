/*
 * Registers the local camera block with the host under its type name.
 */
#include "Camera.h"
#include "kavrik/units/BlockPluginInterface.h"

using kavrik::units::localcamera::Camera;

BLOCK_PLUGIN("Local Camera", BLOCK_TYPE("TYK GmbH Local Camera", Camera))
