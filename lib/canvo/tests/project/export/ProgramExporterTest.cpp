// The exporter on plain scenes of known size: where the drawing lands on the page, page sizes and
// orientation, captions, PostScript conversion, images, and failures that must leave no file.
#include <ostream>

#include <QApplication>
#include <QDir>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QImageWriter>

#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "ExportFileChecks.h"
#include "canvo/project/ProgramExporter.h"

using canvo::project::ProgramExporter;

namespace {

// A4 is 210 x 297 mm; at 72 points per 25.4 mm that is 595.3 x 841.9, rounded here. The page
// checks allow one point of difference.
constexpr double A4Width = 595;
constexpr double A4Height = 842;

/// Scene units to points: a unit is a pixel at 110 dots per inch.
double points(double units) { return units * 72.0 / 110.0; }

// Gives a test its own folder and an empty scene. A test adds items, exports through page() and
// options(), then inspects the file or the list of entries in the folder.
class ProgramExporterTest : public ::testing::Test {
protected:
  /// A black box of the size at the scene origin, the scene's only item.
  QGraphicsRectItem* addBox(double width, double height) {
    return scene.addRect(0, 0, width, height, Qt::NoPen, QBrush(Qt::black));
  }
  // Leaving out the argument gives a null string and so a page without caption. An empty string
  // that is not null would still count as captioned. The page points to the fixture's scene, so
  // two pages made here show the same drawing.
  ProgramExporter::Page page(const QString& caption = QString()) {
    ProgramExporter::Page made;
    made.scene = &scene;
    made.captioned = !caption.isNull();
    made.caption = caption;
    return made;
  }
  static ProgramExporter::Options options(int resolution, int paperSize, bool fullPage) {
    ProgramExporter::Options made;
    made.resolution = resolution;
    made.paperSize = paperSize;
    made.fullPage = fullPage;
    return made;
  }
  /// The folder's entries, hidden ones included.
  QStringList entries() const {
    return QDir(folder.path(QString()))
        .entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  editortest::TempFolder folder;
  QGraphicsScene scene;
};

// Compares a box in pixels with one in points, which works because pdfPage renders one pixel per
// point. The tolerance absorbs rounding to whole pixels and soft edges that inkBox may or may not
// count.
void expectNear(const QRect& actual, const QRectF& expected, double tolerance = 2.0) {
  EXPECT_NEAR(actual.left(), expected.left(), tolerance) << "left";
  EXPECT_NEAR(actual.top(), expected.top(), tolerance) << "top";
  EXPECT_NEAR(actual.width(), expected.width(), tolerance) << "width";
  EXPECT_NEAR(actual.height(), expected.height(), tolerance) << "height";
}

// One drawing with the page and the place expected for it. The page size also tells the
// orientation: 595 x 842 is portrait, 842 x 595 landscape.
struct FitCase {
  const char* name;
  double width; // scene units
  double height;
  int resolution;
  QSizeF page;    // points
  QRectF drawing; // points
};
// GoogleTest finds this by the argument's type and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }

class ProgramExporterFitTest : public ProgramExporterTest, public ::testing::WithParamInterface<FitCase> {};

// The drawing is expected at the top left corner of the page, in its own size when it fits and
// otherwise shrunk with its proportions kept.
TEST_P(ProgramExporterFitTest, PlacesTheDrawingOnAnA4FullPage) {
  const FitCase& c = GetParam();
  addBox(c.width, c.height);
  const QString file = folder.path(QStringLiteral("fit.pdf"));
  ASSERT_TRUE(ProgramExporter::writePdfPs(file, {page()}, options(c.resolution, 0, true)));
  EXPECT_EQ(exporttest::pdfPageCount(file), 1);
  const QSizeF size = exporttest::pdfPageSize(file, 1);
  EXPECT_NEAR(size.width(), c.page.width(), 1);
  EXPECT_NEAR(size.height(), c.page.height(), 1);
  const QImage image = exporttest::pdfPage(file, 1);
  ASSERT_FALSE(image.isNull());
  expectNear(exporttest::inkBox(image), c.drawing);
  EXPECT_TRUE(exporttest::qpdfCheck(file));
}

// 2200 units are 1440 points, more than the 842 of the long side. Shrunk to that width, the height
// is 842 * 1100 / 2200 = 421 points.
const double landscapeFillHeight = A4Height * 1100 / 2200;
// 1650 units are 1080 points, again too long for 842. Shrunk to that height, the width is 842 *
// 220 / 1650, about 112 points.
const double portraitFillWidth = A4Height * 220 / 1650;

// The first three cases expect the same 144 x 72 points, since the resolution must not change the
// printed size. 1100 units are 720 points: too wide for portrait at 595 but within 842, so the
// page turns to landscape and the drawing keeps its size.
INSTANTIATE_TEST_SUITE_P(
    Drawings, ProgramExporterFitTest,
    ::testing::Values(
        FitCase{"FitsAt300", 220, 110, 300, {A4Width, A4Height}, {0, 0, points(220), points(110)}},
        FitCase{"FitsAt72", 220, 110, 72, {A4Width, A4Height}, {0, 0, points(220), points(110)}},
        FitCase{"FitsAt600", 220, 110, 600, {A4Width, A4Height}, {0, 0, points(220), points(110)}},
        FitCase{
            "WideFitsInLandscape", 1100, 550, 150, {A4Height, A4Width}, {0, 0, points(1100), points(550)}},
        FitCase{"TooLargeFillsLandscape",
                2200,
                1100,
                150,
                {A4Height, A4Width},
                {0, 0, A4Height, landscapeFillHeight}},
        FitCase{"TooHighFillsPortrait",
                220,
                1650,
                150,
                {A4Width, A4Height},
                {0, 0, portraitFillWidth, A4Height}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(ProgramExporterTest, AdjustedPageIsTheScaledDrawingWhateverTheFullPageChoice) {
  addBox(330, 220);
  for (const bool fullPage : {false, true}) {
    // The flag becomes 0 or 1 in the name, so the second round cannot pass on the file of the
    // first.
    const QString file = folder.path(QStringLiteral("adjusted%1.pdf").arg(fullPage));
    ASSERT_TRUE(ProgramExporter::writePdfPs(file, {page()},
                                            options(300, ProgramExporter::AdjustedPaperSize, fullPage)));
    const QSizeF size = exporttest::pdfPageSize(file, 1);
    // 330 x 220 units are 216 x 144 points, and the page has the same size as the drawing, without
    // a margin.
    EXPECT_NEAR(size.width(), points(330), 1);
    EXPECT_NEAR(size.height(), points(220), 1);
    expectNear(exporttest::inkBox(exporttest::pdfPage(file, 1)), QRectF(0, 0, points(330), points(220)));
  }
}

TEST_F(ProgramExporterTest, WithoutFullPageTheDrawingStartsInsideTheMargins) {
  addBox(220, 110);
  const QString file = folder.path(QStringLiteral("margins.pdf"));
  ASSERT_TRUE(ProgramExporter::writePdfPs(file, {page()}, options(300, 0, false)));
  const QRect box = exporttest::inkBox(exporttest::pdfPage(file, 1));
  // More than 2 pixels, the tolerance used for drawings at the page corner, so that a drawing
  // without margins fails here. The size stays 144 x 72 points: margins move the drawing and do
  // not shrink it.
  EXPECT_GT(box.left(), 2);
  EXPECT_GT(box.top(), 2);
  EXPECT_NEAR(box.width(), points(220), 2);
  EXPECT_NEAR(box.height(), points(110), 2);
}

TEST_F(ProgramExporterTest, CaptionsStandBelowTheDrawingAreaInPageOrder) {
  addBox(220, 110);
  const QString file = folder.path(QStringLiteral("captions.pdf"));
  ASSERT_TRUE(ProgramExporter::writePdfPs(
      file, {page(QStringLiteral("First page")), page(QStringLiteral("Zweite Seite"))},
      options(72, 8, true)));
  EXPECT_EQ(exporttest::pdfPageCount(file), 2);
  EXPECT_NEAR(exporttest::pdfPageSize(file, 2).height(), 1191, 1) << "A3";
  const QString text = exporttest::pdfText(file);
  // indexOf gives -1 for a missing text. This check and the next together prove that both captions
  // are present: the first is at 0 or later and the second after it.
  EXPECT_LT(text.indexOf(QLatin1String("First page")), text.indexOf(QLatin1String("Zweite Seite")));
  EXPECT_GE(text.indexOf(QLatin1String("First page")), 0);
  // At 72 dots per inch the caption's base line is 25 points above the page's bottom edge.
  const QImage image = exporttest::pdfPage(file, 2);
  // The drawing is 72 points high at the top of the page, so the ink in the lowest 40 rows is the
  // caption alone.
  QImage strip = image.copy(0, image.height() - 40, image.width(), 40);
  const QRect caption = exporttest::inkBox(strip);
  ASSERT_FALSE(caption.isNull());
  // Adding the height less 40 turns a row of the strip into a row of the page. "Zweite Seite" has
  // no letter that reaches below the base line, so the lower edge of its ink is the base line; a
  // caption with a "g" would need another value.
  EXPECT_NEAR(caption.bottom() + image.height() - 40, image.height() - 25, 4);
  EXPECT_LT(caption.left(), 3);
}

TEST_F(ProgramExporterTest, DrawsOnWhiteWithoutSelectionAndGivesTheBackgroundBack) {
  QGraphicsRectItem* const box = addBox(220, 110);
  box->setFlag(QGraphicsItem::ItemIsSelectable);
  box->setFlag(QGraphicsItem::ItemIsFocusable);
  box->setSelected(true);
  // As in the editor's active window: the scene is active, so the item has the keyboard focus.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(&scene, &activate);
  scene.setFocus();
  scene.setFocusItem(box);
  // Without real focus beforehand the checks after the export would pass for nothing.
  ASSERT_TRUE(box->hasFocus());
  const QBrush grey(QColor(200, 200, 255), Qt::Dense4Pattern);
  scene.setBackgroundBrush(grey);
  const QString file = folder.path(QStringLiteral("white.png"));
  // With an empty format QImageWriter goes by the suffix of the file name.
  QImageWriter writer(file, QByteArray());
  ASSERT_TRUE(ProgramExporter::writeImage(&scene, &writer, file));
  EXPECT_TRUE(scene.selectedItems().isEmpty());
  EXPECT_EQ(scene.focusItem(), nullptr);
  EXPECT_FALSE(scene.hasFocus());
  // The export clears selection and focus for good, but the scene's background has to be the same
  // brush afterwards.
  EXPECT_EQ(scene.backgroundBrush(), grey);
  const QImage image(file);
  // An image has one pixel per scene unit, unlike the PDF, where units are scaled to points.
  ASSERT_EQ(image.size(), QSize(220, 110));
  EXPECT_EQ(image.pixelColor(110, 55), QColor(Qt::black));
}

TEST_F(ProgramExporterTest, PostScriptHasItsPagesAndReadsInGhostscript) {
  addBox(1100, 550);
  const QString file = folder.path(QStringLiteral("pages.ps"));
  ASSERT_TRUE(ProgramExporter::writePdfPs(file, {page(QStringLiteral("one")), page(QStringLiteral("two"))},
                                          options(150, 0, true)));
  EXPECT_TRUE(editortest::readFile(file).startsWith("%!PS"));
  EXPECT_EQ(exporttest::dscComment(file, QStringLiteral("%%Pages:")), QStringLiteral("2"));
  EXPECT_FALSE(exporttest::dscComment(file, QStringLiteral("%%BoundingBox:")).isEmpty());
  EXPECT_TRUE(exporttest::ghostscriptReads(file));
  // The list includes hidden entries, so an intermediate file left beside the target would show
  // up.
  EXPECT_EQ(entries(), QStringList{QStringLiteral("pages.ps")}) << "no temporary file is left";
}

TEST_F(ProgramExporterTest, CapitalPsSuffixIsWrittenAsPdf) {
  addBox(220, 110);
  const QString file = folder.path(QStringLiteral("upper.PS"));
  ASSERT_TRUE(ProgramExporter::writePdfPs(file, {page()}, options(72, 0, true)));
  // The test for PostScript is case sensitive: "PS" in capitals gives PDF contents under the name
  // as it was passed.
  EXPECT_TRUE(editortest::readFile(file).startsWith("%PDF-"));
}

TEST_F(ProgramExporterTest, PercentSignsInThePostScriptNameAreKept) {
  addBox(220, 110);
  // Ghostscript replaces %d in an output name by the page number, so a name handed over unchanged
  // would come out as "page 1.ps".
  const QString file = folder.path(QStringLiteral("page %d.ps"));
  ASSERT_TRUE(ProgramExporter::writePdfPs(file, {page()}, options(72, 0, true)));
  EXPECT_EQ(entries(), QStringList{QStringLiteral("page %d.ps")});
}

TEST_F(ProgramExporterTest, WithoutGhostscriptPostScriptFailsAndLeavesTheOldFile) {
  addBox(220, 110);
  const QString file = folder.path(QStringLiteral("old.ps"));
  editortest::writeFile(file, "old contents");
  const QByteArray path = qgetenv("PATH");
  // With PATH pointing to a folder that does not exist, no program can be found by name.
  qputenv("PATH", folder.path(QStringLiteral("no-programs-here")).toLocal8Bit());
  const bool written = ProgramExporter::writePdfPs(file, {page()}, options(72, 0, true));
  // PATH is restored before the first check, because later tests look up Ghostscript and the PDF
  // tools through it. Nothing that can leave the test early may stand between the two calls.
  qputenv("PATH", path);
  EXPECT_FALSE(written);
  EXPECT_EQ(editortest::readFile(file), QByteArray("old contents"));
  EXPECT_EQ(entries(), QStringList{QStringLiteral("old.ps")});
}

TEST_F(ProgramExporterTest, ReplacesAnExistingFileOnSuccess) {
  addBox(220, 110);
  const QString file = folder.path(QStringLiteral("again.pdf"));
  editortest::writeFile(file, "old contents");
  ASSERT_TRUE(ProgramExporter::writePdfPs(file, {page()}, options(72, 0, true)));
  // The signature at the very start shows that the old contents were replaced, not added to.
  EXPECT_TRUE(editortest::readFile(file).startsWith("%PDF-"));
  EXPECT_EQ(entries(), QStringList{QStringLiteral("again.pdf")});
}

// A target that cannot be written, given without its suffix, which the test adds for PDF,
// PostScript and PNG in turn.
struct BadTarget {
  const char* name;
  const char* path;    // below the test folder, which holds a regular file "file"
  bool folderInTheWay; // a folder of the target's name is there already
};
void PrintTo(const BadTarget& c, std::ostream* out) { *out << c.name; }

class ProgramExporterBadTargetTest : public ProgramExporterTest,
                                     public ::testing::WithParamInterface<BadTarget> {};

TEST_P(ProgramExporterBadTargetTest, NothingIsWrittenAndFailureIsReported) {
  addBox(220, 110);
  editortest::writeFile(folder.path(QStringLiteral("file")), "x");
  QStringList expected{QStringLiteral("file")};
  // Builds the full name and, where the case asks for it, first makes a folder of that name and
  // adds it to the expected entries. Because of this side effect it is called once for each
  // suffix: "blocked" gives the folders blocked.pdf, blocked.ps and blocked.png.
  const auto target = [&](const char* suffix) {
    const QString name = QLatin1String(GetParam().path) + QLatin1String(suffix);
    if (GetParam().folderInTheWay) {
      QDir(folder.path(QString())).mkdir(name);
      expected.append(name);
    }
    return folder.path(name);
  };
  for (const char* suffix : {".pdf", ".ps"}) {
    EXPECT_FALSE(ProgramExporter::writePdfPs(target(suffix), {page()}, options(72, 0, true))) << suffix;
  }
  const QString image = target(".png");
  QImageWriter writer(image, QByteArray());
  EXPECT_FALSE(ProgramExporter::writeImage(&scene, &writer, image));
  // Both lists are sorted because the expected one grows in the order of the calls. The comparison
  // also proves that no folder "missing" was created on the way.
  expected.sort();
  QStringList found = entries();
  found.sort();
  EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, ProgramExporterBadTargetTest,
                         ::testing::Values(BadTarget{"MissingFolder", "missing/out", false},
                                           BadTarget{"ThroughARegularFile", "file/out", false},
                                           BadTarget{"AFolderInTheWay", "blocked", true}),
                         [](const ::testing::TestParamInfo<BadTarget>& info) {
                           return std::string(info.param.name);
                         });

// A file name suffix and the format that PIL must recognise in the contents, independently of Qt.
// The upper case "JPEG" shows that image suffixes ignore case, unlike the PostScript one.
struct ImageCase {
  const char* name;
  const char* suffix;
  const char* pilFormat;
};
void PrintTo(const ImageCase& c, std::ostream* out) { *out << c.name; }

class ProgramExporterImageTest : public ProgramExporterTest,
                                 public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ProgramExporterImageTest, WritesTheItemsSizeInTheFormatOfTheName) {
  // The sides are different, so swapped width and height would be noticed, and neither is a round
  // number that scaling might hit by chance.
  addBox(321, 123);
  const QString file = folder.path(QStringLiteral("drawing.") + QLatin1String(GetParam().suffix));
  QImageWriter writer(file, QByteArray());
  ASSERT_TRUE(ProgramExporter::writeImage(&scene, &writer, file));
  EXPECT_EQ(exporttest::pilDescription(file),
            QLatin1String(GetParam().pilFormat) + QStringLiteral(" 321x123"));
}

INSTANTIATE_TEST_SUITE_P(Formats, ProgramExporterImageTest,
                         ::testing::Values(ImageCase{"Png", "png", "PNG"}, ImageCase{"Jpeg", "jpg", "JPEG"},
                                           ImageCase{"JpegUpperCase", "JPEG", "JPEG"},
                                           ImageCase{"Bmp", "bmp", "BMP"}),
                         [](const ::testing::TestParamInfo<ImageCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ProgramExporterTest, JpegShrinksWithTheWritersQuality) {
  // Detail that a low quality loses: a checkerboard of small squares.
  for (int x = 0; x < 40; ++x) {
    for (int y = 0; y < 30; ++y) {
      // The brightness alternates between 255 and 60 from square to square and the hue changes as
      // well, which gives sharp edges all over a picture of 320 x 240 units. The modulo keeps the
      // hue within 0 to 359, the range fromHsv accepts.
      scene.addRect(x * 8, y * 8, 8, 8, Qt::NoPen,
                    QBrush(QColor::fromHsv((x * 37 + y * 11) % 360, 200, (x + y) % 2 ? 255 : 60)));
    }
  }
  qint64 sizes[2];
  const int qualities[2] = {95, 10};
  for (int i = 0; i < 2; ++i) {
    const QString file = folder.path(QStringLiteral("q%1.jpg").arg(qualities[i]));
    QImageWriter writer(file, QByteArray());
    // The quality is set on the writer before it is passed on, so the test fails if the exporter
    // ignores or replaces that setting.
    writer.setQuality(qualities[i]);
    ASSERT_TRUE(ProgramExporter::writeImage(&scene, &writer, file));
    sizes[i] = QFileInfo(file).size();
  }
  EXPECT_LT(sizes[1], sizes[0]);
}

TEST_F(ProgramExporterTest, UnknownImageSuffixWritesNothing) {
  addBox(20, 10);
  const QString file = folder.path(QStringLiteral("drawing.nosuchformat"));
  QImageWriter writer(file, QByteArray());
  EXPECT_FALSE(ProgramExporter::writeImage(&scene, &writer, file));
  // Failure must not leave an empty file behind either.
  EXPECT_TRUE(entries().isEmpty());
}

} // namespace
