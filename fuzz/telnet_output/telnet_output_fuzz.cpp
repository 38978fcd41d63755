// The robot shell session's output parser: the first byte sets the size of the messages the rest is
// cut into (as a link delivers text in pieces). Every variable the parser reports must carry a
// whole global-variable name and a value without line breaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include "FuzzQuiet.h"
#include "morlin/model/GlobalVariable.h"
#include "vantel/Telnet.h"

namespace {

void setUp() {
  static int argc = 1;
  static char name[] = "telnet_output_fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  static QTemporaryDir dir;
  static const bool settings = [] {
    QCoreApplication::setOrganizationName("VantelFuzz");
    QCoreApplication::setApplicationName("telnet_output");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("settings"));
    return true;
  }();
  (void)settings;
}

const QRegularExpression& namePattern() {
  static const QRegularExpression pattern(
      QStringLiteral("\\A(?:%1)\\z")
          .arg(QString::fromStdString(morlin::model::GlobalVariable::nameValidatorExpression)));
  return pattern;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzQuiet();
  setUp();
  if (size == 0) {
    return 0;
  }
  const std::size_t piece = std::size_t(data[0] % 64) + 1;
  vantel::Telnet telnet(nullptr, (data[0] & 0x80) != 0);
  telnet.on_telnet_loggedIn();
  QObject::connect(&telnet, &vantel::Telnet::globalVariableReceived,
                   [](const QString& name, const QString& value) {
                     if (!namePattern().match(name).hasMatch() || value.contains(QLatin1Char('\r')) ||
                         value.contains(QLatin1Char('\n'))) {
                       std::abort();
                     }
                   });
  for (std::size_t at = 1; at < size; at += piece) {
    const std::size_t length = std::min(piece, size - at);
    telnet.on_telnet_message(QString::fromLatin1(reinterpret_cast<const char*>(data) + at, int(length)));
  }
  return 0;
}
