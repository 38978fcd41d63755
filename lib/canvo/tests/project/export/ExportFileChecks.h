#ifndef CANVO_TESTS_PROJECT_EXPORT_EXPORTFILECHECKS_H
#define CANVO_TESTS_PROJECT_EXPORT_EXPORTFILECHECKS_H

#include <QImage>
#include <QRect>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace exporttest {

/// What a program printed and how it ended.
struct ToolRun {
  int exitCode = -1;
  QString output;
};

/// Runs the program with the arguments (no shell) and waits up to two minutes.
ToolRun runTool(const QString& program, const QStringList& arguments);

/// The page count as pdfinfo reads it; -1 when it cannot read the file.
int pdfPageCount(const QString& file);
/// The size in points of the page (from 1) as pdfinfo reads it.
QSizeF pdfPageSize(const QString& file, int page);
/// The text of the file as pdftotext -layout extracts it.
QString pdfText(const QString& file);
/// The page (from 1) rendered by pdftoppm at 72 dots per inch: one pixel per point.
QImage pdfPage(const QString& file, int page);
/// The box of the pixels that are not white; null for a blank image.
QRect inkBox(const QImage& image);
/// Whether qpdf --check finds the file sound.
bool qpdfCheck(const QString& file);
/// The value of a DSC comment ("%%Pages:") of a PostScript file; empty without it.
QString dscComment(const QString& file, const QString& comment);
/// Whether Ghostscript interprets the PostScript file without error.
bool ghostscriptReads(const QString& file);
/// The format and size of an image file as Python's PIL reads them ("PNG 120x80"); empty on failure.
QString pilDescription(const QString& file);

} // namespace exporttest

#endif
