// The file blocks' steps. Value files: a reader step at the start, middle and end of a
// 1,000,000-line file (counter end_over_start), a step over a 10 MB line, and a writer line.
// Images: a reader step (load and convert) and a writer step (convert and save) per format and
// size, each beside the bare QImage load-and-convert or save of the same picture in the same run
// (counter block_over_bare, and images_per_s), and the test picture.
#include <chrono>
#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "BlockHarness.h"
#include "kavrik/units/dataexchange/blk_dataexchange_imagereader_sim/ImageReader.h"
#include "kavrik/units/dataexchange/blk_dataexchange_imagewriter_sim/ImageWriter.h"
#include "kavrik/units/dataexchange/blk_dataexchange_valuereader_sim/ValueReader.h"
#include "kavrik/units/dataexchange/blk_dataexchange_valuewriter_sim/ValueWriter.h"
#include "tyk/qt/Convert.h"

namespace {

using blocktest::BlockHarness;
namespace dx = kavrik::units::dataexchange;
typedef tyk::core::variant::Variant Variant;
// A steady clock, since the differences taken below must not jump when the system time is
// adjusted.
typedef std::chrono::steady_clock Clock;

/// The Qt application (image format plug-ins) and a scratch folder for the whole program.
struct Place {
  // QCoreApplication keeps a reference to argc and uses argv for as long as it lives. Both are
  // therefore members, declared ahead of `application` so that they are initialised before its
  // constructor reads them.
  Place() : application(argc, argv) {}
  int argc = 1;
  char name[8] = "bench";
  char* argv[2] = {name, nullptr};
  QCoreApplication application;
  QTemporaryDir folder;
};

// Built at the first call and not destroyed, so the application and the folder stay valid for
// whatever benchmark comes later, in whatever order they are run.
Place& place() {
  static Place* p = new Place;
  return *p;
}

const QString& millionLines() {
  static const QString path = [] {
    const QString file = place().folder.filePath("million.txt");
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (int i = 0; i < 1000000; ++i) {
      chunk += QByteArray::number(i) + "\t0.5\t" + QByteArray::number(i % 977) + "\n";
      // Collects a little over 1 MiB before writing, which keeps the memory use low and the number
      // of writes small. The write after the loop stores the remainder.
      if (chunk.size() > (1 << 20)) {
        out.write(chunk);
        chunk.clear();
      }
    }
    out.write(chunk);
    return file;
  }();
  return path;
}

// Returns a started reader that has already taken `skipLines` steps. The skipping happens here,
// outside the timed loops, so that its cost does not enter the results. The inputs are set before
// start().
BlockHarness valueReader(const QString& path, int skipLines) {
  BlockHarness block = BlockHarness::of<dx::ValueReader>();
  block.host().recording = false;
  block.set({{"file", Variant(path.toStdString())}, {"enable", Variant(true)}});
  block.start();
  for (int i = 0; i < skipLines; ++i) {
    block.step();
  }
  return block;
}

// The mean time of a step: 200 steps taking 3 ms give 15. `steps` must be above zero, because it
// is the divisor.
double stepMicroseconds(BlockHarness& block, int steps) {
  const Clock::time_point from = Clock::now();
  for (int i = 0; i < steps; ++i) {
    block.step();
  }
  return std::chrono::duration<double, std::micro>(Clock::now() - from).count() / steps;
}

// Arg: the line the steps start at (0, 500000 or 999000).
void BM_ValueReaderStep(benchmark::State& state) {
  BlockHarness block = valueReader(millionLines(), static_cast<int>(state.range(0)));
  for (auto _ : state) {
    block.step();
  }
  state.counters["line"] = static_cast<double>(state.range(0));
}
// 500 steps, so that the steps from line 999000 stay before the file's end.
BENCHMARK(BM_ValueReaderStep)
    ->Arg(0)
    ->Arg(500000)
    ->Arg(999000)
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

// Compares two readers of the same file within one run, so that both meet the same machine load.
// Each goes on from where its last round ended, so the rounds cover successive lines and do not
// repeat them.
void BM_ValueReaderEndOverStart(benchmark::State& state) {
  BlockHarness start = valueReader(millionLines(), 0);
  BlockHarness end = valueReader(millionLines(), 999000);
  double atStart = 0, atEnd = 0;
  for (auto _ : state) {
    atStart += stepMicroseconds(start, 200);
    atEnd += stepMicroseconds(end, 200);
  }
  state.counters["start_us"] = atStart / state.iterations();
  state.counters["end_us"] = atEnd / state.iterations();
  // The iteration count cancels out in this quotient of sums. A value near 1 means that a step
  // costs the same wherever in the file it happens.
  state.counters["end_over_start"] = atEnd / atStart;
}
BENCHMARK(BM_ValueReaderEndOverStart)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ValueReaderTenMegabyteLine(benchmark::State& state) {
  const QString path = place().folder.filePath("long.txt");
  {
    // The inner scope destroys `out`, which flushes and closes the file before the block opens it.
    // The line has four fields, the third of them 10,485,760 digits long.
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write("1 2 " + QByteArray(10 * 1024 * 1024, '7') + " 3\n");
  }
  BlockHarness block = valueReader(path, 0);
  for (auto _ : state) {
    block.step();
  }
}
BENCHMARK(BM_ValueReaderTenMegabyteLine)->Unit(benchmark::kMillisecond);

void BM_ValueWriterLine(benchmark::State& state) {
  BlockHarness block = BlockHarness::of<dx::ValueWriter>();
  block.host().recording = false;
  block.set({{"file", Variant(place().folder.filePath("written.txt").toStdString())},
             {"append", Variant(false)},
             {"enable", Variant(true)}});
  block.start();
  tyk::core::Vector<float> values;
  // The same four values are written at each step. 1.0f / 3.0f has no finite decimal form, so the
  // line also contains a number that does not convert to a short exact text.
  values << 0.5f << 1.0f / 3.0f << 100.0f << -2.5f;
  block.set("input", Variant(values));
  for (auto _ : state) {
    block.step();
  }
}
BENCHMARK(BM_ValueWriterLine)->Unit(benchmark::kMicrosecond);

// Makes a BGR picture of smooth gradients from the coordinates alone, so the writer and reader
// benchmarks work on the same content at a given size. The casts wrap large values: at x = 639, y
// = 479 the third channel is 478, stored as 222.
tyk::core::image::Image scene(int width, int height) {
  tyk::core::image::Image image(
      tyk::core::image::ImageInfo(unsigned(width), unsigned(height), tyk::core::image::BGR));
  for (int y = 0; y < height; ++y) {
    // Rows are found through step(), the distance between rows in bytes, because it may be larger
    // than 3 * width.
    unsigned char* row = image.data() + y * image.step();
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<unsigned char>(x / 3 + y / 5);
      row[3 * x + 1] = static_cast<unsigned char>(y / 2);
      row[3 * x + 2] = static_cast<unsigned char>((x * y) / 640);
    }
  }
  return image;
}

// The first benchmark argument indexes this array, so its order must agree with the argument lists
// of the two image benchmarks.
const char* const formatNames[] = {"bmp", "png", "jpg"};

// Both times are totals in milliseconds over the whole run. With 100 iterations and 500 ms for the
// block, block_ms is 5 and images_per_s is 200.
void imageCounters(benchmark::State& state, double block, double bare) {
  state.counters["block_ms"] = block / state.iterations();
  state.counters["bare_ms"] = bare / state.iterations();
  state.counters["block_over_bare"] = block / bare;
  state.counters["images_per_s"] = 1000.0 * state.iterations() / block;
}

// Args: format (0 bmp, 1 png, 2 jpg), width, height.
void BM_ImageWriterStep(benchmark::State& state) {
  // Called for its effect: the Qt application has to exist before the image formats are used.
  place();
  const char* format = formatNames[state.range(0)];
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  // A folder of its own for each run, so that files of another format or size cannot mix in; it is
  // removed when the function returns.
  QTemporaryDir folder;
  BlockHarness block = BlockHarness::of<dx::ImageWriter>();
  block.host().recording = false;
  block.set({{"directory", Variant(folder.path().toStdString())},
             {"prefix", Variant(std::string("w"))},
             {"numzeros", Variant(1)},
             {"format", Variant(dx::ImageWriter::formats().indexOf(format))},
             {"enable", Variant(true)},
             {"image", Variant(scene(width, height))}});
  block.start();
  const tyk::core::image::Image image = scene(width, height);
  const QString bare = folder.filePath(QString("bare.") + format);
  double blockMs = 0, bareMs = 0;
  for (auto _ : state) {
    // The block and the bare save are timed by hand, one after the other in the same iteration.
    // The time the library reports covers both, so the comparison has to be read from the
    // counters.
    Clock::time_point from = Clock::now();
    block.step();
    blockMs += std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    from = Clock::now();
    tyk::qt::convert(image, true).save(bare);
    bareMs += std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    // Without a "step" state no image was stored, and the times would describe a step that did
    // nothing. SkipWithError() does not leave the loop by itself, hence the break.
    if (block.host().states.count("step") == 0) {
      state.SkipWithError("nothing saved");
      break;
    }
  }
  imageCounters(state, blockMs, bareMs);
  state.SetLabel(std::string(format) + " " + std::to_string(width) + "x" + std::to_string(height));
}
// Two products, one per size, give 3 formats x 2 sizes = 6 runs. A single product over both widths
// and both heights would add mixed sizes such as 320x480.
BENCHMARK(BM_ImageWriterStep)
    ->ArgsProduct({{0, 1, 2}, {320}, {240}})
    ->ArgsProduct({{0, 1, 2}, {640}, {480}})
    ->Unit(benchmark::kMillisecond);

void BM_ImageReaderStep(benchmark::State& state) {
  place();
  const char* format = formatNames[state.range(0)];
  const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
  QTemporaryDir folder;
  // The folder holds this one file, and it must exist before start(), where the block lists the
  // folder. With "number" at -1 the index goes from 0 to 1 and wraps back to 0, so each step loads
  // the file again; a fixed 0 would load it once and then return early.
  const QString file = folder.filePath(QString("r_0.") + format);
  tyk::qt::convert(scene(width, height), true).save(file);
  BlockHarness block = BlockHarness::of<dx::ImageReader>();
  block.host().recording = false;
  block.set({{"directory", Variant(folder.path().toStdString())},
             {"prefix", Variant(std::string("r"))},
             {"number", Variant(-1)},
             {"test", Variant(false)}});
  block.start();
  double blockMs = 0, bareMs = 0;
  for (auto _ : state) {
    Clock::time_point from = Clock::now();
    block.step();
    blockMs += std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    from = Clock::now();
    // Without DoNotOptimize() the unused result could let the compiler drop work that is meant to
    // be timed.
    benchmark::DoNotOptimize(tyk::qt::convert(QImage(file)));
    bareMs += std::chrono::duration<double, std::milli>(Clock::now() - from).count();
  }
  imageCounters(state, blockMs, bareMs);
  state.SetLabel(std::string(format) + " " + std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(BM_ImageReaderStep)
    ->ArgsProduct({{0, 1, 2}, {320}, {240}})
    ->ArgsProduct({{0, 1, 2}, {640}, {480}})
    ->Unit(benchmark::kMillisecond);

void BM_TestPicture(benchmark::State& state) {
  long long i = 0;
  for (auto _ : state) {
    // The index grows with each iteration, so the dots move and the pictures drawn are not all the
    // same one.
    benchmark::DoNotOptimize(dx::ImageReader::test(i++));
  }
}
BENCHMARK(BM_TestPicture)->Unit(benchmark::kMicrosecond);

} // namespace
