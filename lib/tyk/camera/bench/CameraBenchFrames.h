#ifndef TYK_CAMERA_BENCH_CAMERABENCHFRAMES_H
#define TYK_CAMERA_BENCH_CAMERABENCHFRAMES_H

#include <linux/videodev2.h>

#include <vector>

#include <benchmark/benchmark.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "tyk/camera/ScriptedV4l2.h"
#include "tyk/core/image/Image.h"

/// What the camera benchmarks share: 640x480 frames, the scripted node that delivers them, and the
/// references (OpenCV's conversion and decoding alone), which each program registers beside its own.
namespace camerabench {

const int Width = 640;
const int Height = 480;

inline std::vector<unsigned char> yuyvFrame() {
  std::vector<unsigned char> bytes(Width * Height * 2);
  cv::Mat yuyv(Height, Width, CV_8UC2, bytes.data());
  cv::randu(yuyv, cv::Scalar::all(16), cv::Scalar::all(235));
  return bytes;
}

/// A smooth random scene as JPEG of quality 85.
inline std::vector<unsigned char> jpegFrame() {
  cv::Mat bgr(Height, Width, CV_8UC3);
  cv::randu(bgr, cv::Scalar::all(0), cv::Scalar::all(255));
  cv::GaussianBlur(bgr, bgr, cv::Size(15, 15), 0);
  std::vector<unsigned char> bytes;
  cv::imencode(".jpg", bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, 85});
  return bytes;
}

/// "video0", card "Bench", formats 0 YUYV and 1 MJPEG, both 640x480 at 30 fps.
inline tyk::camera::ScriptedV4l2::Node benchNode() {
  tyk::camera::ScriptedV4l2::Node node;
  node.entry = "video0";
  node.card = "Bench";
  node.capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
  node.pixelFormats = {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG};
  node.sizes = {{V4L2_PIX_FMT_YUYV, Width, Height, {{1, 30}}},
                {V4L2_PIX_FMT_MJPEG, Width, Height, {{1, 30}}}};
  return node;
}

/// The reference of a YUYV frame: OpenCV's conversion alone, into a new image.
inline void CvtColorAlone(benchmark::State& state) {
  std::vector<unsigned char> frame = yuyvFrame();
  const cv::Mat yuyv(Height, Width, CV_8UC2, frame.data());
  for (auto _ : state) {
    tyk::core::image::Image image(tyk::core::image::ImageInfo(Width, Height, tyk::core::image::BGR));
    cv::Mat target(Height, Width, CV_8UC3, image.data(), static_cast<std::size_t>(image.step()));
    cv::cvtColor(yuyv, target, cv::COLOR_YUV2BGR_YUYV);
    benchmark::DoNotOptimize(image.constData());
  }
}

/// The reference of an MJPEG frame: OpenCV's decoding alone.
inline void ImdecodeAlone(benchmark::State& state) {
  const std::vector<unsigned char> frame = jpegFrame();
  for (auto _ : state) {
    const cv::Mat decoded = cv::imdecode(frame, cv::IMREAD_COLOR);
    benchmark::DoNotOptimize(decoded.data);
  }
}

} // namespace camerabench

#endif
