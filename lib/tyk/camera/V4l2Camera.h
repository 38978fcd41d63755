#ifndef TYK_CAMERA_V4L2CAMERA_H
#define TYK_CAMERA_V4L2CAMERA_H

#include <linux/videodev2.h>

#include <memory>
#include <string>
#include <vector>

#include "tyk/camera/CameraDevice.h"
#include "tyk/camera/FrameConverter.h"
#include "tyk/camera/V4l2Io.h"
#include "tyk/core/StringList.h"

namespace tyk {
namespace camera {

/// A capture node of Video4Linux2, streaming through memory-mapped buffers dequeued without
/// waiting. Offers the YUYV and MJPEG formats of discrete frame sizes and rates.
class V4l2Camera : public CameraDevice {
public:
  /// A camera found on the nodes: its name (card name and node) and node path.
  struct Node {
    std::string name;
    std::string path;
  };
  /// The capture nodes of the folder ("video<N>", in numeric order); nodes that cannot capture
  /// or stream are skipped.
  static std::vector<Node> nodes(V4l2Io& io);

  /// Opens the node; throws when it cannot be opened.
  V4l2Camera(std::shared_ptr<V4l2Io> io, const std::string& path);
  ~V4l2Camera() override;

  tyk::core::Vector<Format> formats(bool refresh) override;
  void setFormat(int id) override;
  Format currentFormat() override;
  void start() override;
  void stop() override;
  bool isStarted() const override { return _started; }
  tyk::core::image::Image sample() override;

private:
  struct Buffer {
    void* start = nullptr;
    std::size_t length = 0;
  };
  void enumerate();
  void releaseBuffers();
  void queue(unsigned int index);
  v4l2_format readFormat();
  FrameLayout layout();

  std::shared_ptr<V4l2Io> _io;
  std::string _path;
  int _fd = -1;
  tyk::core::Vector<Format> _formats;
  std::vector<Buffer> _buffers;
  bool _started = false;
  FrameLayout _layout;
};

} // namespace camera
} // namespace tyk

#endif
