#ifndef TYK_CAMERA_TESTS_CAMERATESTSUPPORT_H
#define TYK_CAMERA_TESTS_CAMERATESTSUPPORT_H

#include <cstdint>
#include <string>
#include <vector>

#include "tyk/camera/ScriptedV4l2.h"
#include "tyk/core/image/Image.h"

namespace cameratest {

/// The BGR colours of the bars yuyv_frame.py draws, left to right.
const std::vector<std::vector<int>>& barColours();
/// A YUYV frame of the bars from yuyv_frame.py; empty when the script failed.
std::vector<unsigned char> yuyvBars(unsigned int width, unsigned int height);
/// A BGR test picture (a gradient with a few shapes) and its JPEG from OpenCV's encoder.
tyk::core::image::Image picture(unsigned int width, unsigned int height);
std::vector<unsigned char> jpegOf(const tyk::core::image::Image& image, int quality = 90);
/// What OpenCV's decoder makes of the JPEG, as the library should hand it out.
tyk::core::image::Image decodedJpeg(const std::vector<unsigned char>& jpeg);
/// The largest difference of a channel between two images of the same size; -1 when they differ
/// in size or format.
int largestDifference(const tyk::core::image::Image& a, const tyk::core::image::Image& b);

/// A node "video0" named "Scripted Cam" offering YUYV 640x480 at 30 and 15 fps, YUYV 320x240 at
/// 30 fps, MJPEG 1280x720 at 30 fps, and NV12 (not offered on).
tyk::camera::ScriptedV4l2::Node standardNode(const std::string& entry = "video0",
                                             const std::string& card = "Scripted Cam");

} // namespace cameratest

#endif
