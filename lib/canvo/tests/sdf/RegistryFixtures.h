#ifndef CANVO_TESTS_SDF_REGISTRYFIXTURES_H
#define CANVO_TESTS_SDF_REGISTRYFIXTURES_H

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace registryfixtures {

/// The folder holding the fixtures the test main wrote before the registries were filled:
/// "units" (unit folders), "devices" (device folders), "translations" (with "global.xml") and
/// "icons" (image files and maps for the icon generator).
QString root();

/// The Qt debug lines written while the fixtures were loaded.
const QStringList& startupDebugLines();
/// XML ids of the device types the editor's registry reported added, in order.
QStringList& addedDeviceTypes();
/// The framework log lines written while the fixtures were loaded.
QString startupLog();
/// Every Qt debug line since the start (or the last clear).
QStringList& debugLines();
/// Every framework log line with its verbosity since the start (or the last clear).
std::vector<std::pair<int, QString>>& logLines();
void clearMessages();
/// How many debug lines contain `text`.
int countDebug(const QString& text);

/// Writes a PNG of one colour, with an optional second colour in the top-left quarter.
void writeImage(const QString& path, int width, int height, const QColor& colour,
                const QColor& corner = QColor());
void writeText(const QString& path, const QByteArray& text);

} // namespace registryfixtures

#endif
