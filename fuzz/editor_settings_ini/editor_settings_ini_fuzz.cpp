// The editor's settings file "vantel2.ini": the input is the file. Whatever it holds, reading it
// stores the program folder and leaves the time slice set.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "FuzzSetup.h"
#include "canvo/Singletons.h"

namespace {

// Writes the input to an ini file in a temporary folder that lasts the whole process, has
// canvo::readIni load it, then looks for two keys through a default-constructed QSettings. The
// first call of folder() creates the application object and points such QSettings at the same
// temporary folder, so it has to run before any of them is made.
QTemporaryDir* folder() {
  static int argc = 1;
  static char name[] = "editor_settings_ini_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static QTemporaryDir dir;
  static const bool settings = [] {
    QCoreApplication::setOrganizationName("VantelFuzz");
    QCoreApplication::setApplicationName("editor_settings_ini");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("settings"));
    return true;
  }();
  (void)settings;
  return &dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QTemporaryDir* const dir = folder();
  const QString path = dir->filePath("vantel2.ini");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    return 0;
  }
  file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  file.close();
  // The default settings outlive one input, so without this clear a key stored by an earlier run
  // could satisfy the check below.
  QSettings().clear();
  canvo::readIni(path);
  QSettings settings;
  if (settings.value("appdir").toString() != QCoreApplication::applicationDirPath() ||
      !settings.contains("Models/SDF/DefaultTimeSlice")) {
    fuzz::fail("reading the settings file lost the program folder or the time slice");
  }
  return 0;
}
