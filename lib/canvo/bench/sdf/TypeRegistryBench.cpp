// The editor's type registries: a cached block picture against composing it from the files, and
// registering 150 unit types with icons and translations (the framework's reading alone beside it).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include "canvo/sdf/ActorTypeRegistry.h"
#include "canvo/sdf/PixmapGenerator.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/qt/translation/Manager.h"

namespace {

using canvo::sdf::PixmapGenerator;

// Times composing a block picture with and without its cache, and loading freshly written unit
// types with and without the editor's registry. The icon files are made once, in a temporary
// folder, and shared by both picture benchmarks through icons(). The type benchmarks share
// registerTypes(), which writes a new set of 150 units in paused time before each load. main()
// loads the schemas and base types first, because the unit files are read against them.
struct Icons {
  QTemporaryDir dir;
  PixmapGenerator::Folders folders;
  morlin::model::GuiInfo::IconSpecPtr spec = boost::make_shared<morlin::model::GuiInfo::IconSpec>();

  Icons() {
    QImage base(48, 48, QImage::Format_ARGB32);
    base.fill(Qt::white);
    base.save(dir.filePath("base.png"));
    QImage sheet(32, 32, QImage::Format_ARGB32);
    sheet.fill(Qt::red);
    sheet.save(dir.filePath("sheet.png"));
    QFile map(dir.filePath("parts.map"));
    map.open(QIODevice::WriteOnly);
    // Cuts the 32 x 32 sheet into 16 x 16 tiles and names three of them: a is top left, b top
    // right and c bottom left.
    map.write("<i xmlns:map=\"u\"><map:imageMap map:image=\"sheet.png\">"
              "<map:item map:name=\"a\" map:left=\"0\" map:top=\"0\" map:width=\"16\" map:height=\"16\"/>"
              "<map:item map:name=\"b\" map:left=\"16\" map:top=\"0\" map:width=\"16\" map:height=\"16\"/>"
              "<map:item map:name=\"c\" map:left=\"0\" map:top=\"16\" map:width=\"16\" map:height=\"16\"/>"
              "</map:imageMap></i>");
    map.close();
    // Two folders to search. The first is never created here, so the pictures can only be found in
    // the second.
    folders = {boost::filesystem::path(dir.filePath("device").toStdString()),
               boost::filesystem::path(dir.path().toStdString())};
    for (const char* item : {"[lt]", "[rt]", "[rb]"}) {
      // The key follows from the number of items already in the list: 0, 1 and 2 give a, b and c,
      // matching the names in parts.map. It must therefore be formed before the push_back().
      const std::string key(1, static_cast<char>('a' + spec->size()));
      spec->push_back(boost::make_shared<const morlin::model::GuiInfo::IconSpecItem>("parts.map", key, item));
    }
  }
};

Icons& icons() {
  static Icons made;
  return made;
}

void BM_CompositionCacheHit(benchmark::State& state) {
  Icons& set = icons();
  // Fills the cache outside the loop, so the timed calls ask for a picture that has been composed
  // already.
  PixmapGenerator::generatePixmap("base.png", set.folders, set.spec);
  for (auto _ : state) {
    benchmark::DoNotOptimize(PixmapGenerator::generatePixmap("base.png", set.folders, set.spec));
  }
  // An inverted rate is elapsed time divided by the value, and scaling the count by 1e-6 makes
  // that microseconds per call: 1,000,000 iterations in 2 s give a value of 1 and a result of 2.
  state.counters["us_per_hit"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompositionCacheHit)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_CompositionFromFiles(benchmark::State& state) {
  Icons& set = icons();
  for (auto _ : state) {
    // Has to run in every iteration, as the call below fills the cache again. Its own cost is part
    // of the time.
    PixmapGenerator::clearCache();
    benchmark::DoNotOptimize(PixmapGenerator::generatePixmap("base.png", set.folders, set.spec));
  }
  state.counters["us_per_compose"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CompositionFromFiles)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 150 unit folders, one type each, with an icon and translations; XML ids unique per round.
void writeUnits(const QString& folder, int round) {
  QImage icon(24, 24, QImage::Format_ARGB32);
  icon.fill(Qt::blue);
  for (int i = 0; i < 150; ++i) {
    const QString unit = QStringLiteral("%1/u%2.unit").arg(folder).arg(i);
    QDir().mkpath(unit);
    icon.save(unit + "/icon.png");
    QFile file(unit + "/unit.xml");
    file.open(QIODevice::WriteOnly);
    // Round 3, unit 17 gives "Bench 3 17". The text serves as type id, display name and
    // translation key. The registry is one singleton across rounds, so a repeated id would meet
    // the type loaded earlier.
    const QByteArray id = QStringLiteral("Bench %1 %2").arg(round).arg(i).toUtf8();
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\" "
               "xmlns:tr=\"urn:tr\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\"><unit:unittypes>"
               "<unit:unittype unit:id=\"" +
               id +
               "\"><unit:typeTemplates/><unit:connectors><unit:in/><unit:out/></unit:connectors><unit:state/>"
               "<unit:guiinfo><unit:description><unit:name>" +
               id +
               "</unit:name><unit:icon unit:filename=\"icon.png\"/></unit:description></unit:guiinfo>"
               "</unit:unittype></unit:unittypes><unit:translations><tr:item tr:key=\"" +
               id + "\"><tr:translation tr:lang=\"de\">DE " + id +
               "</tr:translation></tr:item></unit:translations></unit:units>\n");
  }
}

void registerTypes(benchmark::State& state, bool editor) {
  // Shared by both benchmarks and never reset, so the second one run continues the numbering:
  // after rounds 1 to 5 it starts at 6.
  static int round = 0;
  // The only difference between the two benchmarks is whether the editor's registry is up during
  // the load. done() also follows each run, so it has to accept a registry that is already closed.
  if (editor) {
    canvo::sdf::ActorTypeRegistry::init();
  } else {
    canvo::sdf::ActorTypeRegistry::done();
  }
  for (auto _ : state) {
    state.PauseTiming();
    QTemporaryDir dir;
    writeUnits(dir.path(), ++round);
    state.ResumeTiming();
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(
        boost::filesystem::path(dir.path().toStdString()));
  }
  canvo::sdf::ActorTypeRegistry::done();
  // One iteration loads all 150 types, so this is milliseconds per set, not per type: 5 iterations
  // in 1 s give 200.
  state.counters["ms_per_150_types"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1e-3,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Register150TypesWithEditor(benchmark::State& state) { registerTypes(state, true); }
BENCHMARK(BM_Register150TypesWithEditor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_Register150TypesFrameworkOnly(benchmark::State& state) { registerTypes(state, false); }
BENCHMARK(BM_Register150TypesFrameworkOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir settings;
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QSettings().setValue("translationsdir", settings.path());
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  morlin::singletons_init(nullptr, "UTF-8");
  {
    // The inner block ends the serializer's life before singletons_done() is called.
    util::XmlSerializer serializer;
    const boost::filesystem::path build(VANTEL_BUILD_TREE);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(build / "schema");
    morlin::model::TypeRegistry::loadTypes(build / "config" / "types.xml");
    // The same prefix that writeUnits() uses for its translation elements; it is set before any of
    // those files is loaded.
    tyk::qt::translation::Manager::singleton().setXmlNamespace(QStringLiteral("tr"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  morlin::singletons_done();
  return 0;
}
