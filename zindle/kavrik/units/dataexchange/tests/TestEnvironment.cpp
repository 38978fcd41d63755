// The test program's Qt application (unless its main made one), and HOME and the XDG folders in a
// folder of their own, so that "the pictures folder" is one the tests make and remove and Qt's
// file dialog keeps its history there.
#include <cstdlib>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileBlocksEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "dataexchange_fileblocks_tests";
    static char* argv[] = {name, nullptr};
    _home.reset(new QTemporaryDir);
    const QByteArray home = _home->path().toUtf8();
    setenv("HOME", home.constData(), 1);
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
      setenv(variable, (home + "/." + QByteArray(variable).mid(4).toLower()).constData(), 1);
    }
    unsetenv("XDG_PICTURES_DIR");
    if (!QCoreApplication::instance()) {
      new QCoreApplication(argc, argv);
    }
  }
  void TearDown() override { _home.reset(); }

private:
  std::unique_ptr<QTemporaryDir> _home;
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new FileBlocksEnvironment);

} // namespace
