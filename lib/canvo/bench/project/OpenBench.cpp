// Opening a project in the editor as its number of diagrams grows: the example count_to_100.vtp2
// with its diagram "Count" (three blocks, two connections, with its layout) copied to 100, 400 and
// 1,600 diagrams, and to 1,000 to set beside the interpreter's loading of the same file. Counters: seconds
// per opening, milliseconds per diagram, and the growth against the previous row, the time per diagram at
// this size over that at a quarter of it (1.0: in proportion to the size; 4.0: with the square of it).
#include <map>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "canvo/project/Project.h"

namespace {

/// The example with `diagrams` copies of its diagram "Count", each with ids of its own.
QString projectWith(int diagrams) {
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("diagrams_%1.vtp2").arg(diagrams));
  if (QFileInfo::exists(path)) {
    return path;
  }
  QFile source(QStringLiteral(EXAMPLES_DIR "/count_to_100.vtp2"));
  source.open(QIODevice::ReadOnly);
  QByteArray text = source.readAll();
  const auto block = [&text](const QByteArray& begin) {
    const int from = text.indexOf(begin);
    const int to = text.indexOf("</md:sdf>", from) + static_cast<int>(qstrlen("</md:sdf>"));
    return text.mid(from, to - from);
  };
  const QByteArray model = block("<md:sdf md:id=\"sdfmodel_count\"");
  const QByteArray layout = block("<md:sdf md:sdfmodel=\"sdfmodel_count\"");
  QByteArray models;
  QByteArray layouts;
  for (int i = 1; i < diagrams; ++i) {
    const QByteArray suffix = "_" + QByteArray::number(i);
    for (const QByteArray* part : {&model, &layout}) {
      QByteArray copy = *part;
      for (const char* id :
           {"sdfmodel_count", "actor_counter2", "actor_counter\"", "actor_increment", "edge_1", "edge_2"}) {
        QByteArray name(id);
        const bool quoted = name.endsWith('"');
        if (quoted) {
          name.chop(1);
        }
        copy.replace(QByteArray(id), name + suffix + (quoted ? "\"" : ""));
      }
      copy.replace("md:name=\"Count\"", "md:name=\"Count " + QByteArray::number(i) + "\"");
      (part == &model ? models : layouts) += copy;
    }
  }
  text.insert(text.indexOf(model) + model.size(), models);
  text.insert(text.indexOf(layout) + layout.size(), layouts);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
  return path;
}

std::map<int, double> secondsPerDiagram;

void BM_EditorOpenDiagrams(benchmark::State& state) {
  const int diagrams = static_cast<int>(state.range(0));
  const QString path = projectWith(diagrams);
  double seconds = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    canvo::project::Project project;
    if (!project.createExistingProject(QFileInfo(path))) {
      state.SkipWithError("the project does not open");
      return;
    }
    seconds = static_cast<double>(timer.nsecsElapsed()) * 1e-9;
    state.SetIterationTime(seconds);
  }
  // The example's second diagram comes beside the copies.
  const double perDiagram = seconds / (diagrams + 1);
  secondsPerDiagram[diagrams] = perDiagram;
  state.counters["open_s"] = seconds;
  state.counters["ms_per_diagram"] = perDiagram * 1e3;
  const auto quarter = secondsPerDiagram.find(diagrams / 4);
  if (quarter != secondsPerDiagram.end()) {
    state.counters["growth_vs_quarter"] = perDiagram / quarter->second;
  }
}
BENCHMARK(BM_EditorOpenDiagrams)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1000)
    ->Arg(1600)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace
