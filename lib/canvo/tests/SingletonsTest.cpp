// Start-up and shut-down of the editor library in a process of its own: the settings file read
// into the settings store, the singletons made in order, the system loaded with the observer
// hearing every type, log lines from other threads reaching the log document, and the tear-down.
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "canvo/Actions.h"
#include "canvo/HelpSystem.h"
#include "canvo/Singletons.h"
#include "canvo/device/DeviceTypeRegistry.h"
#include "canvo/project/Manager.h"
#include "canvo/project/Project.h"
#include "canvo/sdf/ActorTypeRegistry.h"
#include "morlin/sim/ExecutionState.h"
#include "tessil/Exception.h"
#include "tessil/Log.h"
#include "tessil/XmlString.h"
#include "tyk/qt/log/Log.h"

namespace {

QString program() { return QCoreApplication::applicationDirPath(); }

void write(const QString& path, const QByteArray& text) {
  QFile file(path);
  // ASSERT_TRUE returns from this helper alone; the calling test goes on with the failure
  // recorded.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// Every XML id announced as REGISTRY_CHANGED.
class TypeObserver : public morlin::observer::Observer {
public:
  void on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                 const tyk::core::variant::Variant& value) override {
    if (role == morlin::observer::REGISTRY_CHANGED) {
      // The lock allows for types announced on another thread, so a reader of `ids` has to take
      // the same mutex. Being a set, `ids` holds an id once however often it is announced.
      std::lock_guard<std::mutex> lock(mutex);
      ids.insert(value.get<util::XmlString>().toStdString());
    }
  }
  std::mutex mutex;
  std::set<std::string> ids;
};

class SettingsFileTest : public ::testing::Test {
protected:
  // The settings store is shared by the whole process, so values left by an earlier test could
  // hide a missing default.
  void SetUp() override { QSettings().clear(); }
  QTemporaryDir folder;
};

TEST_F(SettingsFileTest, WithoutAFileTheDefaultsBesideTheProgramApply) {
  canvo::readIni(folder.filePath("missing.ini"));
  QSettings settings;
  EXPECT_EQ(program() + "/../config", settings.value("configdir").toString());
  EXPECT_EQ(program() + "/../units", settings.value("unitsdir").toString());
  EXPECT_EQ(program() + "/../arm-gcc-lumbra", settings.value("arm-gcc-dir").toString());
  EXPECT_EQ(program() + "/../toolchains", settings.value("startup-code-dir").toString());
  EXPECT_EQ("", settings.value("pythondir").toString().toStdString());
  EXPECT_EQ("RovaloView", settings.value("forming").toString().toStdString());
  EXPECT_FALSE(settings.contains("runtime-lib-dir"));
  EXPECT_EQ(program(), settings.value("appdir").toString());
  EXPECT_EQ(program() + QDir::separator() + ".." + QDir::separator() + "examples",
            settings.value("loadDirectory").toString());
  EXPECT_EQ(0.01, settings.value("Models/SDF/DefaultTimeSlice").toDouble());
  // The language is a bare code, such as de rather than de_DE.
  EXPECT_FALSE(settings.value("language").toString().contains('_'));
}

TEST_F(SettingsFileTest, AnExistingFileIsCopiedAsItIs) {
  // Both values are in the store but not in the file; reading the file must leave them alone.
  QSettings().setValue("Models/SDF/DefaultTimeSlice", 0.02);
  QSettings().setValue("language", "xx");
  // QSettings reads an unquoted a,b in an ini file as a list of two strings, so a plain copy of
  // that value would not give the single text expected for forming.
  write(folder.filePath("vantel2.ini"), "[General]\nunitsdir=\"units/a;units/b;\"\nforming=a,b\n");
  canvo::readIni(folder.filePath("vantel2.ini"));
  QSettings settings;
  EXPECT_EQ("units/a;units/b;", settings.value("unitsdir").toString().toStdString()) << "quoted list";
  EXPECT_EQ("a,b", settings.value("forming").toString().toStdString()) << "unquoted list, one text";
  EXPECT_EQ("", settings.value("configdir").toString().toStdString()) << "no default for a missing key";
  EXPECT_EQ(0.02, settings.value("Models/SDF/DefaultTimeSlice").toDouble());
  EXPECT_EQ("xx", settings.value("language").toString().toStdString());
}

TEST_F(SettingsFileTest, BadFilesGiveEmptyValuesAndNoCrash) {
  struct Case {
    const char* name;
    QByteArray content;
  };
  // The garbage case states its length of 10 because the content starts with a zero byte, which
  // would otherwise end it at once. 1 << 20 makes the long value 1048576 bytes.
  for (const Case& c : {Case{"no keys", ""}, Case{"invalid UTF-8", "[General]\nunitsdir=\xff\xfe\xc3\n"},
                        Case{"1 MB value", "[General]\nunitsdir=" + QByteArray(1 << 20, 'u') + "\n"},
                        Case{"garbage", QByteArray("\0\1\2[[[=\n=\n", 10)}}) {
    write(folder.filePath("vantel2.ini"), c.content);
    canvo::readIni(folder.filePath("vantel2.ini"));
    EXPECT_EQ(program(), QSettings().value("appdir").toString()) << c.name;
  }
  // A folder in the way of the file: it cannot be read as one.
  QDir(folder.path()).mkpath("dir.ini");
  // The defaults apply here as for a missing file, unlike a readable file without the key, where
  // configdir stays empty.
  canvo::readIni(folder.filePath("dir.ini"));
  EXPECT_EQ(program() + "/../config", QSettings().value("configdir").toString());
}

// An empty folder gives the program folder itself, without a slash at the end. For a program in
// /x/bin, units becomes /x/bin/units, while an absolute path comes back unchanged.
TEST(FolderTest, RelativeAndEmptyFoldersAreTakenBesideTheProgram) {
  EXPECT_EQ(program(), canvo::resolveFolder(QString()));
  EXPECT_EQ(program() + "/units", canvo::resolveFolder("units"));
  EXPECT_EQ("/abs/units", canvo::resolveFolder("/abs/units").toStdString());
}

TEST(StartUpTest, SystemLoadsThroughTheSingletonsAndShutsDown) {
  QSettings().clear();
  QTemporaryDir folder;
  const QString build = QStringLiteral(EDITOR_INSTALL_DIR);
  // The doubled ';' puts an empty entry into the list of unit folders, which loading has to cope
  // with.
  write(folder.filePath("vantel2.ini"),
        ("[General]\nconfigdir=" + build + "/config\nschemadir=" + build + "/schema\nunitsdir=\"" + build +
         "/units/basic;;" + build + "/units/framework\"\ndevicesdir=" + build +
         "/devices\nhelpdir=" + folder.path() + "\ntranslationsdir=" + build + "/translations\n")
            .toUtf8());
  // The file is read before singletons_init so that the folders are in the settings store when the
  // singletons and loadSystem need them.
  canvo::readIni(folder.filePath("vantel2.ini"));

  TypeObserver observer;
  canvo::singletons_init(&observer, 4);
  ASSERT_NE(nullptr, tyk::qt::log::Log::singleton());
  EXPECT_EQ(50000, tyk::qt::log::Log::singleton()->maximumBlockCount());
  ASSERT_NE(nullptr, canvo::HelpSystem::singleton());
  EXPECT_FALSE(canvo::Actions::singleton()->pasteAction.isEnabled());
  EXPECT_FALSE(canvo::Actions::singleton()->pasteHereAction.isEnabled());
  EXPECT_FALSE(canvo::Actions::singleton()->saveAsAction.isEnabled())
      << "the manager updated the Save actions";
  EXPECT_TRUE(QSettings().contains("python-path"));
  // Qt needs such types registered by name to carry them through queued signals; type() gives
  // UnknownType for a name it does not know.
  EXPECT_NE(QMetaType::UnknownType, QMetaType::type("morlin::sim::ExecutionState::State_t"));
  EXPECT_NE(QMetaType::UnknownType, QMetaType::type("canvo::project::Project::Mode_t"));
  EXPECT_NE(QMetaType::UnknownType, QMetaType::type("canvo::sdf::model::ModelIndex"));
  EXPECT_NE(QMetaType::UnknownType, QMetaType::type("QList<canvo::sdf::model::ModelIndex>"));

  canvo::loadSystem(4);
  {
    std::lock_guard<std::mutex> lock(observer.mutex);
    EXPECT_TRUE(observer.ids.count("TYK GmbH Basic Addition")) << "a unit type";
    EXPECT_TRUE(observer.ids.count("Generic")) << "a device type";
  }

  // A line ended on another thread reaches the log document on the GUI thread.
  std::thread other([] { tessil::Log::singleton() << tessil::Log::Note << "line from elsewhere" << '\n'; });
  other.join();
  // join ensures that the line was written, not that it has arrived: qWaitFor processes events for
  // up to 5 seconds until the text shows it.
  EXPECT_TRUE(QTest::qWaitFor(
      [] { return tyk::qt::log::Log::singleton()->toPlainText().contains("line from elsewhere"); }, 5000));

  canvo::project::Project* const project = canvo::project::Manager::singleton()->createNewProject();
  ASSERT_NE(nullptr, project);
  EXPECT_EQ(2, project->devices().size()) << "Generic and Variables";

  // A damaged catalogue reaches the caller.
  QSettings().setValue("configdir", folder.path());
  write(folder.filePath("types.xml"), "<broken");
  EXPECT_THROW(canvo::loadSystem(4), util::Exception);

  canvo::writeIni();
  canvo::singletons_done();
  EXPECT_EQ(nullptr, canvo::HelpSystem::singleton());
  EXPECT_EQ(nullptr, tyk::qt::log::Log::singleton());
}

} // namespace

int main(int argc, char** argv) {
  // The platform is chosen when QApplication is constructed, so the variable has to be set before
  // that; a value given from outside is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  // Keeps the tests out of the user's own settings. setPath affects QSettings objects created
  // afterwards, so format and path are set before the tests run, and this folder has to live until
  // they have finished.
  QTemporaryDir settings;
  QCoreApplication::setOrganizationName(QStringLiteral("VantelTests"));
  QCoreApplication::setApplicationName(QStringLiteral("canvo_startup_tests"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
