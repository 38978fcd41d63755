// The editor's start-up inputs: the part before the first blank line is the argument list (one
// argument a line, the program's name first), the rest the text of "vantel2.ini". The arguments go
// through the command-line rule, the text through the program's own settings keys and the user
// profile template resolution. Whatever they hold, the rule gives a consistent outcome and every
// key is stored as a text.
#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "FuzzSetup.h"
#include "lumbra/startup/UserProfile.h"
#include "vantel/CommandLine.h"
#include "vantel/Startup.h"

namespace {

QTemporaryDir* folder() {
  static int argc = 1;
  static char name[] = "vantel2_startup_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static QTemporaryDir dir;
  static const bool settings = [] {
    QCoreApplication::setOrganizationName("VantelFuzz");
    QCoreApplication::setApplicationName("vantel2_startup");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("settings"));
    return true;
  }();
  (void)settings;
  return &dir;
}

// Project arguments whose name holds an "e" stand for existing files.
bool exists(const QString& file) { return file.contains('e'); }

void checkCommandLine(const QStringList& arguments) {
  const vantel::CommandLine line = vantel::parseCommandLine(arguments, exists);
  const auto isProject = [](const QString& a) { return a.endsWith(".vtp2") || a.endsWith(".vtpx"); };
  switch (line.outcome) {
  case vantel::CommandLine::Outcome::MissingProject:
    if (line.exitStatus() != 1 || !arguments.contains(line.missingProject) || exists(line.missingProject) ||
        !isProject(line.missingProject)) {
      fuzz::fail("a missing project outcome without a missing project argument");
    }
    break;
  case vantel::CommandLine::Outcome::Help:
    if (line.exitStatus() != 1 || !line.autostart || !line.projectPath.isEmpty() ||
        !arguments.contains("/autostart")) {
      fuzz::fail("the help without \"/autostart\" alone");
    }
    break;
  case vantel::CommandLine::Outcome::Start:
    if (line.exitStatus() != -1 || (line.autostart && line.projectPath.isEmpty()) ||
        (!line.projectPath.isEmpty() && (!isProject(line.projectPath) || !arguments.contains(line.projectPath)))) {
      fuzz::fail("a start with an inconsistent project or autostart");
    }
    break;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  QTemporaryDir* const dir = folder();
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<int>(size));
  const int blank = input.indexOf("\n\n");
  const QByteArray argumentText = blank < 0 ? input : input.left(blank);
  const QByteArray iniText = blank < 0 ? QByteArray() : input.mid(blank + 2);

  checkCommandLine(QString::fromUtf8(argumentText).split('\n'));

  const QString path = dir->filePath("vantel2.ini");
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return 0;
  }
  file.write(iniText);
  file.close();
  QSettings().clear();
  vantel::readIni(path, "/opt/rv/bin");
  QSettings settings;
  for (const char* key : {"packages_dir", "pkgtools", "userdir"}) {
    if (!settings.contains(key) || settings.value(key).type() != QVariant::String) {
      fuzz::fail("a settings key was not stored as a text");
    }
  }
  if (lumbra::startup::profileTemplateFolder(settings.value("userdir").toString(), "/opt/rv/bin").isEmpty()) {
    fuzz::fail("the profile template resolved to an empty folder");
  }
  return 0;
}
