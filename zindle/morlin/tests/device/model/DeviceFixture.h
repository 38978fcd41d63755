#ifndef MORLIN_TESTS_DEVICE_MODEL_DEVICEFIXTURE_H
#define MORLIN_TESTS_DEVICE_MODEL_DEVICEFIXTURE_H

#include <string>
#include <vector>

#include "SdfProgramFixture.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"

namespace devicetest {

/// A project (see sdftest::SdfProgramFixture: diagram "P", device "Blocks") with a second
/// diagram "Q" and two device types:
///
///   "Arm"    (not top-level): resource motor (class "motor") of 2; static variant "Grip" of
///            "Test Source" needing 2 motor
///   "Robot"  (top-level): input speed (float), output done (bool), state mode (string),
///            configuration port (int16); resource motor of 3; static variant "Drive" of
///            "Test Sink" needing 2 motor, and "Free" of "Test Pass" needing nothing; sub-device
///            "Arm" of type "Arm"
class DeviceFixture : public sdftest::SdfProgramFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  /// A top-level instance of "Robot", added to the project.
  morlin::device::model::DeviceInstancePtr addRobot(const std::string& name = "R");
  /// The bound copy of the instance's variant for the diagram; fails the test when there is none.
  morlin::sdf::ActorVariantDescriptorPtr bound(const morlin::device::model::DeviceInstancePtr& instance,
                                               const std::string& variant, morlin::sdf::Model* program) const;
  /// The number of variants in the project's registry.
  std::size_t registered() const;
  /// Whether the registry holds exactly this variant under its id.
  bool isRegistered(const morlin::sdf::ActorVariantDescriptorPtr& variant) const;
  /// The ids of the variants, in list order.
  static std::vector<std::string>
  ids(const morlin::device::model::DeviceInstance::ActorVariantList& variants);

  morlin::device::model::DeviceTypePtr armType;
  morlin::device::model::DeviceTypePtr robotType;
  morlin::sdf::ModelPtr second;
};

} // namespace devicetest

#endif
