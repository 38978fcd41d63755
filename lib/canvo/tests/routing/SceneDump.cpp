// Routes a corpus scene and prints the routes as JSON with the transaction's time, for the
// comparison with the reference router (oracle/compare.mjs). With a move in the scene, the routes
// are those after the move and the time is the move's transaction.
#include <chrono>
#include <cstdio>
#include <exception>

#include "SceneFile.h"

using canvo::routing::testing::LoadedScene;
using canvo::routing::testing::RoutedLine;
using canvo::routing::testing::SceneFile;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SCENE.json\n", argv[0]);
    return 2;
  }
  try {
    const SceneFile file = SceneFile::load(argv[1]);
    LoadedScene scene(file);
    auto start = std::chrono::steady_clock::now();
    std::size_t changed = scene.transaction();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const double fullMs = ms;
    if (file.hasMove) {
      scene.applyMove();
      start = std::chrono::steady_clock::now();
      changed = scene.transaction();
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    std::printf("{\"fullMs\":%.3f,\"ms\":%.3f,\"changed\":%zu,\"lines\":[", fullMs, ms, changed);
    const std::vector<RoutedLine> lines = scene.lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::printf("%s{\"id\":%u,\"routed\":%s,\"points\":[", i ? "," : "", file.lines[i].id,
                  lines[i].routed ? "true" : "false");
      for (std::size_t p = 0; p < lines[i].route.size(); ++p) {
        std::printf("%s[%.17g,%.17g]", p ? "," : "", lines[i].route.ps[p].x, lines[i].route.ps[p].y);
      }
      std::printf("]}");
    }
    std::printf("]}\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
