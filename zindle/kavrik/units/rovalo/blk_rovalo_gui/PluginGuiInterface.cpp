#include "Camera.h"
#include "LaserRangeFinder.h"
#include "LaserRangeFinderAnalysis.h"
#include "Motor.h"
#include "MotorDebug.h"
#include "NorthStar.h"
#include "Omnidrive.h"
#include "PositionSelector.h"
#include "kavrik/units/BlockGuiPluginInterface.h"

using namespace kavrik::units::rovalo::dialog;

// Rows are tried in this order; both omnidrive blocks share one dialog.
BLOCK_GUI_PLUGIN("Rovalo Hardware", BLOCK_DIALOG("Rovalo Camera", Camera), BLOCK_DIALOG("Rovalo Motor", Motor),
                 BLOCK_DIALOG("Rovalo Motor Debug", MotorDebug), BLOCK_DIALOG("Rovalo Northstar", NorthStar),
                 BLOCK_DIALOG("Rovalo Omnidrive", Omnidrive), BLOCK_DIALOG("Rovalo Omnidrive Inverse", Omnidrive),
                 BLOCK_DIALOG("Rovalo Laser Rangefinder", LaserRangeFinder),
                 BLOCK_DIALOG("Rovalo Laser Rangefinder Analysis", LaserRangeFinderAnalysis),
                 BLOCK_DIALOG("Rovalo Arm Position Selector", PositionSelector))
