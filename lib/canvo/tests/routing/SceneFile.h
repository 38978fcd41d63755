#ifndef CANVO_ROUTING_TESTS_SCENEFILE_H
#define CANVO_ROUTING_TESTS_SCENEFILE_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "canvo/routing/Router.h"
#include "RouteProperties.h"

namespace canvo {
namespace routing {
namespace testing {

/// A routing scene of the corpus (JSON): settings, shapes, lines and an optional move of one shape.
struct SceneFile {
  struct Shape {
    unsigned id;
    Rectangle rectangle;
  };
  struct Line {
    unsigned id;
    ConnEnd source;
    ConnEnd target;
  };
  std::string name;
  std::map<unsigned, double> parameters;
  std::map<unsigned, bool> options;
  std::vector<Shape> shapes;
  std::vector<Line> lines;
  bool hasMove = false;
  unsigned moveShape = 0;
  double moveX = 0.0;
  double moveY = 0.0;

  /// Throws std::exception when the file cannot be read.
  static SceneFile load(const std::string& path);
};

/// The editor's scene settings: shared-path penalty 20, buffer 4, nudging distance 12, reverse
/// penalty 1, both options on.
void sceneSettings(Router& router);

/// A router holding a scene: shapes and connectors added, settings applied, not yet routed.
/// Counts the callbacks of each transaction.
class LoadedScene {
public:
  explicit LoadedScene(const SceneFile& scene);

  Router& router() { return _router; }
  /// Runs a transaction; returns the number of callbacks it made.
  std::size_t transaction();
  /// Moves the scene's move shape by its offset (queued).
  void applyMove();
  std::vector<RoutedLine> lines() const;
  std::vector<Rectangle> shapes() const;
  double buffer() const { return _router.routingParameter(shapeBufferDistance); }

private:
  static void count(void* context);

  const SceneFile& _scene;
  Router _router;
  std::map<unsigned, ShapeRef*> _shapes;
  std::vector<ConnRef*> _connectors;
  std::size_t _callbacks = 0;
};

} // namespace testing
} // namespace routing
} // namespace canvo

#endif
