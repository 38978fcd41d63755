#include "canvo/project/ProgramExporter.h"

#include <cstdio>

#include <QDir>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "canvo/sdf/model/Model.h"
#include "canvo/sdf/model/ModelItem.h"
#include "canvo/sdf/schematic/Model.h"
#include "canvo/sfc/schematic/Model.h"

namespace canvo {
namespace project {

namespace {

constexpr int ConversionTimeoutMs = 60 * 1000;

/// Readies a scene for drawing (no selection frames, no in-place editor, white background) and
/// gives the background back when it goes out of scope, also on an early return.
class PreparedScene {
public:
  explicit PreparedScene(QGraphicsScene* scene) : _scene(scene), _background(scene->backgroundBrush()) {
    // The chart keeps a selection of its own beside the scene's.
    if (auto* const chart = qobject_cast<sfc::schematic::Model*>(scene)) {
      chart->clearSelection();
    }
    scene->clearSelection();
    // An inactive scene (no view shown) keeps its focus item apart; the item itself lets it go.
    if (QGraphicsItem* const focus = scene->focusItem()) {
      focus->clearFocus();
    }
    scene->setFocusItem(nullptr);
    scene->clearFocus();
    scene->setBackgroundBrush(QBrush(Qt::white, Qt::SolidPattern));
  }
  ~PreparedScene() { _scene->setBackgroundBrush(_background); }
  PreparedScene(const PreparedScene&) = delete;
  PreparedScene& operator=(const PreparedScene&) = delete;

private:
  QGraphicsScene* _scene;
  QBrush _background;
};

/// The drawing's size in device pixels at the resolution.
QRectF scaledTarget(const QRectF& source, int resolution) {
  const double scale = resolution / ProgramExporter::SceneResolution;
  return QRectF(0, 0, source.width() * scale, source.height() * scale);
}

/// The printer's printable area in painter coordinates, less the strip kept for a caption.
QRectF paperArea(const QPrinter& printer, int strip) {
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  return QRectF(0, 0, page.width(), page.height() - strip);
}

bool fits(const QRectF& target, const QRectF& area) {
  return target.width() <= area.width() && target.height() <= area.height();
}

/// Places the drawing on the paper: at its own size at the origin when it fits, in landscape when
/// it fits only that way, else filling the paper area (the drawing keeps its aspect ratio). May
/// turn the printer to landscape; `area` receives the final paper area.
QRectF fitOnPaper(QPrinter& printer, const QRectF& target, int strip, QRectF* area) {
  *area = paperArea(printer, strip);
  if (fits(target, *area)) {
    return target;
  }
  if (target.width() > target.height()) {
    printer.setPageOrientation(QPageLayout::Landscape);
    *area = paperArea(printer, strip);
  }
  return fits(target, *area) ? target : *area;
}

/// Prints the pages to a PDF file of that name.
bool printPdf(const QString& pdfFile, const QList<ProgramExporter::Page>& pages,
              const ProgramExporter::Options& options) {
  if (pages.isEmpty() || options.resolution <= 0) {
    return false;
  }
  QPrinter printer(QPrinter::ScreenResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdfFile);
  printer.setResolution(options.resolution);
  const bool adjusted = options.paperSize == ProgramExporter::AdjustedPaperSize;
  QPageSize paper;
  if (!adjusted) {
    paper = QPageSize(static_cast<QPageSize::PageSizeId>(options.paperSize));
    if (!paper.isValid()) {
      return false;
    }
  }
  QFont captionFont = QGuiApplication::font();
  captionFont.setPointSize(12);

  QPainter painter;
  bool first = true;
  for (const ProgramExporter::Page& page : pages) {
    PreparedScene prepared(page.scene);
    const QRectF source = page.scene->itemsBoundingRect();
    const int strip = page.captioned ? ProgramExporter::CaptionStrip : 0;
    printer.setPageOrientation(QPageLayout::Portrait);
    QRectF target = scaledTarget(source, options.resolution);
    QRectF area;
    if (adjusted) {
      const QSizeF inches(source.width() / ProgramExporter::SceneResolution,
                          source.height() / ProgramExporter::SceneResolution);
      if (inches.isEmpty() ||
          !printer.setPageSize(QPageSize(inches, QPageSize::Inch, QString(), QPageSize::ExactMatch))) {
        return false;
      }
      printer.setFullPage(true);
      area = paperArea(printer, strip);
      target = QRectF(QPointF(0, 0), area.size());
    } else {
      if (!printer.setPageSize(paper)) {
        return false;
      }
      printer.setFullPage(options.fullPage);
      target = fitOnPaper(printer, target, strip, &area);
    }
    if (first) {
      if (!painter.begin(&printer)) {
        return false;
      }
      first = false;
    } else if (!printer.newPage()) {
      painter.end();
      return false;
    }
    if (!ProgramExporter::isHidden(page.scene)) {
      page.scene->render(&painter, target, source, Qt::KeepAspectRatio);
    }
    if (strip > 0) {
      painter.setFont(captionFont);
      painter.setPen(Qt::black);
      painter.drawText(QPointF(area.left(), area.top() + area.height() + 5), page.caption);
    }
  }
  return painter.end() && printer.printerState() != QPrinter::Error;
}

/// Gives a finished temporary file the target's name, replacing what was there.
bool moveInPlace(QTemporaryFile* done, const QString& fileName) {
  done->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                       QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  if (std::rename(QFile::encodeName(done->fileName()).constData(), QFile::encodeName(fileName).constData()) !=
      0) {
    return false;
  }
  done->setAutoRemove(false);
  return true;
}

} // namespace

bool ProgramExporter::isEmpty(const sdf::model::Model& subprogram) {
  const auto empty = [](const sdf::model::ModelItemPtr& container) {
    return !container || container->numChildren() == 0;
  };
  return empty(subprogram.actorContainer()) && empty(subprogram.textContainer()) &&
         empty(subprogram.netContainer());
}

bool ProgramExporter::isEmpty(const QGraphicsScene* scene) {
  if (!scene) {
    return true;
  }
  if (auto* const chart = qobject_cast<const sfc::schematic::Model*>(scene)) {
    return chart->modelItems().isEmpty();
  }
  if (auto* const diagram = qobject_cast<const sdf::schematic::Model*>(scene)) {
    return !diagram->model() || isEmpty(*diagram->model());
  }
  return scene->items().isEmpty();
}

bool ProgramExporter::isHidden(const QGraphicsScene* scene) {
  if (auto* const chart = qobject_cast<const sfc::schematic::Model*>(scene)) {
    return chart->isHidden();
  }
  if (auto* const diagram = qobject_cast<const sdf::schematic::Model*>(scene)) {
    return diagram->isHidden();
  }
  return false;
}

bool ProgramExporter::writePdfPs(const QString& fileName, const QList<Page>& pages, const Options& options) {
  const QFileInfo target(fileName);
  // Case-sensitive on purpose: "X.PS" is written as PDF.
  const bool postScript = fileName.endsWith(QLatin1String(".ps"));
  QTemporaryFile output(target.absoluteDir().filePath(postScript ? QStringLiteral(".export-XXXXXX.ps")
                                                                 : QStringLiteral(".export-XXXXXX.pdf")));
  if (target.fileName().isEmpty() || !output.open()) {
    return false;
  }
  output.close();
  if (!postScript) {
    return printPdf(output.fileName(), pages, options) && moveInPlace(&output, fileName);
  }
  QTemporaryFile pdf(QDir(QDir::tempPath()).filePath(QStringLiteral("export-XXXXXX.pdf")));
  if (!pdf.open()) {
    return false;
  }
  pdf.close();
  return printPdf(pdf.fileName(), pages, options) && convertToPostScript(pdf.fileName(), output.fileName()) &&
         moveInPlace(&output, fileName);
}

bool ProgramExporter::convertToPostScript(const QString& pdfFile, const QString& psFile) {
  const QString ghostscript = QStandardPaths::findExecutable(QStringLiteral("gs"));
  if (ghostscript.isEmpty()) {
    return false;
  }
  // Ghostscript reads "%" in an output name as a page-number pattern; "%%" is a plain "%".
  QString output = QFileInfo(psFile).absoluteFilePath();
  output.replace(QLatin1Char('%'), QLatin1String("%%"));
  QProcess process;
  process.setProgram(ghostscript);
  process.setArguments({QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                        QStringLiteral("-dQUIET"), QStringLiteral("-sDEVICE=ps2write"),
                        QStringLiteral("-sOutputFile=") + output, QStringLiteral("-f"),
                        QFileInfo(pdfFile).absoluteFilePath()});
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted()) {
    return false;
  }
  if (!process.waitForFinished(ConversionTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
         QFileInfo(psFile).size() > 0;
}

bool ProgramExporter::writeImage(QGraphicsScene* scene, QImageWriter* writer, const QString& fileName) {
  if (!scene || !writer) {
    return false;
  }
  QImage image;
  {
    PreparedScene prepared(scene);
    const QRectF source = scene->itemsBoundingRect();
    image = QImage(source.size().toSize(), QImage::Format_ARGB32);
    if (image.isNull()) {
      return false;
    }
    image.fill(Qt::white);
    if (!isHidden(scene)) {
      QPainter painter(&image);
      scene->render(&painter, QRectF(), source, Qt::KeepAspectRatio);
    }
  }
  // The writer keeps the quality and compression it was given; only its device changes, to a
  // file that takes the target's name once it is complete.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly)) {
    return false;
  }
  writer->setFormat(QFileInfo(fileName).suffix().toLower().toLatin1());
  writer->setDevice(&file);
  const bool written = writer->write(image);
  writer->setDevice(nullptr);
  if (!written) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

} // namespace project
} // namespace canvo
