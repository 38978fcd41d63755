// The device designer over 100 registered types, a third of them with two levels of sub-devices
// from other files: building and showing the window, and showing the properties of a type with
// three levels of sub-devices.
#include <chrono>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

#include <benchmark/benchmark.h>
#include <boost/filesystem/path.hpp>

#include "canvo/device/designer/DesignerWindow.h"
#include "canvo/device/designer/PropertiesTreeModel.h"
#include "canvo/device/designer/PropertiesTreeView.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace {

using canvo::device::designer::DesignerWindow;

// Ends inside the open start tag of dev:device; device() adds the remaining attributes and the
// closing bracket.
const char* const Head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" "
                         "xmlns:var=\"http://vantel.invalid/schema/variable\" "
                         "xmlns:plugin=\"http://vantel.invalid/schema/plugin\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\" ";

// QFile creates the file but not its folder, so the folder must exist already. The destructor
// closes the file, which puts the text on disk before the types are loaded.
void write(const QString& path, const QByteArray& text) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(text);
}

// Builds one device description whose id is also its display name. An empty subdevice leaves the
// dev:subdevices element out. The texts are inserted without XML escaping, so ids must not contain
// quotes, ampersands or angle brackets.
QByteArray device(const QByteArray& id, const QByteArray& subdevice) {
  QByteArray text = QByteArray(Head) + "dev:id=\"" + id + "\" dev:toplevel=\"true\">";
  if (!subdevice.isEmpty()) {
    text += "<dev:subdevices><dev:deviceref dev:id=\"" + subdevice +
            "\" dev:instanceName=\"sub\"/></dev:subdevices>";
  }
  text += "<dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"dev_sim\"/></dev:plugins>"
          "<dev:guiinfo><dev:description><dev:name>" +
          id +
          "</dev:name></dev:description></dev:guiinfo>"
          "</dev:device>\n";
  return text;
}

/// 100 types: 33 chains top -> middle -> leaf (each in its own file) and one more top type.
void writeTypes(const QString& root) {
  // Creates the folder itself together with missing parents, as write() needs it.
  QDir(root).mkpath(".");
  for (int i = 0; i < 33; ++i) {
    const QByteArray n = QByteArray::number(i);
    write(root + "/top" + n + ".xml", device("Top " + n, "Middle " + n));
    write(root + "/middle" + n + ".xml", device("Middle " + n, "Leaf " + n));
    // Only chain 0 goes one level deeper: Top 0 -> Middle 0 -> Leaf 0 -> Deepest. The properties
    // benchmark relies on this chain for its three levels.
    write(root + "/leaf" + n + ".xml", device("Leaf " + n, i == 0 ? "Deepest" : ""));
  }
  write(root + "/deepest.xml", device("Deepest", ""));
}

// Sums its own clock over building, showing, expanding and event handling. Closing lies outside
// that sum but inside the benchmark's own time, so the counter and the reported time differ.
void BM_BuildAndShowWindow(benchmark::State& state) {
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    DesignerWindow* const window = DesignerWindow::getInstance();
    window->show();
    window->devicesTreeView()->expandAll();
    QApplication::processEvents();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    window->close();
    // Carries out deletions posted by the close at once, since no event loop runs here to do it
    // before the next getInstance().
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // Average per iteration: 3 windows in 0.6 seconds give 200 ms.
  state.counters["ms_per_window"] = 1000.0 * seconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildAndShowWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window is made and shown once, before the clock starts, so only the work in the loop is
// counted. The type "Top 0" must have been loaded by main().
void BM_ShowPropertiesOfThreeLevels(benchmark::State& state) {
  DesignerWindow* const window = DesignerWindow::getInstance();
  window->show();
  const auto top =
      morlin::device::model::DeviceTypeRegistry::singleton()->getByXmlId(util::XmlString("Top 0"));
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    window->propertiesModel()->setDeviceType(top);
    window->propertiesView()->expandAll();
    // repaint() paints immediately, whereas update() would only post a request that this loop
    // never processes.
    window->propertiesView()->repaint();
  }
  state.counters["ms_per_properties"] =
      1000.0 * std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  window->close();
  // Pending deletions are carried out now, while the registries that main() ends later still
  // exist.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_ShowPropertiesOfThreeLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is constructed, which is when Qt chooses its platform plug-in.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Removed with its contents when main() returns, so it outlasts the loading and both benchmarks.
  QTemporaryDir folder;
  writeTypes(folder.path() + "/devices");
  morlin::singletons_init(nullptr, "UTF-8");
  // The designer's log lines are not part of what is measured.
  const auto receiver = tessil::Log::registerReceiver(
      [](tessil::Log::LogMessageVerbosity, const std::string&) {}, tessil::Log::VerbositySevere);
  {
    // The block ends the serializer's life before morlin::singletons_done().
    const boost::filesystem::path build(VANTEL_BUILD_TREE);
    util::XmlSerializer serializer;
    util::XmlSerializer::addGlobalEntityResolverSearchPath(build / "schema");
    // The type catalogue is loaded before the device descriptions, the same order as in
    // loadSystem().
    morlin::model::TypeRegistry::loadTypes(build / "config" / "types.xml");
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(
        boost::filesystem::path(folder.path().toStdString()) / "devices");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
  }
  tessil::Log::unregisterReceiver(receiver);
  morlin::singletons_done();
  return 0;
}
