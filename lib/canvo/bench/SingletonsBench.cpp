// The editor's start-up as the main program performs it, once per process: the settings file read,
// the singletons made (with the Python probe, reported beside) and the system loaded from the
// build tree.
#include <chrono>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "canvo/Singletons.h"
#include "tessil/Log.h"

namespace {

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_StartUpToLoadedSystem(benchmark::State& state) {
  QTemporaryDir folder;
  const QString build = QStringLiteral(VANTEL_BUILD_TREE);
  QFile ini(folder.filePath("vantel2.ini"));
  ini.open(QIODevice::WriteOnly);
  ini.write(("[General]\nconfigdir=" + build + "/config\nschemadir=" + build + "/schema\nunitsdir=" + build +
             "/units\ndevicesdir=" + build + "/devices\ntranslationsdir=" + build + "/translations\n")
                .toUtf8());
  ini.close();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    canvo::readIni(folder.filePath("vantel2.ini"));
    canvo::singletons_init(nullptr, 4);
    const double initialised = secondsSince(start);
    canvo::loadSystem(4);
    state.counters["init_with_python_probe_s"] = initialised;
    state.counters["total_s"] = secondsSince(start);
    state.PauseTiming();
    canvo::singletons_done();
    state.ResumeTiming();
  }
}
// Once: the interpreter and the framework start once per process.
BENCHMARK(BM_StartUpToLoadedSystem)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("canvo_startup_bench"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
