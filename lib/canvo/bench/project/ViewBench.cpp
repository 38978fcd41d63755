// The project view on a project of 20 subprograms of 100 blocks: opening the view with every tab
// beside building the same 20 diagram scenes and views alone in the same run (the ratio is the
// view's own cost), switching between two subprogram tabs with five floating dialogs each, and
// the exports (tabs already open, A4 at 300 dpi) beside plain QPrinter / QImageWriter references.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDockWidget>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QImageWriter>
#include <QPainter>
#include <QPrinter>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Device.h"
#include "canvo/project/Manager.h"
#include "canvo/project/ProgramExporter.h"
#include "canvo/project/Project.h"
#include "canvo/project/SDFView.h"
#include "canvo/project/View.h"
#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sdf/schematic/View.h"
#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Project.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "morlin/sdf/model/ActorVariantDescriptor.h"
#include "morlin/sdf/model/ActorVariantRegistry.h"
#include "morlin/sdf/model/Model.h"
#include "morlin/sdf/model/SDFGraph.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

// Builds one project file on first use, loads it again for each benchmark that needs a project,
// and times the view, tab switches and exports with a steady clock beside the library's own
// timing. projectFile() writes the file into `folder`, openProject() loads it, and a View is then
// given the released project. The export benchmarks go through compareWithReference(), which runs
// export and reference in turn. main() must set up the registries and `folder` before any
// benchmark runs.
constexpr int Subprograms = 20;
constexpr int Blocks = 100;

// Set by main() just before the benchmarks run and deleted after them. The project file and the
// exported files live in it, so projectFile() must not be called while it is null.
QTemporaryDir* folder = nullptr;

// The file: 20 subprograms of 100 addition blocks on the generic device, each block placed.
QString projectFile() {
  // The path doubles as the marker that the file is written: the first call builds and saves the
  // project, later calls return at once, and the benchmarks share one file.
  static QString path;
  if (!path.isEmpty()) {
    return path;
  }
  canvo::project::Project source;
  source.createPlainProject();
  const auto model = source.morlinProject();
  const auto type =
      morlin::sdf::ActorTypeRegistry::singleton()->getId(util::XmlString("TYK GmbH Basic Addition"));
  morlin::device::model::DeviceInstance* generic = nullptr;
  for (const auto& device : source.devices()) {
    if (device->deviceInstance()->instanceName().toStdString() == "Generic") {
      generic = device->deviceInstance().get();
    }
  }
  for (int s = 0; s < Subprograms; ++s) {
    const auto subprogram =
        morlin::sdf::Model::create(model.get(), util::XmlString("Sub" + std::to_string(s)));
    model->addSDFModel(subprogram);
    const auto variant =
        model->actorVariantRegistry()->getAVD(subprogram, type, util::XmlString("Addition"), generic);
    const auto editor = source.getModelController(subprogram);
    for (int b = 0; b < Blocks; ++b) {
      const auto actor = subprogram->getSDFGraph()->addVertex(
          type, util::XmlString("add" + std::to_string(b)), generic, variant->id());
      // Ten blocks to a row, 100 apart across and 80 apart down: block 37 has column 7 and row 3
      // and lands at (700, 240). At 60 x 40 each, neighbours keep a gap of 40 both ways.
      editor->addActorItem(actor, QPointF(100 * (b % 10), 80 * (b / 10)), QSize(60, 40), true, false);
    }
  }
  path = folder->filePath("view.vtp2");
  source.saveAs(QFileInfo(path));
  return path;
}

// Returns null when the file cannot be loaded, which the benchmarks turn into SkipWithError().
// Each call gives a separate Project, so no benchmark works on an instance another has used.
std::unique_ptr<canvo::project::Project> openProject() {
  auto project = std::make_unique<canvo::project::Project>();
  if (!project->createExistingProject(QFileInfo(projectFile()))) {
    return nullptr;
  }
  return project;
}

// The scenes and views alone, timed per iteration into `seconds`.
double scenesAlone(canvo::project::Project& project) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::unique_ptr<canvo::sdf::schematic::View>> views;
  std::vector<canvo::sdf::schematic::ModelPtr> scenes;
  for (const auto& model : project.sdfModels()) {
    scenes.push_back(canvo::sdf::schematic::Model::create(model));
    views.emplace_back(new canvo::sdf::schematic::View(scenes.back().get(), nullptr));
  }
  // Delivers the events that building the scenes and views has posted, so deferred work counts
  // here just as it does in the view's own timing.
  QApplication::processEvents();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Runs after the clock is read, so it is not counted. `scenes` is declared last and therefore
  // destroyed first; the views let go of their scenes before that happens.
  for (auto& view : views) {
    view->setScene(nullptr);
  }
  return seconds;
}

void BM_OpenViewWithAllTabs(benchmark::State& state) {
  double viewSeconds = 0;
  double aloneSeconds = 0;
  for (auto _ : state) {
    // Loading the project and timing the bare scenes stay out of the library's time. Both
    // measurements use the same project in the same iteration, which keeps their ratio comparable.
    state.PauseTiming();
    std::unique_ptr<canvo::project::Project> project = openProject();
    if (!project) {
      state.SkipWithError("the project does not open");
      break;
    }
    aloneSeconds += scenesAlone(*project);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    // release() ends the unique_ptr's ownership; from here only the view is deleted, and the
    // project is reached through it.
    auto* const view = new canvo::project::View(project.release());
    for (const auto& model : view->project()->sdfModels()) {
      view->on_raiseView(model->subprogram(), false);
    }
    QApplication::processEvents();
    viewSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    // Every subprogram of the file (the plain project's own one too) and the main program.
    const bool complete = view->count() == view->project()->sdfModels().size() + 1;
    delete view;
    if (!complete) {
      state.SkipWithError("tabs missing");
      break;
    }
    state.ResumeTiming();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ms_per_open"] = 1000.0 * viewSeconds / n;
  state.counters["ms_scenes_alone"] = 1000.0 * aloneSeconds / n;
  // Both sums cover the same iterations, so the ratio needs no division by n: 0.9 s against 0.6 s
  // gives 1.5. The guard avoids dividing by zero.
  state.counters["ratio_to_scenes_alone"] = aloneSeconds > 0 ? viewSeconds / aloneSeconds : 0;
}
BENCHMARK(BM_OpenViewWithAllTabs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SwitchBetweenSubprogramTabs(benchmark::State& state) {
  std::unique_ptr<canvo::project::Project> owned = openProject();
  if (!owned) {
    state.SkipWithError("the project does not open");
    return;
  }
  canvo::project::Project* const project = owned.get();
  canvo::project::Manager::singleton()->setActiveProject(project);
  auto* const view = new canvo::project::View(owned.release());
  view->resize(1200, 800);
  view->show();
  const auto models = project->sdfModels();
  for (int i = 0; i < 2; ++i) {
    view->on_raiseView(models.at(i)->subprogram(), true);
    // Five floating dock windows, as unit dialogs are.
    canvo::project::SDFView* const tab = view->sdfView(models.at(i));
    for (int d = 0; d < 5; ++d) {
      // Parented to the tab, so the dialogs are deleted with it and need no cleanup here.
      auto* const dialog = new QDockWidget(QStringLiteral("Dialog"), tab);
      dialog->setObjectName(QStringLiteral("dialog%1").arg(d));
      dialog->setAllowedAreas(Qt::NoDockWidgetArea);
      tab->addDockWidget(Qt::BottomDockWidgetArea, dialog);
      dialog->setFloating(true);
      dialog->show();
    }
  }
  QApplication::processEvents();
  // Alternates between tab indexes 1 and 2, so each iteration asks for another tab than the one
  // before. Setting the same index again would leave nothing to switch.
  int next = 1;
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    view->setCurrentIndex(next);
    // Repaints and layout requests arrive as events, so they must run before the clock is read.
    QApplication::processEvents();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    next = next == 1 ? 2 : 1;
  }
  state.counters["ms_per_switch"] = 1000.0 * seconds / static_cast<double>(state.iterations());
  // Clears the manager's reference first, so that it is not left with a project whose view is
  // gone.
  canvo::project::Manager::singleton()->setActiveProject(nullptr);
  delete view;
}
BENCHMARK(BM_SwitchBetweenSubprogramTabs)->Unit(benchmark::kMillisecond);

// The open view's subprogram scenes, captioned, as the project export draws them.
QList<canvo::project::ProgramExporter::Page> exportPages(canvo::project::View* view) {
  QList<canvo::project::ProgramExporter::Page> pages;
  for (const auto& model : view->project()->sdfModels()) {
    canvo::project::ProgramExporter::Page page;
    // A raw pointer to the tab's scene: the subprogram's tab must already have been raised, and
    // the view has to outlive the returned pages.
    page.scene = view->sdfView(model)->model().get();
    page.captioned = true;
    page.caption = model->data(canvo::sdf::model::ModelIndex::null, canvo::sdf::model::NameRole).toString();
    pages.append(page);
  }
  return pages;
}

// The reference: the same scenes into one A4 PDF at 300 dpi with plain render calls.
void renderPlainly(const QList<canvo::project::ProgramExporter::Page>& pages, const QString& file) {
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(file);
  // Replaces the resolution the constructor chose. The printer settings have to be in place before
  // the painter starts, as an active printer refuses such changes.
  printer.setResolution(300);
  printer.setPageSize(QPageSize(QPageSize::A4));
  // Starts the first page. Declared after the printer, it is destroyed first, which finishes the
  // PDF before this function returns and keeps that work inside the timed call.
  QPainter painter(&printer);
  bool first = true;
  for (const auto& page : pages) {
    // Only the second and later scenes ask for a page, so 21 scenes take 20 newPage() calls. A
    // call before the first scene would leave a blank page.
    if (!first) {
      printer.newPage();
    }
    first = false;
    page.scene->render(&painter, QRectF(), page.scene->itemsBoundingRect(), Qt::KeepAspectRatio);
  }
}

double secondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Runs the export and its reference side by side each iteration and reports both in
// milliseconds with their ratio.
void compareWithReference(benchmark::State& state, const char* exportCounter, const char* referenceCounter,
                          const std::function<bool()>& exportOnce, const std::function<void()>& referenceOnce) {
  double exportSeconds = 0;
  double referenceSeconds = 0;
  // The library's own time for an iteration covers export and reference together; the counters set
  // after the loop are what separates the two.
  for (auto _ : state) {
    bool written = false;
    exportSeconds += secondsOf([&] { written = exportOnce(); });
    referenceSeconds += secondsOf(referenceOnce);
    // Checked after both runs, outside either timing. The early return skips the counters, so a
    // failed export leaves no figures, while the caller still carries on to its own cleanup.
    if (!written) {
      state.SkipWithError("the export failed");
      return;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters[exportCounter] = 1000.0 * exportSeconds / n;
  state.counters[referenceCounter] = 1000.0 * referenceSeconds / n;
  state.counters["ratio_to_reference"] = referenceSeconds > 0 ? exportSeconds / referenceSeconds : 0;
}

// Project export of the 20 subprograms as PDF (range 0) or PostScript (range 1).
void BM_ExportProject(benchmark::State& state) {
  const bool postScript = state.range(0) == 1;
  std::unique_ptr<canvo::project::Project> owned = openProject();
  if (!owned) {
    state.SkipWithError("the project does not open");
    return;
  }
  auto* const view = new canvo::project::View(owned.release());
  // exportPages() takes the scenes from the tabs, so every subprogram needs its tab before the
  // pages are gathered.
  for (const auto& model : view->project()->sdfModels()) {
    view->on_raiseView(model->subprogram(), false);
  }
  const QList<canvo::project::ProgramExporter::Page> pages = exportPages(view);
  canvo::project::ProgramExporter::Options options;
  options.resolution = 300;
  options.paperSize = int(QPageSize::A4);
  // The file name is the only thing passed to writePdfPs() that differs between the two formats;
  // the options are the same. The reference is a PDF in both runs.
  const QString file = folder->filePath(postScript ? "project.ps" : "project.pdf");
  const QString reference = folder->filePath("reference.pdf");
  compareWithReference(
      state, "ms_per_project_export", "ms_reference_render",
      [&] { return canvo::project::ProgramExporter::writePdfPs(file, pages, options); },
      [&] { renderPlainly(pages, reference); });
  delete view;
}
BENCHMARK(BM_ExportProject)->Arg(0)->Arg(1)->ArgName("postscript")->Unit(benchmark::kMillisecond)->Iterations(3);

// Image export of a 4000 x 3000 drawing to PNG beside a plain render and QImageWriter write.
void BM_ExportImage(benchmark::State& state) {
  QGraphicsScene scene;
  // Blocks are 100 apart, so the last one is at (3900, 2900). Each label starts 2 below its block
  // of height 40, and x * 30 + y numbers them without repeats: x = 2, y = 5 gives add65.
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 30; ++y) {
      scene.addRect(x * 100, y * 100, 60, 40, QPen(Qt::black), QBrush(QColor(200, 220, 255)));
      scene.addText(QStringLiteral("add%1").arg(x * 30 + y))->setPos(x * 100, y * 100 + 42);
    }
  }
  // Invisible, but it stretches the scene's bounds to about 4000 x 3000; without it they would end
  // near the last block.
  scene.addRect(0, 0, 4000, 3000, QPen(Qt::NoPen));
  const QString file = folder->filePath("drawing.png");
  const QString reference = folder->filePath("reference.png");
  compareWithReference(
      state, "ms_per_image_export", "ms_reference_image",
      [&] {
        QImageWriter writer(file, QByteArray());
        return canvo::project::ProgramExporter::writeImage(&scene, &writer, file);
      },
      [&] {
        const QRectF source = scene.itemsBoundingRect();
        QImage image(source.size().toSize(), QImage::Format_ARGB32);
        QPainter painter(&image);
        scene.render(&painter, QRectF(), source, Qt::KeepAspectRatio);
        // The painter has to let go of the image before it is written.
        painter.end();
        QImageWriter(reference, QByteArray()).write(image);
      });
}
BENCHMARK(BM_ExportImage)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is created, as the platform plugin is chosen there; offscreen
  // needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelBench"));
  QCoreApplication::setApplicationName(QStringLiteral("canvo_view_bench"));
  // Names, format and path are all set before the first QSettings object, so the value below lands
  // in the temporary folder and not in the user's own settings.
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  QSettings().setValue("Models/SDF/DefaultTimeSlice", 0.01);
  tessil::Log::registerReceiver([](tessil::Log::LogMessageVerbosity, const std::string&) {},
                                tessil::Log::VerbosityAlways);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // Paired with singletons_done() at the end; the inner block makes sure the serializer is
  // destroyed before that call.
  morlin::singletons_init(nullptr, "UTF-8");
  {
    util::XmlSerializer serializer;
    const boost::filesystem::path install(VANTEL_BUILD_TREE);
    util::XmlSerializer::addGlobalEntityResolverSearchPath(install / "schema");
    util::PluginLoader::singleton().addGlobalSearchPath(install / "bin");
    morlin::model::TypeRegistry::loadTypes(install / "config" / "types.xml");
    // projectFile() looks its block type up in this registry, so the units must be loaded before
    // the first benchmark.
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "basic");
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(install / "devices");
    canvo::device::DeviceTypeRegistry::init();
    folder = new QTemporaryDir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    canvo::device::DeviceTypeRegistry::done();
    delete folder;
  }
  morlin::singletons_done();
  return 0;
}
