/*
 * Registers a scripted joystick folder and a scripted camera with the process and returns the
 * configuration values that select them. The first request for either device type installs both;
 * later ones only return their values. Other types install nothing and get an empty list.
 */
#include "SimulatedPeripherals.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <mutex>

#include "tyk/camera/ScriptedCamera.h"
#include "tyk/core/image/Image.h"
#include "tyk/joystick/EventDecoder.h"
#include "tyk/joystick/ScriptedIo.h"

namespace blocktest {

namespace {

// Used both to register the camera and to select it, so the two can't drift apart.
const char* const CameraName = "Simulated camera";

void installOnce() {
  static std::once_flag installed;
  // Concurrent first callers wait here until the installation is complete, so none gets values for
  // a peripheral not yet there.
  std::call_once(installed, [] {
    auto joysticks = std::make_shared<tyk::joystick::ScriptedIo>("/dev/input");
    joysticks->addController("js0", 16, 16, "Simulated controller");
    // Past the open, which drops what is pending, every axis and button moves once, so that the
    // blocks reading them see a change.
    joysticks->pushError("js0", EAGAIN);
    for (int i = 0; i < 16; ++i) {
      // Axis i moves to 1000 (i + 1), from 1000 to 16000: distinct, nonzero and within 16 bits.
      joysticks->pushEvent("js0", static_cast<std::int16_t>(1000 * (i + 1)), tyk::joystick::EventAxis,
                           static_cast<std::uint8_t>(i));
      joysticks->pushEvent("js0", 1, tyk::joystick::EventButton, static_cast<std::uint8_t>(i));
    }
    tyk::joystick::Io::install(joysticks);
    tyk::camera::Format vga;
    vga.width = 640;
    vga.height = 480;
    vga.pixelFormat = "BGR3";
    vga.fps = 30;
    auto camera =
        std::make_shared<tyk::camera::ScriptedCamera>(CameraName, std::vector<tyk::camera::Format>{vga});
    camera->setSteadyFrame(
        tyk::core::image::Image(tyk::core::image::ImageInfo(64, 48, tyk::core::image::BGR)));
    tyk::camera::ScriptedCamera::add(camera);
  });
}

} // namespace

std::vector<std::pair<std::string, tyk::core::variant::Variant>>
simulatedPeripheral(const std::string& deviceTypeId) {
  typedef tyk::core::variant::Variant Variant;
  if (deviceTypeId == "TYK GmbH Joystick") {
    installOnce();
    return {{"name", Variant(std::string("/dev/input/js0"))}};
  }
  if (deviceTypeId == "TYK GmbH Local Camera") {
    installOnce();
    return {{"selectedCamera", Variant(std::string(CameraName))}};
  }
  return {};
}

} // namespace blocktest
