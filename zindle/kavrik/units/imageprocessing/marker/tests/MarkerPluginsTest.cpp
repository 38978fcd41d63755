// The three marker plug-in libraries as the host opens them: the values one library puts into an
// image (camera parameters, marker lists, the calibration map) read back in another and here.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Calibration.h"
#include "DevicePlugin.h"
#include "MarkerBlocks.h"
#include "MarkerScene.h"
#include "NamedValueCallback.h"
#include "plugin/simulation/UnitDelegate.h"
#include "tyk/aruco/CameraParameters.h"
#include "tyk/aruco/Marker.h"

namespace {

using tyk::core::variant::Variant;

// Gives the unit back through its own remove() instead of a delete here, because it was created
// inside a library by loadUnit().
struct Remove {
  void operator()(plugin::simulation::Unit* unit) const {
    if (unit) {
      unit->remove();
    }
  }
};

/// One block of a library on its own fake host.
struct PluginBlock {
  // Members are built in the order of their declaration: host, delegate, then unit. loadUnit()
  // therefore gets a delegate that already points to a finished host, and on destruction the unit
  // goes first while both still exist. Keep unit last.
  PluginBlock(const devicetest::DevicePlugin& library, const char* typeId)
      : unit(library.interface().loadUnit(typeId, delegate)) {}
  blocktest::NamedValueCallback host;
  plugin::simulation::UnitDelegate delegate{&host};
  // Null when the library does not serve the type id, so it has to be checked before use.
  std::unique_ptr<plugin::simulation::Unit, Remove> unit;
};

struct Libraries {
  devicetest::DevicePlugin detection{"blk_imageprocessing_markerdetection_sim"};
  devicetest::DevicePlugin calibration{"blk_imageprocessing_calibration_sim"};
  devicetest::DevicePlugin position{"blk_imageprocessing_markerposition_sim"};
};

// The first call opens all three libraries and later calls reuse them, so the tests share the same
// loaded copies.
Libraries& libraries() {
  static Libraries* opened = new Libraries; // kept open until the process ends
  return *opened;
}

TEST(MarkerPlugins, EachLibraryServesExactlyItsType) {
  const std::vector<std::pair<const devicetest::DevicePlugin*, std::string>> served = {
      {&libraries().detection, "TYK GmbH Marker Detection"},
      {&libraries().calibration, "TYK GmbH Calibration"},
      {&libraries().position, "TYK GmbH Marker Position"}};
  for (const auto& library : served) {
    EXPECT_STREQ(library.first->interface().info().name(), "Imageprocessing");
    // The five ids are the library's own, those of its two neighbours, one with a trailing space
    // and one without the prefix. Only an exact match may load, so 3 of the 15 requests give a
    // unit.
    for (const char* typeId : {"TYK GmbH Marker Detection", "TYK GmbH Calibration",
                               "TYK GmbH Marker Position", "TYK GmbH Marker Detection ", "Marker Position"}) {
      PluginBlock block(*library.first, typeId);
      EXPECT_EQ(block.unit != nullptr, library.second == typeId) << library.second << " asked for " << typeId;
    }
  }
}

TEST(MarkerPlugins, ValuesMadeInOneLibraryReadBackInAnother) {
  arucotest::MarkerScene scene;
  // With a focal length of 800 pixels, a side of 100 at depth 1000 appears about 80 pixels long
  // (800 * 100 / 1000).
  scene.camera = cv::Matx33d(800, 0, 320, 0, 800, 240, 0, 0, 1);
  scene.markers = {{99, 100.0f, arucotest::facingRotation(2, 0.5), {40, -30, 1000}}};
  // MEMORY keeps the text in a buffer, so the name only selects the format and no file is created.
  cv::FileStorage fs(".yml", cv::FileStorage::WRITE | cv::FileStorage::MEMORY | cv::FileStorage::FORMAT_YAML);
  fs << "image_width" << 640 << "image_height" << 480 << "camera_matrix" << cv::Mat(scene.camera)
     << "distortion_coefficients" << cv::Mat::zeros(1, 5, CV_64F);
  const std::string text = fs.releaseAndGetString();

  PluginBlock calibration(libraries().calibration, "TYK GmbH Calibration");
  PluginBlock detection(libraries().detection, "TYK GmbH Marker Detection");
  PluginBlock position(libraries().position, "TYK GmbH Marker Position");
  ASSERT_TRUE(calibration.unit && detection.unit && position.unit);

  calibration.host.inputs["c0"] = Variant(text);
  calibration.unit->start();
  // The map was stored by the library and is unpacked by the test program, so get() succeeds only
  // if both agree on the identity of the type.
  const kavrik::units::imageprocessing::marker::Calibration::Map map =
      calibration.host.states["params"].get<kavrik::units::imageprocessing::marker::Calibration::Map>();
  ASSERT_EQ(map.size(), 1);
  EXPECT_EQ(map.first().CameraMatrix.at<float>(0, 0), 800.0f);

  calibration.host.inputs["input"] = Variant(markertest::imageOf(scene.render(), tyk::core::image::Gray));
  calibration.unit->step();
  const Variant calibrated = calibration.host.outputs["output"];
  EXPECT_TRUE(calibrated.toImage()
                  .customDataConst()
                  .value("aruco::CameraParameters")
                  .get<aruco::CameraParameters>()
                  .isValid());

  // The whole variant is handed on, because the camera parameters travel in the custom data of the
  // image.
  detection.host.inputs["image"] = calibrated;
  detection.host.inputs["markersidelength"] = Variant(100.0f);
  detection.host.inputs["threshold_method"] = Variant(1);
  detection.host.inputs["threshold_param1"] = Variant(7.0);
  detection.host.inputs["threshold_param2"] = Variant(7.0);
  detection.unit->step();
  const std::vector<aruco::Marker> markers = detection.host.outputs["output"]
                                                 .toImage()
                                                 .customDataConst()
                                                 .value("aruco_markers")
                                                 .get<std::vector<aruco::Marker>>();
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0].id, 99);

  position.host.inputs["image"] = detection.host.outputs["output"];
  position.host.inputs["id"] = Variant(99);
  position.unit->step();
  EXPECT_TRUE(position.host.outputs["found"].get<bool>());
  // Depth 1000 is reported in tenths and negated, giving -100. The turn of 0.5 radians is reported
  // in degrees, about 28.65. The tolerances allow for corners measured in rendered pixels.
  EXPECT_NEAR(position.host.outputs["posz"].get<float>(), -100.0f, 3.0f);
  EXPECT_NEAR(position.host.outputs["rotz"].get<float>(), 0.5f * 180.0f / 3.1415927f, 1.5f);
}

} // namespace
