// The registry tests' main: a QApplication on the offscreen platform, the framework started with
// the build tree's catalogue, schemas and devices, the editor's registries started, and then unit
// and device folders written for the tests loaded through the framework registries, so that every
// type reaches the editor's registries the way it does in the editor.
#include "RegistryFixtures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <boost/filesystem/path.hpp>
#include <gtest/gtest.h>

#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Manager.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/device/model/DeviceTypeRegistry.h"
#include "morlin/model/Singletons.h"
#include "morlin/model/TypeRegistry.h"
#include "morlin/sdf/model/ActorTypeRegistry.h"
#include "tessil/Log.h"
#include "tessil/pluginloader/PluginLoader.h"
#include "tessil/xercesc/XmlSerializer.h"
#include "tyk/navigation/Navigation.h"
#include "tyk/qt/translation/Manager.h"

namespace registryfixtures {

namespace {

// Set by main before the fixtures are written, and handed to the tests by root().
QString rootFolder;
// Copies of what was reported during the start. The live lists are emptied by clearMessages, so
// tests that ask about the start have to read these.
QStringList startupLines;
QString startupLogText;

// Leaves unit:units and unit:unittypes open. The caller adds the types, closes unit:unittypes, may
// add translations, and closes unit:units.
const char* const UnitHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<unit:units xmlns:unit=\"http://vantel.invalid/schema/unit\" "
    "xmlns:var=\"http://vantel.invalid/schema/variable\" xmlns:kv=\"http://vantel.invalid/schema/keyvalue\" "
    "xmlns:tr=\"http://vantel.invalid/schema/translation\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://vantel.invalid/schema/unit unit.xsd\">\n<unit:unittypes>\n";

// Ends within the start tag of dev:device, after a blank. The caller continues with further
// attributes, such as dev:id, and must close the tag with ">" itself.
const char* const DeviceHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<dev:device xmlns:dev=\"http://vantel.invalid/schema/device\" "
    "xmlns:var=\"http://vantel.invalid/schema/variable\" xmlns:md=\"http://vantel.invalid/schema/model\" "
    "xmlns:desc=\"http://vantel.invalid/schema/description\" "
    "xmlns:plugin=\"http://vantel.invalid/schema/plugin\" "
    "xmlns:kv=\"http://vantel.invalid/schema/keyvalue\" "
    "xmlns:tr=\"http://vantel.invalid/schema/translation\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:schemaLocation=\"http://vantel.invalid/schema/device device.xsd\" ";

// description and annotations are pieces of XML inserted as they are, the first after the name
// within the description element and the second behind that element. Nothing is escaped, so id and
// name must not contain characters special to XML.
QByteArray unitType(const QByteArray& id, const QByteArray& name, const QByteArray& description,
                    const QByteArray& annotations) {
  return "<unit:unittype unit:id=\"" + id +
         "\"><unit:typeTemplates/><unit:connectors><unit:in/><unit:out/></unit:connectors><unit:state/>"
         "<unit:guiinfo><unit:description><unit:name>" +
         name + "</unit:name>" + description + "</unit:description>" + annotations +
         "</unit:guiinfo></unit:unittype>\n";
}

// The prefix includes its colon and applies to the outer element only, which belongs to the schema
// of the surrounding file: "dev:" gives dev:translations. The items inside are in the tr namespace
// in every case. Each text gets one translation, into German, the language main selects.
QByteArray translations(const QList<QPair<QByteArray, QByteArray>>& items, const QByteArray& prefix) {
  QByteArray text = "<" + prefix + "translations>";
  for (const auto& item : items) {
    text += "<tr:item tr:key=\"" + item.first + "\"><tr:translation tr:lang=\"de\">" + item.second +
            "</tr:translation></tr:item>";
  }
  return text + "</" + prefix + "translations>\n";
}

void writeFixtures(const QString& root) {
  QDir(root).mkpath("translations");
  // "Pair A" is translated here and, differently, in the unit file, so the German text tells which
  // source was used. "Bare" is translated only here, as the file of that unit has no translations
  // of its own.
  writeText(root + "/translations/global.xml",
            "<global xmlns:tr=\"urn:tr\">" +
                translations({{"Global Only", "Nur global"}, {"Pair A", "Global Paar A"}, {"Bare", "Kahl"}},
                             "tr:") +
                "</global>\n");

  // Two unit types in one folder with translations; one without translations or icon.
  QDir(root).mkpath("units/pair.unit");
  // missing.png is named for Pair B but not written, which gives a type whose icon cannot be
  // loaded. Pair C has a schematic icon besides the normal one.
  writeText(root + "/units/pair.unit/unit.xml",
            UnitHead +
                unitType("Test Pair A", "Pair A", "<unit:icon unit:filename=\"a.png\"/>",
                         "<unit:annotations><kv:item kv:key=\"description\" kv:value=\"Adds things\"/>"
                         "</unit:annotations>") +
                unitType("Test Pair B", "Pair B", "<unit:icon unit:filename=\"missing.png\"/>", "") +
                unitType("Test Pair C", "Pair C",
                         "<unit:icon unit:filename=\"a.png\"/><unit:schematicIcon unit:filename=\"s.png\"/>",
                         "") +
                "</unit:unittypes>\n" +
                translations({{"Pair A", "Paar A"}, {"Adds things", "Addiert Dinge"}, {"Pair B", "Paar B"}},
                             "unit:") +
                "</unit:units>\n");
  // Colours and sizes differ so that a test can tell from the picture which file was loaded.
  writeImage(root + "/units/pair.unit/a.png", 16, 16, Qt::red);
  writeImage(root + "/units/pair.unit/s.png", 20, 10, Qt::green);
  // Used by the iconSpec of the unit "Framed" in Top.xml. The two files exist in the folder of the
  // unit type only, not in that of the device.
  writeImage(root + "/units/pair.unit/base.png", 48, 48, Qt::white);
  writeImage(root + "/units/pair.unit/over.png", 16, 16, Qt::black);
  QDir(root).mkpath("units/bare.unit");
  writeText(root + "/units/bare.unit/unit.xml",
            UnitHead + unitType("Test Bare", "Bare", "", "") + "</unit:unittypes>\n</unit:units>\n");

  // A top-level device (one file) with a sub-device from a second file, which holds a sub-device
  // of its own; both files translate a text, the later one wins in the merged container.
  QDir(root).mkpath("devices/top");
  QDir(root).mkpath("devices/mid");
  // The units vary what they set themselves: nothing, a name ("Shown"), an icon ("Drive"), a
  // composed icon ("Framed") and icons whose files are not written ("Lost"). The sub-device is
  // given by reference only; its content is in Mid.xml.
  writeText(
      root + "/devices/top/Top.xml",
      DeviceHead +
          QByteArray(
              "dev:id=\"Test Alpha\" dev:toplevel=\"true\">"
              "<dev:subdevices><dev:deviceref dev:id=\"Test Beta\" dev:instanceName=\"middle\"/>"
              "</dev:subdevices><dev:units>"
              "<dev:unit dev:type=\"Test Pair A\" dev:name=\"Test Pair A\"/>"
              "<dev:unit dev:type=\"Test Pair A\" dev:name=\"Shown\"><dev:guiinfo><dev:description>"
              "<dev:name>Display Name</dev:name></dev:description></dev:guiinfo></dev:unit>"
              "<dev:unit dev:type=\"Test Pair A\" dev:name=\"Drive\"><dev:guiinfo><dev:description>"
              "<dev:icon dev:filename=\"a.png\"/></dev:description></dev:guiinfo></dev:unit>"
              "<dev:unit dev:type=\"Test Pair B\" dev:name=\"Framed\"><dev:guiinfo><dev:description>"
              "<dev:iconSpec desc:baseFilename=\"base.png\"><dev:iconOverlay desc:filename=\"over.png\" "
              "desc:source=\"(0,0,16,16)\" desc:dest=\"[rb]\"/></dev:iconSpec>"
              "</dev:description></dev:guiinfo></dev:unit>"
              "<dev:unit dev:type=\"Test Pair B\" dev:name=\"Lost\"><dev:guiinfo><dev:description>"
              "<dev:icon dev:filename=\"nowhere.png\"/><dev:schematicIcon dev:filename=\"nowhere2.png\"/>"
              "</dev:description></dev:guiinfo></dev:unit>"
              "</dev:units>"
              "<dev:guiinfo><dev:description><dev:name>Top Device</dev:name>"
              "<dev:icon dev:filename=\"top.png\"/></dev:description></dev:guiinfo>") +
          translations({{"Top Device", "Oberes Gerät"},
                        {"Shared", "Geteilt oben"},
                        {"middle", "Mitte"},
                        {"Drive", "Antrieb"}},
                       "dev:") +
          "</dev:device>\n");
  writeImage(root + "/devices/top/top.png", 16, 16, Qt::blue);
  // Mid.xml names mid.png, but the file is put into the folder of the top device; devices/mid gets
  // no images.
  writeImage(root + "/devices/top/mid.png", 16, 16, Qt::yellow);
  // Same name as the red icon in the unit's folder, but blue, so the colour shows which of the two
  // folders supplied it.
  writeImage(root + "/devices/top/a.png", 16, 16, Qt::blue);
  // Test Beta is not marked as top-level. Its sub-device Test Gamma is written out in place
  // instead of being referenced, and names leaf.png, which is not written.
  writeText(
      root + "/devices/mid/Mid.xml",
      DeviceHead +
          QByteArray("dev:id=\"Test Beta\"><dev:subdevices>"
                     "<dev:device dev:id=\"Test Gamma\" dev:instanceName=\"leaf\">"
                     "<dev:guiinfo><dev:description><dev:name>Leaf</dev:name>"
                     "<dev:icon dev:filename=\"leaf.png\"/></dev:description></dev:guiinfo></dev:device>"
                     "</dev:subdevices><dev:guiinfo><dev:description><dev:name>Mid Device</dev:name>"
                     "<dev:icon dev:filename=\"mid.png\"/></dev:description></dev:guiinfo>") +
          translations({{"Mid Device", "Mittleres Gerät"}, {"Shared", "Geteilt mitte"}, {"leaf", "Blatt"}},
                       "dev:") +
          "</dev:device>\n");
}

// Once installed, this replaces Qt's own output. Debug messages are kept in debugLines(), and
// other types are neither stored nor printed.
void messageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtDebugMsg) {
    debugLines().append(message);
  }
}

} // namespace

QString root() { return rootFolder; }

const QStringList& startupDebugLines() { return startupLines; }

QString startupLog() { return startupLogText; }

// The list is created on the first call and then shared. The slot connected in main appends to it,
// and clearMessages leaves it alone, so it keeps the ids from the start.
QStringList& addedDeviceTypes() {
  static QStringList ids;
  return ids;
}

QStringList& debugLines() {
  static QStringList lines;
  return lines;
}

// Filled by the log receiver that main registers, with the verbosity as an int first and the text
// second.
std::vector<std::pair<int, QString>>& logLines() {
  static std::vector<std::pair<int, QString>> lines;
  return lines;
}

// Affects only the two live lists; the copies made of the start remain.
void clearMessages() {
  debugLines().clear();
  logLines().clear();
}

// Counts lines and not occurrences: a line that contains the text twice adds one.
int countDebug(const QString& text) {
  int count = 0;
  for (const QString& line : debugLines()) {
    count += line.contains(text) ? 1 : 0;
  }
  return count;
}

// Fills the image with one colour and, if corner is a valid colour, paints the top-left quarter
// over it. The halves are integer divisions, so 48 gives 24 and an odd 5 gives 2.
void writeImage(const QString& path, int width, int height, const QColor& colour, const QColor& corner) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(colour);
  if (corner.isValid()) {
    // The painter lives in this block only, so it has finished with the image before the image is
    // saved.
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, corner);
  }
  image.save(path, "PNG");
}

// Replaces an existing file, since opening with WriteOnly truncates it. The folder must exist,
// which is why writeFixtures calls mkpath first.
void writeText(const QString& path, const QByteArray& text) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) {
    file.write(text);
  }
}

} // namespace registryfixtures

int main(int argc, char** argv) {
  // Must come before the QApplication, which chooses its platform when constructed. A value
  // already set in the environment is kept, so the tests can also be run on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  // Both folders are declared outside the block below and so exist until the registries that read
  // from them have been shut down.
  QTemporaryDir settings;
  QTemporaryDir fixtures;
  // The names, the format and the path must be set before the first QSettings object is made,
  // since its default constructor uses them. With the path in a temporary folder, the settings of
  // the user running the tests are neither read nor changed.
  QCoreApplication::setOrganizationName(QStringLiteral("VantelTests"));
  QCoreApplication::setApplicationName(QStringLiteral("canvo_registry_tests"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  registryfixtures::rootFolder = fixtures.path();
  registryfixtures::writeFixtures(fixtures.path());
  QSettings().setValue("translationsdir", fixtures.path() + "/translations");
  // Installed before the framework starts, so that debug messages of the start are caught as well.
  qInstallMessageHandler(registryfixtures::messageHandler);

  morlin::singletons_init(nullptr, "UTF-8");
  tyk::navigation::init();
  // Registered after the framework's start and removed again at the end with the value kept here.
  const auto receiver = tessil::Log::registerReceiver(
      [](tessil::Log::LogMessageVerbosity verbosity, const std::string& text) {
        registryfixtures::logLines().emplace_back(static_cast<int>(verbosity), QString::fromStdString(text));
      },
      tessil::Log::VerbosityDebug);
  int result = 0;
  {
    util::XmlSerializer serializer;
    const boost::filesystem::path install(EDITOR_INSTALL_DIR);
    tyk::qt::translation::Manager& translations = tyk::qt::translation::Manager::singleton();
    translations.setXmlNamespace(QStringLiteral("tr"));
    translations.load(QFileInfo(QStringLiteral(EDITOR_INSTALL_DIR "/translations/translations.xml")));
    translations.setLanguage(QStringLiteral("de"));
    // The search paths for schemas and plugins are set before the first types are loaded.
    util::XmlSerializer::addGlobalEntityResolverSearchPath(install / "schema");
    util::PluginLoader::singleton().addGlobalSearchPath(install / "bin");
    morlin::model::TypeRegistry::loadTypes(install / "config" / "types.xml");
    // The editor's registries start before any units or devices are loaded, so that they are there
    // when the framework registries take in the types.
    canvo::sdf::ActorTypeRegistry::init();
    canvo::device::DeviceTypeRegistry::init();
    // Connected after init, when the registry exists, and before the devices are loaded, so that
    // the ids added by both load calls are recorded.
    QObject::connect(canvo::device::DeviceTypeRegistry::singleton(),
                     &canvo::device::DeviceTypeRegistry::deviceTypeAdded,
                     [](const morlin::device::model::DeviceTypePtr& type) {
                       registryfixtures::addedDeviceTypes().append(type->getXmlId().toQString());
                     });
    const boost::filesystem::path root(fixtures.path().toStdString());
    // Unit types go first because the devices name them: Top.xml uses "Test Pair A" and "Test Pair
    // B". In both steps the installed folder is loaded before the fixtures.
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(install / "units" / "basic");
    morlin::sdf::ActorTypeRegistry::singleton()->loadActorTypes(root / "units");
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(install / "devices");
    morlin::device::model::DeviceTypeRegistry::singleton()->loadDeviceTypes(root / "devices");
    canvo::project::Manager::init();
    // Taken before the tests run, as their calls of clearMessages empty the live lists. The log
    // texts are joined without a separator and without their verbosity, so the result suits only a
    // search for a text.
    registryfixtures::startupLines = registryfixtures::debugLines();
    for (const auto& line : registryfixtures::logLines()) {
      registryfixtures::startupLogText += line.second;
    }

    ::testing::InitGoogleTest(&argc, argv);
    result = RUN_ALL_TESTS();

    // Shut down in the reverse order of their start: project manager, device types, actor types.
    canvo::project::Manager::done();
    canvo::device::DeviceTypeRegistry::done();
    canvo::sdf::ActorTypeRegistry::done();
  }
  tessil::Log::unregisterReceiver(receiver);
  morlin::singletons_done();
  // Gives the output back to Qt's default handler.
  qInstallMessageHandler(nullptr);
  return result;
}
