#ifndef CANVO_PROJECT_PROGRAMEXPORTER_H
#define CANVO_PROJECT_PROGRAMEXPORTER_H

#include <QList>
#include <QString>

class QGraphicsScene;
class QImageWriter;

namespace canvo {
namespace sdf {
namespace model {
class Model;
}
} // namespace sdf
namespace project {

/// Writes program scenes to files: pages of a PDF or PostScript file, or an image. A scene is
/// drawn from its items' bounding rectangle, one scene unit being one pixel at 110 dots per inch,
/// on white, without selection or keyboard focus (both stay cleared); a hidden program is drawn
/// as a blank area. Files are written beside their target under a temporary name and renamed
/// only once complete, so that a failed export leaves no partial file under the target's name.
class ProgramExporter {
public:
  /// The page-size number that sizes a page to its drawing.
  static constexpr int AdjustedPaperSize = 30;
  /// The resolution at which a scene unit is one pixel.
  static constexpr double SceneResolution = 110.0;
  /// The height, in device pixels, kept free at the bottom of a captioned page.
  static constexpr int CaptionStrip = 30;

  struct Options {
    int resolution = 300;
    /// A QPageSize::PageSizeId; AdjustedPaperSize for a page of the drawing's size.
    int paperSize = 0;
    bool fullPage = false;
  };

  struct Page {
    QGraphicsScene* scene = nullptr;
    /// Whether the page keeps a strip at its bottom for the caption.
    bool captioned = false;
    QString caption;
  };

  /// Whether the program holds no program items (blocks, lines, comments; chart items).
  static bool isEmpty(const QGraphicsScene* scene);
  static bool isEmpty(const sdf::model::Model& subprogram);
  /// Whether the program's drawing is hidden by its protection.
  static bool isHidden(const QGraphicsScene* scene);

  /// Writes the pages in order as one PDF file, or as PostScript (converted by Ghostscript) when
  /// the name ends in ".ps". False when anything failed; the target is then left as it was.
  static bool writePdfPs(const QString& fileName, const QList<Page>& pages, const Options& options);
  /// Draws the scene into an image of its items' size and writes it with the writer's quality and
  /// compression, in the format the file name's suffix gives. False when it could not be written;
  /// the target is then left as it was.
  static bool writeImage(QGraphicsScene* scene, QImageWriter* writer, const QString& fileName);

  /// Converts a PDF file to PostScript with Ghostscript's ps2write device (no shell, -dSAFER, at
  /// most a minute). False when Ghostscript is missing, fails or takes too long.
  static bool convertToPostScript(const QString& pdfFile, const QString& psFile);
};

} // namespace project
} // namespace canvo

#endif
