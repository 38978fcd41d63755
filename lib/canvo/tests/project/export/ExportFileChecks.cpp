/*
 * Runs command line tools on exported files and turns their output or exit code into values a test
 * can compare. Tool calls go through runTool, whose result keeps exit code -1 and empty output
 * when the program did not start or finish. inkBox and dscComment start no process: one scans the
 * pixels of an image, the other the lines of a file. Page images from pdfPage are at 72 dots per
 * inch, so a box that inkBox finds in them can be compared with points directly.
 */
#include "ExportFileChecks.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace exporttest {

ToolRun runTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  // Error messages join the normal output, which ghostscriptReads searches and pilDescription
  // passes on.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  ToolRun run;
  if (!process.waitForStarted() || !process.waitForFinished(120000)) {
    // Waiting after the kill lets the process end before the QProcess is destroyed.
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.output = QString::fromUtf8(process.readAll());
  // QProcess gives a meaningful exit code only after a normal exit, so a crash becomes -1.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return run;
}

int pdfPageCount(const QString& file) {
  const ToolRun run = runTool(QStringLiteral("pdfinfo"), {file});
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
          .match(run.output);
  return run.exitCode == 0 && match.hasMatch() ? match.captured(1).toInt() : -1;
}

QSizeF pdfPageSize(const QString& file, int page) {
  // With -f and -l pdfinfo prints a size line that carries the page number, which the pattern
  // below expects. Without a match the size is invalid, not 0 x 0.
  const ToolRun run = runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page),
                                                          QStringLiteral("-l"), QString::number(page), file});
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+) pts").arg(page))
          .match(run.output);
  return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble()) : QSizeF();
}

QString pdfText(const QString& file) {
  return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")}).output;
}

QImage pdfPage(const QString& file, int page) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  // With -singlefile the output is exactly the prefix plus ".png", without a page number. The
  // image is loaded before the temporary folder goes away.
  const ToolRun run = runTool(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                               QStringLiteral("-l"), QString::number(page), file, prefix});
  return run.exitCode == 0 ? QImage(prefix + QStringLiteral(".png")) : QImage();
}

QRect inkBox(const QImage& image) {
  QRect box;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* const line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x) {
      if (qGray(line[x]) < 200) {
        // Uniting with a null box gives the pixel itself. Dark pixels at (3,4) and (10,6) give
        // left 3, top 4, width 8, height 3.
        box |= QRect(x, y, 1, 1);
      }
    }
  }
  return box;
}

bool qpdfCheck(const QString& file) {
  return runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}).exitCode == 0;
}

QString dscComment(const QString& file, const QString& comment) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    return QString();
  }
  // The header comments come first; "(atend)" values are repeated in the trailer.
  QString found;
  while (!in.atEnd()) {
    const QString line = QString::fromLatin1(in.readLine()).trimmed();
    if (line.startsWith(comment)) {
      const QString value = line.mid(comment.size()).trimmed();
      if (value != QLatin1String("(atend)")) {
        // A later line overwrites an earlier one, so "%%Pages: (atend)" followed by "%%Pages: 2"
        // gives "2".
        found = value;
      }
    }
  }
  return found;
}

bool ghostscriptReads(const QString& file) {
  // Without -dBATCH and -dNOPAUSE Ghostscript would wait for input between pages and at the end.
  const ToolRun run = runTool(QStringLiteral("gs"), {QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                                     QStringLiteral("-dNOPAUSE"), QStringLiteral("-q"),
                                                     QStringLiteral("-sDEVICE=nullpage"), file});
  return run.exitCode == 0 && !run.output.contains(QLatin1String("Error"));
}

QString pilDescription(const QString& file) {
  // Debian's interpreter, which has Debian's python3-pil; another one first on the path may not.
  const ToolRun run =
      runTool(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral("-c"),
               QStringLiteral("import sys\nfrom PIL import Image\nwith Image.open(sys.argv[1]) as im:\n"
                              "    im.load()\n    print(f'{im.format} {im.size[0]}x{im.size[1]}')\n"),
               file});
  return run.exitCode == 0 ? run.output.trimmed() : QStringLiteral("error: ") + run.output.trimmed();
}

} // namespace exporttest
