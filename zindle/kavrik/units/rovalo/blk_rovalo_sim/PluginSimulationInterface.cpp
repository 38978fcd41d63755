// The robot's blocks, one line per type id, in the order in which the ids are compared.
#include "Address.h"
#include "AnalogInput.h"
#include "AxesCount.h"
#include "AxisReader.h"
#include "AxisWriter.h"
#include "Battery.h"
#include "Bumper.h"
#include "Camera.h"
#include "Connection.h"
#include "DigitalInput.h"
#include "DigitalOutput.h"
#include "DigitalOutputArray.h"
#include "DigitalOutputArrayReader.h"
#include "DigitalOutputReader.h"
#include "DistanceSensor.h"
#include "DriveSystem.h"
#include "Dummy.h"
#include "EncoderInput.h"
#include "Gripper.h"
#include "Gyroscope.h"
#include "GyroscopeExt.h"
#include "KYRAAIN.h"
#include "KYRADIN.h"
#include "KYRADOUT.h"
#include "KYRAGripperOpener.h"
#include "KYRAGripperRotate.h"
#include "KYRAReader.h"
#include "KYRAStringPotis.h"
#include "KYRAWriter.h"
#include "KYRAXY.h"
#include "LaserRangeFinder.h"
#include "LaserRangeFinderAnalysis.h"
#include "LaserRangeFinderInfo.h"
#include "Motor.h"
#include "MotorDebug.h"
#include "NorthStar.h"
#include "Odometry.h"
#include "Omnidrive.h"
#include "OmnidriveInverse.h"
#include "PositionSelector.h"
#include "PowerManagement.h"
#include "PowerOutput.h"
#include "Relay.h"
#include "RelayReader.h"
#include "Shutdown.h"
#include "TarnelBattery.h"
#include "kavrik/units/BlockPluginInterface.h"

using namespace kavrik::units::rovalo;

// Binds each type id to the class that implements it. The id need not resemble the class name:
// "ADC" gives AnalogInput, and the Snuvel ids give the KYRA classes. Several ids may share one
// class, as "Connection" and "Connection2" do, and all the Taskra ids map to Dummy. Blocks such as
// Motor, Odometry and PositionSelector pass the same id text to their base class, so a changed id
// has to be changed in both places. A new block needs its header included above as well as an
// entry here.
BLOCK_PLUGIN(
    "Rovalo Hardware", BLOCK_TYPE("TYK GmbH Rovalo ADC", AnalogInput),
    BLOCK_TYPE("TYK GmbH Rovalo Bumper", Bumper), BLOCK_TYPE("TYK GmbH Rovalo Camera", Camera),
    BLOCK_TYPE("TYK GmbH Rovalo Digital Input", DigitalInput),
    BLOCK_TYPE("TYK GmbH Rovalo Digital Output", DigitalOutput),
    BLOCK_TYPE("TYK GmbH Rovalo Digital Output Reader", DigitalOutputReader),
    BLOCK_TYPE("TYK GmbH Rovalo Digital Output Array", DigitalOutputArray),
    BLOCK_TYPE("TYK GmbH Rovalo Digital Output Array Reader", DigitalOutputArrayReader),
    BLOCK_TYPE("TYK GmbH Rovalo Distance Sensor", DistanceSensor),
    BLOCK_TYPE("TYK GmbH Rovalo Encoder Input", EncoderInput), BLOCK_TYPE("TYK GmbH Rovalo Gripper", Gripper),
    BLOCK_TYPE("TYK GmbH Rovalo Motor", Motor), BLOCK_TYPE("TYK GmbH Rovalo Motor Debug", MotorDebug),
    BLOCK_TYPE("TYK GmbH Rovalo Northstar", NorthStar), BLOCK_TYPE("TYK GmbH Rovalo Odometry", Odometry),
    BLOCK_TYPE("TYK GmbH Rovalo Drive System", DriveSystem),
    BLOCK_TYPE("TYK GmbH Rovalo Omnidrive", Omnidrive),
    BLOCK_TYPE("TYK GmbH Rovalo Omnidrive Inverse", OmnidriveInverse),
    BLOCK_TYPE("TYK GmbH Rovalo Power Management", PowerManagement),
    BLOCK_TYPE("TYK GmbH Rovalo Battery", Battery), BLOCK_TYPE("TYK GmbH Rovalo Power Output", PowerOutput),
    BLOCK_TYPE("TYK GmbH Rovalo Relay", Relay), BLOCK_TYPE("TYK GmbH Rovalo Relay Reader", RelayReader),
    BLOCK_TYPE("TYK GmbH Rovalo Shutdown", Shutdown), BLOCK_TYPE("TYK GmbH Rovalo Connection", Connection),
    BLOCK_TYPE("TYK GmbH Rovalo Connection2", Connection), BLOCK_TYPE("TYK GmbH Rovalo Gyroscope", Gyroscope),
    BLOCK_TYPE("TYK GmbH Rovalo Gyroscope Ext", GyroscopeExt),
    BLOCK_TYPE("TYK GmbH Rovalo Arm Axes Count", AxesCount),
    BLOCK_TYPE("TYK GmbH Rovalo Arm Axis Reader", AxisReader),
    BLOCK_TYPE("TYK GmbH Rovalo Arm Axis Writer", AxisWriter),
    BLOCK_TYPE("TYK GmbH Rovalo Arm Position Selector", PositionSelector),
    BLOCK_TYPE("TYK GmbH Rovalo Laser Rangefinder", LaserRangeFinder),
    BLOCK_TYPE("TYK GmbH Rovalo Laser Rangefinder Analysis", LaserRangeFinderAnalysis),
    BLOCK_TYPE("TYK GmbH Rovalo Laser Rangefinder Info", LaserRangeFinderInfo),
    BLOCK_TYPE("TYK GmbH Rovalo Snuvel Bellows Reader", KYRAReader),
    BLOCK_TYPE("TYK GmbH Rovalo Snuvel Bellows Writer", KYRAWriter),
    BLOCK_TYPE("TYK GmbH Rovalo Snuvel Segment XY", KYRAXY),
    BLOCK_TYPE("TYK GmbH Rovalo Snuvel Gripper Opener", KYRAGripperOpener),
    BLOCK_TYPE("TYK GmbH Rovalo Snuvel Gripper Rotate", KYRAGripperRotate),
    BLOCK_TYPE("TYK GmbH Rovalo Snuvel String Potis", KYRAStringPotis),
    BLOCK_TYPE("TYK GmbH Rovalo Snuvel AIN", KYRAAIN), BLOCK_TYPE("TYK GmbH Rovalo Snuvel DIN", KYRADIN),
    BLOCK_TYPE("TYK GmbH Rovalo Snuvel DOUT", KYRADOUT),
    BLOCK_TYPE("TYK GmbH Rovalo Taskra GotoPosition", Dummy),
    BLOCK_TYPE("TYK GmbH Rovalo Taskra DockTo", Dummy), BLOCK_TYPE("TYK GmbH Rovalo Taskra Undock", Dummy),
    BLOCK_TYPE("TYK GmbH Rovalo Taskra GripperClose", Dummy),
    BLOCK_TYPE("TYK GmbH Rovalo Taskra GripperOpen", Dummy),
    BLOCK_TYPE("TYK GmbH Rovalo Taskra BatteryChargerDocking", Dummy),
    BLOCK_TYPE("TYK GmbH Rovalo Taskra BatteryChargerUndocking", Dummy),
    BLOCK_TYPE("TYK GmbH Rovalo Taskra State", Dummy), BLOCK_TYPE("TYK GmbH Rovalo Taskra Abort Job", Dummy),
    BLOCK_TYPE("TYK GmbH Rovalo Taskra Clear Error", Dummy),
    BLOCK_TYPE("TYK GmbH Rovalo Tarnel Battery", TarnelBattery),
    BLOCK_TYPE("TYK GmbH Rovalo Address", Address))
