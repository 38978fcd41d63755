// The Path Driver dialog's path scene on the offscreen platform: a new path of 1000 poses (one dot
// per pose) and the same path handed over again, as every refresh of a running block does.
#include <cmath>

#include <benchmark/benchmark.h>

#include "kavrik/units/navigation/blk_navigation_pathdriver_gui/PathScene.h"

namespace {

using tyk::navigation::Path;
using tyk::navigation::Pose;

Path spiral(int count, float scale) {
  Path path;
  for (int i = 0; i < count; ++i) {
    const float angle = 0.05f * static_cast<float>(i);
    path.append(Pose(scale * angle * std::cos(angle), scale * angle * std::sin(angle), angle));
  }
  return path;
}

void BM_PathSceneSetPath1000(benchmark::State& state) {
  kavrik::units::navigation::dialog::PathScene scene;
  const Path paths[2] = {spiral(1000, 10.0f), spiral(1000, 11.0f)};
  int i = 0;
  for (auto _ : state) {
    scene.setPath(paths[i]);
    i = 1 - i;
  }
}
BENCHMARK(BM_PathSceneSetPath1000)->Unit(benchmark::kMillisecond);

// Every other call starts from an empty scene, so that 1000 dots are made (and then dropped).
void BM_PathSceneSetPath1000FromEmpty(benchmark::State& state) {
  kavrik::units::navigation::dialog::PathScene scene;
  const Path path = spiral(1000, 10.0f);
  for (auto _ : state) {
    scene.setPath(path);
    state.PauseTiming();
    scene.setPath(Path());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PathSceneSetPath1000FromEmpty)->Unit(benchmark::kMillisecond);

void BM_PathSceneSetEqualPath1000(benchmark::State& state) {
  kavrik::units::navigation::dialog::PathScene scene;
  const Path path = spiral(1000, 10.0f);
  scene.setPath(path);
  for (auto _ : state) {
    // A copy made as a refresh does: equal content, not the stored vector itself.
    scene.setPath(Path(path.constData(), path.constData() + path.size()));
  }
}
BENCHMARK(BM_PathSceneSetEqualPath1000)->Unit(benchmark::kMicrosecond);

} // namespace
