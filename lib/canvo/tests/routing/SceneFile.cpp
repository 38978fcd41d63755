/*
 * Reads a routing scene from JSON and sets up a router with it for tests and tools. Loading only
 * fills plain data; the LoadedScene constructor then applies the settings, adds shapes and
 * connectors under their ids from the file and hooks a counter to each connector. Nothing is
 * routed until transaction() runs, and a move is only queued until the transaction after it. The
 * loaded scene keeps a reference to its SceneFile, which must therefore outlive it.
 */
#include "SceneFile.h"

// Boost's JSON reader still uses the bind placeholders of the global namespace; it asks for them
// here instead of through a deprecation note.
#define BOOST_BIND_GLOBAL_PLACEHOLDERS
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

namespace canvo {
namespace routing {
namespace testing {

SceneFile SceneFile::load(const std::string& path) {
  boost::property_tree::ptree tree;
  boost::property_tree::read_json(path, tree);
  SceneFile scene;
  // The path stands in for a missing name.
  scene.name = tree.get<std::string>("name", path);
  if (const auto settings = tree.get_child_optional("settings")) {
    if (const auto parameters = settings->get_child_optional("parameters")) {
      for (const auto& entry : *parameters) {
        // The keys are parameter numbers written as text; std::stoul throws if a key does not
        // start with a number.
        scene.parameters[static_cast<unsigned>(std::stoul(entry.first))] = entry.second.get_value<double>();
      }
    }
    if (const auto options = settings->get_child_optional("options")) {
      for (const auto& entry : *options) {
        scene.options[static_cast<unsigned>(std::stoul(entry.first))] = entry.second.get_value<bool>();
      }
    }
  }
  // Unlike settings and move, shapes and lines are required: get_child throws when they are
  // missing.
  for (const auto& entry : tree.get_child("shapes")) {
    const auto& s = entry.second;
    scene.shapes.push_back(
        Shape{s.get<unsigned>("id"), Rectangle(Point(s.get<double>("x1"), s.get<double>("y1")),
                                               Point(s.get<double>("x2"), s.get<double>("y2")))});
  }
  for (const auto& entry : tree.get_child("lines")) {
    const auto& l = entry.second;
    scene.lines.push_back(
        Line{l.get<unsigned>("id"),
             ConnEnd(Point(l.get<double>("sx"), l.get<double>("sy")), l.get<unsigned>("sdir")),
             ConnEnd(Point(l.get<double>("tx"), l.get<double>("ty")), l.get<unsigned>("tdir"))});
  }
  if (const auto move = tree.get_child_optional("move")) {
    scene.hasMove = true;
    scene.moveShape = move->get<unsigned>("shape");
    scene.moveX = move->get<double>("dx");
    scene.moveY = move->get<double>("dy");
  }
  return scene;
}

void sceneSettings(Router& router) {
  router.setRoutingParameter(fixedSharedPathPenalty, 20);
  router.setRoutingParameter(shapeBufferDistance, 4);
  router.setRoutingParameter(idealNudgingDistance, 12);
  router.setRoutingParameter(reverseDirectionPenalty, 1);
  router.setRoutingOption(nudgeOrthogonalSegmentsConnectedToShapes, true);
  router.setRoutingOption(penaliseOrthogonalSharedPathsAtConnEnds, true);
}

LoadedScene::LoadedScene(const SceneFile& scene) : _scene(scene), _router(OrthogonalRouting) {
  // Settings come from the file alone; sceneSettings is not applied here. Numbers the router does
  // not know make it throw.
  for (const auto& p : scene.parameters) {
    _router.setRoutingParameter(static_cast<RoutingParameter>(p.first), p.second);
  }
  for (const auto& o : scene.options) {
    _router.setRoutingOption(static_cast<RoutingOption>(o.first), o.second);
  }
  for (const SceneFile::Shape& s : scene.shapes) {
    _shapes[s.id] = _router.addShape(s.rectangle, s.id);
  }
  for (const SceneFile::Line& l : scene.lines) {
    ConnRef* c = _router.addConnector(l.source, l.target, l.id);
    c->setRoutingType(ConnType_Orthogonal);
    c->setHateCrossings(true);
    // The counter is reached through this, so the object must stay at its address while the router
    // can call back.
    c->setCallback(&LoadedScene::count, this);
    _connectors.push_back(c);
  }
}

void LoadedScene::count(void* context) { ++static_cast<LoadedScene*>(context)->_callbacks; }

std::size_t LoadedScene::transaction() {
  // Reset first, so the result counts this transaction alone.
  _callbacks = 0;
  _router.processTransaction();
  return _callbacks;
}

void LoadedScene::applyMove() {
  if (!_scene.hasMove) {
    return;
  }
  // Throws std::out_of_range if the move names a shape that is not in the scene.
  ShapeRef* shape = _shapes.at(_scene.moveShape);
  const Rectangle r = shape->rectangle();
  // Both corners shift by the same offset, so the size stays.
  _router.moveShape(shape,
                    Rectangle(Point(r.left() + _scene.moveX, r.top() + _scene.moveY),
                              Point(r.right() + _scene.moveX, r.bottom() + _scene.moveY)),
                    false);
}

// Same order as the lines of the scene file, so callers can match results to ids by index.
std::vector<RoutedLine> LoadedScene::lines() const {
  std::vector<RoutedLine> result;
  for (const ConnRef* c : _connectors) {
    result.push_back(RoutedLine{c->source(), c->target(), c->displayRoute(), c->isRouted()});
  }
  return result;
}

// Ordered by id, because the shapes are kept in a map, and not in the order of the file.
std::vector<Rectangle> LoadedScene::shapes() const {
  std::vector<Rectangle> result;
  for (const auto& s : _shapes) {
    result.push_back(s.second->rectangle());
  }
  return result;
}

} // namespace testing
} // namespace routing
} // namespace canvo
