#ifndef TYK_QT_TESTS_TEMPORARYSETTINGS_H
#define TYK_QT_TESTS_TEMPORARYSETTINGS_H

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace tyk {
namespace qt {
namespace tests {

/// Points the application settings store at an empty INI folder of its own for
/// the lifetime of the object, so no test reads or writes the user's settings.
class TemporarySettings {
public:
  TemporarySettings() {
    QCoreApplication::setOrganizationName(QStringLiteral("VantelTests"));
    QCoreApplication::setApplicationName(QStringLiteral("tyk_qt_tests"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, _dir.path());
  }
  const QTemporaryDir& dir() const { return _dir; }

private:
  QTemporaryDir _dir;
};

} // namespace tests
} // namespace qt
} // namespace tyk

#endif
