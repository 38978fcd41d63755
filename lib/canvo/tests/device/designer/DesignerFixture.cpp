// The environment of the designer tests: the build tree's catalogue, schemas, units and devices,
// and device descriptions written for the tests, loaded through the framework's device registry.
#include "DesignerFixture.h"

#include <cstdio>
#include <cstring>

#include <QAbstractItemModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "morlin/model/Singletons.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/xercesc/XmlSerializer.h"

namespace designerfixture {

namespace {

// The two paths the whole program shares. They stay empty until main sets them from its temporary
// directories, and main does so before it writes the descriptions and before a test runs, so a
// test can rely on both.
QString devices;
QString scratch;

// The text stops inside the opening device tag, after a blank: each caller has to add the dev:id
// attribute and close the tag itself, as writeDevices does for its four files.
const char* const Head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" "
                         "xmlns:var=\"http://vantel.invalid/schema/variable\" "
                         "xmlns:plugin=\"http://vantel.invalid/schema/plugin\" "
                         "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                         "xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\" ";

// A short write counts as a failure just like a failed open. The failure is recorded without
// ending the run, and the file is flushed and closed when `file` leaves scope, so its content is
// complete before the registry reads it.
void write(const QString& path, const QByteArray& text) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
    ADD_FAILURE() << "cannot write " << path.toStdString();
  }
}

// The tests compare ids, instance names and the split into files literally. A deviceref points to
// a type in another file, while "Designer Inner" is a full device inside Base.xml; that difference
// decides which sub-devices get an item in the trees.
void writeDevices(const QString& root) {
  // mkpath also creates `root`, which does not exist yet when main passes it in.
  for (const char* folder : {"base", "a", "b", "c"}) {
    QDir(root).mkpath(QString::fromLatin1(folder));
  }
  write(root + "/base/Base.xml",
        QByteArray(Head) +
            "dev:id=\"Designer Base\" dev:toplevel=\"true\">"
            "<dev:config><dev:configvar var:type=\"int\" var:varname=\"port\"/></dev:config>"
            "<dev:subdevices>"
            "<dev:deviceref dev:id=\"Designer Part A\" dev:instanceName=\"partA\"/>"
            "<dev:deviceref dev:id=\"Designer Part B\" dev:instanceName=\"partB\"/>"
            "<dev:device dev:id=\"Designer Inner\" dev:instanceName=\"inner\">"
            "<dev:guiinfo><dev:description><dev:name>Inner</dev:name></dev:description></dev:guiinfo>"
            "</dev:device></dev:subdevices>"
            "<dev:plugins><dev:plugin plugin:type=\"simulation\" plugin:library=\"dev_base_sim\"/>"
            "<dev:plugin plugin:type=\"dialog\" plugin:library=\"dev_base_gui\"/></dev:plugins>"
            "<dev:guiinfo><dev:description><dev:name>Base Device</dev:name>"
            "<dev:detailed>A device for the designer</dev:detailed>"
            "<dev:icon dev:filename=\"base.png\"/></dev:description></dev:guiinfo>"
            "</dev:device>\n");
  write(root + "/a/PartA.xml", QByteArray(Head) +
                                   "dev:id=\"Designer Part A\"><dev:subdevices>"
                                   "<dev:deviceref dev:id=\"Designer Part C\" dev:instanceName=\"partC\"/>"
                                   "</dev:subdevices></dev:device>\n");
  write(root + "/b/PartB.xml", QByteArray(Head) +
                                   "dev:id=\"Designer Part B\"><dev:plugins>"
                                   "<dev:plugin plugin:type=\"simulation\" plugin:library=\"dev_b_sim\"/>"
                                   "</dev:plugins></dev:device>\n");
  // Part C has no sub-devices, so it ends the chain Base, Part A, Part C that the nesting checks
  // walk down.
  write(root + "/c/PartC.xml", QByteArray(Head) + "dev:id=\"Designer Part C\"/>\n");
}

} // namespace

QString devicesFolder() { return devices; }
QString scratchFolder() { return scratch; }

// Created on first use, so the log receiver can append while main is still loading types. Callers
// get the live list: a reference kept across clearLog sees it emptied.
std::vector<std::string>& notes() {
  static std::vector<std::string> lines;
  return lines;
}

std::vector<std::string>& errors() {
  static std::vector<std::string> lines;
  return lines;
}

void clearLog() {
  notes().clear();
  errors().clear();
}

// Looks through the Note lines only and wants the whole line to match, without verbosity prefix or
// line end, because the receiver in main strips both.
bool noted(const std::string& line) {
  for (const std::string& each : notes()) {
    if (each == line) {
      return true;
    }
  }
  return false;
}

// Compares the display text of direct children and does not descend. To reach a nested row, call
// it again with the row found first as `parent`.
QModelIndex findRow(const QAbstractItemModel& model, const QString& text, const QModelIndex& parent,
                    int column) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex index = model.index(row, column, parent);
    if (index.data().toString() == text) {
      return index;
    }
  }
  return {};
}

} // namespace designerfixture

int main(int argc, char** argv) {
  // Given the Xvfb fixture's state folder, the window tests run on its X server (or are skipped
  // when it did not start); otherwise everything runs offscreen.
  const QByteArray xvfbState = qgetenv("CANVO_XVFB_STATE");
  // The platform variables must be set before QApplication is constructed, because it picks the
  // platform plug-in then. Leaving here also avoids constructing it for a display that is not
  // there.
  if (!xvfbState.isEmpty()) {
    QFile display(QString::fromLocal8Bit(xvfbState) + "/display");
    if (!display.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "No X server of the test fixture: skipped\n");
      return 77;
    }
    // The file holds the display without its colon: "99" and a line end become ":99".
    qputenv("DISPLAY", ":" + display.readAll().trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
  } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  QTemporaryDir fixtures;
  QTemporaryDir scratch;
  // Both directories live until main returns and delete their content then, so the paths stay
  // usable through all tests.
  designerfixture::devices = fixtures.path() + "/devices";
  designerfixture::scratch = scratch.path();
  designerfixture::writeDevices(designerfixture::devices);

  morlin::singletons_init(nullptr, "UTF-8");
  // Registered before the types are loaded, so messages from loading land in the lists too; a test
  // that counts lines has to clear them first.
  const auto receiver = tessil::Log::registerReceiver(
      [](tessil::Log::LogMessageVerbosity verbosity, const std::string& text) {
        std::string line = text;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
          line.pop_back();
        }
        // The receiver gets the line behind its verbosity's name.
        for (const char* prefix : {"Note: ", "Error: "}) {
          if (line.compare(0, std::strlen(prefix), prefix) == 0) {
            line.erase(0, std::strlen(prefix));
          }
        }
        // The receiver is registered for debug verbosity, but lines that are neither Note nor
        // Error are dropped here.
        if (verbosity == tessil::Log::VerbosityNote) {
          designerfixture::notes().push_back(line);
        } else if (verbosity == tessil::Log::VerbosityError) {
          designerfixture::errors().push_back(line);
        }
      },
      tessil::Log::VerbosityDebug);
  int result = 0;
  {
    const boost::filesystem::path install(EDITOR_INSTALL_DIR);
    // The descriptions name their schema as plain device.xsd, so the folder to search is added
    // before the first description is loaded.
    util::XmlSerializer::addGlobalEntityResolverSearchPath(install / "schema");
    morlin::model::TypeRegistry::loadTypes(install / "config" / "types.xml");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "basic");
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(install / "devices");
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(
        boost::filesystem::path(designerfixture::devices.toStdString()));
    ::testing::InitGoogleTest(&argc, argv);
    // The result is kept rather than returned at once, so that the receiver and the singletons are
    // taken down first, in the reverse order of their setup.
    result = RUN_ALL_TESTS();
  }
  tessil::Log::unregisterReceiver(receiver);
  morlin::singletons_done();
  return result;
}
