/*
 * Drives the whole dialog as a user would: regions dragged on the image view, typed bounds,
 * buttons and check boxes. A region's pixels become six bounds, which land in the spin boxes,
 * refresh the swatches and are announced by valuesChanged. Tests read the outcome back through
 * ranges(), the signal count and the number of swatches. Clipboard and translation manager are
 * shared by the whole process, so tests set the clipboard before reading it and switch the
 * language back.
 */
#include "tyk/qt/colorrangefinder/Dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QGroupBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Bounds.h"

#include "FindWidget.h"
#include "ImageViewMouse.h"
#include "TemporarySettings.h"
#include "tyk/qt/colorrangefinder/ColorBox.h"
#include "tyk/qt/colorrangefinder/SpinBoxGroup.h"
#include "tyk/qt/gui/widgets/ImageView.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace colorrangefinder {
namespace {

using core::image::Image;
using core::image::ImageInfo;
using gui::widgets::ImageView;

/// The marked area of the test image, in image pixels.
const QRect marked(64, 48, 128, 96);

/// A 640 x 480 HSV image, grey-ish outside the marked area; inside it every
/// 2 x 2 block holds hues 250 and 5, saturations 0 and 255 and values 51 and
/// 204, so any region of it proposes (352 8 0 100 20 80).
Image hsvImage() {
  // Channels are bytes, so 51 and 204 are 20 % and 80 % of 255. Hue 250 is 352.9 degrees and hue 5
  // is 7.06 degrees on the same scale; the expected bounds 352 and 8 enclose both.
  Image image(ImageInfo(640, 480, core::image::HSV));
  unsigned char* data = image.data();
  for (int y = 0; y < 480; ++y) {
    // Rows are addressed through step(), as a row may take more bytes than three per pixel.
    unsigned char* row = data + y * image.step();
    for (int x = 0; x < 640; ++x) {
      unsigned char* p = row + 3 * x;
      if (marked.contains(x, y)) {
        // The two hues lie on either side of zero, so the narrow range between them has to wrap. A
        // range that did not wrap would run from 7 to 353 and cover nearly the whole circle.
        p[0] = x % 2 ? 5 : 250;
        p[1] = y % 2 ? 255 : 0;
        // The checkerboard is independent of the hue columns and saturation rows, yet still puts
        // both values into each 2 x 2 block.
        p[2] = (x + y) % 2 ? 204 : 51;
      } else {
        p[0] = p[1] = p[2] = 128;
      }
    }
  }
  return image;
}

/// A BGR image of one colour.
Image plainImage(unsigned char b, unsigned char g, unsigned char r) {
  Image image(ImageInfo(64, 48, core::image::BGR));
  unsigned char* data = image.data();
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      unsigned char* p = data + y * image.step() + 3 * x;
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
  return image;
}

// Gives each test a fresh, visible dialog. _settings is declared before _dialog, so it exists
// before the dialog is built and is destroyed after it; keep that order. The raw pointers refer to
// widgets inside _dialog and must not be deleted here.
class DialogTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fixed size and a shown window give the view its geometry before at() maps image pixels to
    // positions in it.
    _dialog.resize(900, 700);
    _dialog.show();
    _view = _dialog.imageView();
    _showResult = findCheckBox(QStringLiteral("Show result"));
    _freeze = findCheckBox(QStringLiteral("Freeze image"));
  }

  QCheckBox* findCheckBox(const QString& text) { return tests::findByText<QCheckBox>(_dialog, text); }
  // Buttons are found by their English tool tip, so these lookups depend on the language being
  // English.
  QToolButton* button(const char* toolTip) {
    return tests::findByToolTip<QToolButton>(_dialog, QLatin1String(toolTip));
  }

  QPoint at(int x, int y) const { return tests::viewPoint(*_view, x, y); }
  void drag(const QPoint& from, const QPoint& to) { tests::dragRegion(_view, from, to); }

  int colorBoxCount() { return _dialog.findChild<ColorBox*>()->count(); }

  tests::TemporarySettings _settings;
  Dialog _dialog;
  ImageView* _view = nullptr;
  QCheckBox* _showResult = nullptr;
  QCheckBox* _freeze = nullptr;
};

TEST_F(DialogTest, DrawnRegionProposesItsWrappedRange) {
  _dialog.setImage(hsvImage());
  // Without a displayed image area the mapped drag positions would mean nothing, so the test stops
  // here.
  ASSERT_FALSE(_view->imageRect().isEmpty());
  QSignalSpy spy(&_dialog, &Dialog::valuesChanged);
  // Both corners lie inside the marked area, which covers x 64..191 and y 48..143, so no grey
  // pixel widens the range.
  drag(at(80, 60), at(170, 130));
  EXPECT_EQ(_dialog.ranges(), six(352, 8, 0, 100, 20, 80));
  // Six bounds change together but are announced once.
  EXPECT_EQ(spy.count(), 1);
  // The region is only an input: it is cleared once its range has been taken.
  EXPECT_TRUE(_view->roi().isEmpty());
  // Value span 60: swatches at 20, 50 and 80 %.
  EXPECT_EQ(colorBoxCount(), 3);

  // Saving does not create directories, so the target must exist first.
  QDir().mkpath(QStringLiteral(TYK_QT_TEST_ARTEFACTS));
  EXPECT_TRUE(_dialog.grab().save(QStringLiteral(TYK_QT_TEST_ARTEFACTS "/colorrangefinder.png")));
}

TEST_F(DialogTest, RegionOfOneColourGivesItsBounds) {
  // Pure red: hue 0, full saturation and value.
  _dialog.setImage(plainImage(0, 0, 255));
  // Setting the region on the view takes the same route as a drag, without depending on mouse
  // positions.
  _view->setRoi(core::Roi(core::Point(4, 4), core::Size(10, 10)));
  EXPECT_EQ(_dialog.ranges(), six(0, 0, 100, 100, 100, 100));
  EXPECT_EQ(colorBoxCount(), 1);
}

TEST_F(DialogTest, RegionWithoutImageOrPixelsProposesNothing) {
  QSignalSpy spy(&_dialog, &Dialog::valuesChanged);
  // Three refusals in turn: no image yet, a region at (100, 100) outside the 64 x 48 image, and a
  // region of zero width.
  _view->setRoi(core::Roi(core::Point(4, 4), core::Size(10, 10)));
  _dialog.setImage(plainImage(0, 0, 255));
  _view->setRoi(core::Roi(core::Point(100, 100), core::Size(10, 10)));
  _view->setRoi(core::Roi(core::Point(4, 4), core::Size(0, 10)));
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(_dialog.ranges(), six(0, 0, 0, 0, 0, 0));
}

TEST_F(DialogTest, CopyWritesTheStreamForm) {
  _dialog.setRanges(0, 360, 0, 100, 0, 100);
  button("Copy values to clipboard")->click();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("(0 360 0 100 0 100)"));
}

TEST_F(DialogTest, PasteTakesExactlySixNumbers) {
  struct Case {
    const char* text;
    core::IntVector expected;
  };
  const core::IntVector start = six(10, 20, 30, 40, 50, 60);
  // Parentheses and exactly six numbers are required, while extra spaces are accepted. Numbers
  // outside a box's range are clamped, not refused: 500 becomes 360, 200 becomes 100 and -3
  // becomes 0.
  const Case cases[] = {
      {"(1 2 3 4 5 6)", six(1, 2, 3, 4, 5, 6)},
      {"  ( 7 8 9 10 11 12 )", six(7, 8, 9, 10, 11, 12)},
      {"(500 -3 200 0 0 -1)", six(360, 0, 100, 0, 0, 0)},
      {"(1 2 3 4 5)", start},
      {"(1 2 3 4 5 6 7)", start},
      {"1 2 3 4 5 6", start},
      {"", start},
      {"(1 2 x 4 5 6)", start},
      {"(", start},
  };
  for (const Case& c : cases) {
    // Restoring the start values each time shows that a refused text changes none of the bounds.
    _dialog.setRanges(start);
    QApplication::clipboard()->setText(QString::fromLatin1(c.text));
    button("Paste values from clipboard")->click();
    EXPECT_EQ(_dialog.ranges(), c.expected) << c.text;
  }
}

TEST_F(DialogTest, SetRangesNeedsSixEntries) {
  _dialog.setRanges(six(1, 2, 3, 4, 5, 6));
  // The nines differ from the bounds already set, so even a partly applied short vector would
  // show.
  core::IntVector five = six(9, 9, 9, 9, 9, 9);
  five.remove(5);
  QSignalSpy spy(&_dialog, &Dialog::valuesChanged);
  _dialog.setRanges(five);
  _dialog.setRanges(core::IntVector());
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(_dialog.ranges(), six(1, 2, 3, 4, 5, 6));
}

TEST_F(DialogTest, TypedBoundRefreshesSwatchesAndEmits) {
  QSignalSpy spy(&_dialog, &Dialog::valuesChanged);
  // The percent boxes come as saturation minimum, saturation maximum, value minimum, value
  // maximum; index 3 is therefore the sixth bound.
  QDoubleSpinBox* valMax = _dialog.findChildren<QDoubleSpinBox*>().at(3);
  valMax->setFocus();
  valMax->selectAll();
  QTest::keyClicks(valMax, QStringLiteral("40"));
  QTest::keyClick(valMax, Qt::Key_Return);
  // Typing may announce intermediate values, such as 4 on the way to 40, so only a lower limit is
  // checked.
  EXPECT_GE(spy.count(), 1);
  EXPECT_EQ(_dialog.ranges(), six(0, 0, 0, 0, 0, 40));
  EXPECT_EQ(colorBoxCount(), 3);
}

TEST_F(DialogTest, ShowResultStoresImagesAndBlocksRegions) {
  const Image camera = hsvImage();
  const Image result = plainImage(255, 255, 255);
  _dialog.setImage(camera);
  _dialog.setResultImage(result);
  // Comparing data pointers tells which image is shown, even when two images have equal pixels. It
  // relies on copies of an Image sharing one buffer.
  EXPECT_EQ(_view->image().constData(), camera.constData());

  _showResult->click();
  EXPECT_EQ(_view->image().constData(), result.constData());
  const Image later = hsvImage();
  // While the result is shown, a new camera image is only stored; it appears after the switch
  // back.
  _dialog.setImage(later);
  EXPECT_EQ(_view->image().constData(), result.constData());

  QSignalSpy spy(&_dialog, &Dialog::valuesChanged);
  int regions = 0;
  QObject::connect(_view, &ImageView::roiChanged, [&regions](const core::Roi&) { ++regions; });
  drag(at(5, 5), at(30, 30));
  // The view itself must report no region; checking the bounds alone would miss a region that was
  // reported and then ignored.
  EXPECT_EQ(regions, 0);
  EXPECT_EQ(spy.count(), 0);

  _showResult->click();
  EXPECT_EQ(_view->image().constData(), later.constData());
  drag(at(80, 60), at(170, 130));
  // One drag counts once, so clearing the region afterwards does not report a second change.
  EXPECT_EQ(regions, 1);
  EXPECT_EQ(_dialog.ranges(), six(352, 8, 0, 100, 20, 80));
}

TEST_F(DialogTest, FreezeImageFreezesTheView) {
  _freeze->click();
  EXPECT_TRUE(_view->isFreezeImage());
  _freeze->click();
  EXPECT_FALSE(_view->isFreezeImage());
}

TEST_F(DialogTest, DisabledModifiersRefuseRegionsAndPaste) {
  _dialog.setImage(hsvImage());
  _dialog.setRangeModifiersEnabled(false);
  EXPECT_FALSE(_dialog.findChild<SpinBoxGroup*>()->isEnabled());
  EXPECT_FALSE(button("Paste values from clipboard")->isEnabled());
  // Copying only reads the bounds, so it stays available.
  EXPECT_TRUE(button("Copy values to clipboard")->isEnabled());
  drag(at(80, 60), at(170, 130));
  EXPECT_EQ(_dialog.ranges(), six(0, 0, 0, 0, 0, 0));
  // Toggling "Show result" does not bring region drawing back.
  _showResult->click();
  _showResult->click();
  drag(at(80, 60), at(170, 130));
  EXPECT_EQ(_dialog.ranges(), six(0, 0, 0, 0, 0, 0));

  _dialog.setRangeModifiersEnabled(true);
  drag(at(80, 60), at(170, 130));
  EXPECT_EQ(_dialog.ranges(), six(352, 8, 0, 100, 20, 80));
}

TEST_F(DialogTest, TextsFollowTheLanguage) {
  translation::Manager& manager = translation::Manager::singleton();
  manager.addTranslatorSearchPath(QStringLiteral(TYK_QT_TRANSLATIONS_DIR));
  ASSERT_TRUE(manager.load(QFileInfo(QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/translations.xml"))));
  manager.setLanguage(QStringLiteral("de"));
  EXPECT_EQ(_showResult->text(), QStringLiteral("Ergebnis anzeigen"));
  EXPECT_EQ(_freeze->text(), QStringLiteral("Bild einfrieren"));
  // Group 1 is saturation. The bytes C3 A4 are the UTF-8 form of the umlaut, and the escape ends
  // at the t because that is no hexadecimal digit.
  EXPECT_EQ(_dialog.findChildren<QGroupBox*>().at(1)->title(), QString::fromUtf8("S\xC3\xA4ttigung"));
  // The manager outlives this test, and other tests look up widgets by English text.
  manager.setLanguage(QStringLiteral("en"));
  EXPECT_EQ(_showResult->text(), QStringLiteral("Show result"));
  QTemporaryDir dir;
  manager.load(QFileInfo(dir.filePath(QStringLiteral("none.xml"))));
}

} // namespace
} // namespace colorrangefinder
} // namespace qt
} // namespace tyk
