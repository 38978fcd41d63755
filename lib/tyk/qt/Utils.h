#ifndef TYK_QT_UTILS_H
#define TYK_QT_UTILS_H

#include <QByteArray>
#include <QString>

class QWidget;

namespace tyk {
namespace qt {

/// The version of the Qt library in use: major in bits 16-23, minor in bits
/// 8-15, patch in bits 0-7.
int qtVersion();
/// The number of a version text such as "5.12.8"; a missing or unreadable
/// part counts 0.
int versionNumber(const QString& version);

/// The UTF-8 bytes of a text, and the text of UTF-8 bytes. Nothing is
/// encrypted: these only move text between the two forms.
QByteArray textToUtf8(const QString& text);
QString utf8ToText(const QByteArray& bytes);

/// Kept for the interface; has no effect on any window.
void setWindowCloseButtonEnabled(QWidget* window, bool enabled);

} // namespace qt
} // namespace tyk

#endif
