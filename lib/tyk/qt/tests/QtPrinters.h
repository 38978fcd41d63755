#ifndef TYK_QT_TESTS_QTPRINTERS_H
#define TYK_QT_TESTS_QTPRINTERS_H

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for Qt texts in GoogleTest assertions.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '(' << list.join(QStringLiteral(" | ")).toStdString() << ')';
}

#endif
