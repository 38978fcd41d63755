/*
 * Drives the segment dialog as a user would: images go in through setImage, regions come from the
 * mouse or setRoi, and buttons are clicked, after which the list, the selection and the emitted
 * signals are compared. The fixture gives each test its own shown dialog and finds controls by
 * their English tool tips and texts. Signal spies are set up after the preparing calls so that
 * they count only the steps under test. The preview tests wait in real time, because the dialog
 * measures the age of the last image with a clock.
 */
#include "tyk/cv_qt/segmenter/Dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstring>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "FindWidget.h"
#include "ImageViewMouse.h"
#include "TemporarySettings.h"
#include "tyk/cv_qt/segmenter/SegmentListView.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace cv_qt {
namespace segmenter {
namespace {

using core::image::Image;
using core::image::ImageInfo;
using qt::gui::widgets::ImageView;

/// A 64 x 48 BGR image of random pixels (fixed seed).
Image randomImage(core::image::Format format = core::image::BGR) {
  Image image(ImageInfo(64, 48, format));
  // std::mt19937 yields the same sequence for the same seed on every platform, so a failure can be
  // repeated.
  std::mt19937 random(12345);
  unsigned char* data = image.data();
  const int bytes = image.info().channels * 64;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < bytes; ++x) {
      // Rows are addressed through step, which may be larger than the bytes of 64 pixels.
      data[y * image.step() + x] = static_cast<unsigned char>(random() & 0xFF);
    }
  }
  return image;
}

// Segments with names but no colours, enough for tests of naming and order.
cv::SegmentList named(std::initializer_list<const char*> names) {
  cv::SegmentList list;
  for (const char* name : names) {
    cv::Segment segment;
    segment.setName(name);
    list.append(segment);
  }
  return list;
}

std::vector<std::string> namesOf(const cv::SegmentList& list) {
  std::vector<std::string> names;
  for (const cv::Segment& s : list) {
    names.push_back(s.name());
  }
  return names;
}

class DialogTest : public ::testing::Test {
protected:
  // googletest builds a new fixture per test, so the pointers found here belong to this test's
  // dialog.
  void SetUp() override {
    _dialog.resize(700, 500);
    _dialog.show();
    _view = _dialog.imageView();
    _list = _dialog.findChild<SegmentListView*>();
  }

  QToolButton* button(const char* toolTip) {
    return qt::tests::findByToolTip<QToolButton>(_dialog, QLatin1String(toolTip));
  }
  QCheckBox* checkBox(const char* text) {
    return qt::tests::findByText<QCheckBox>(_dialog, QLatin1String(text));
  }

  /// Marks a region of image pixels with the mouse.
  void drag(int x0, int y0, int x1, int y1) {
    qt::tests::dragRegion(_view, qt::tests::viewPoint(*_view, x0, y0), qt::tests::viewPoint(*_view, x1, y1));
  }

  // Setting the region raises roiChanged, which enables the button; click() on a disabled button
  // does nothing.
  void addFrom(const core::Roi& roi) {
    _view->setRoi(roi);
    button("Add segment")->click();
  }

  // A preview carries the segment list it was made with; the random images carry none.
  bool previewed() { return core::image::getSegmentList(_view->image()).size() > 0; }

  // Declared before _dialog, so it is built first and destroyed after the dialog.
  qt::tests::TemporarySettings _settings;
  Dialog _dialog;
  ImageView* _view = nullptr;
  SegmentListView* _list = nullptr;
};

TEST_F(DialogTest, NewSegmentsAreNamedAfterTheLargestNumber) {
  struct Case {
    cv::SegmentList list;
    const char* expected;
  };
  // The cases cover an empty list, a gap, names that are no unsigned number and a successor that
  // needs more than 32 bits.
  const Case cases[] = {{named({}), "0"},
                        {named({"0", "1", "5"}), "6"},
                        {named({"3", "x"}), "4"},
                        {named({"x", "-2"}), "0"},
                        {named({"4294967295"}), "4294967296"}};
  _dialog.setImage(randomImage());
  for (const Case& c : cases) {
    _dialog.setSegmentList(c.list);
    QSignalSpy spy(&_dialog, &Dialog::segmentListChanged);
    addFrom(core::Roi(core::Point(1, 1), core::Size(3, 3)));
    EXPECT_EQ(spy.count(), 1);
    ASSERT_EQ(_dialog.segmentList().size(), c.list.size() + 1);
    EXPECT_EQ(_dialog.segmentList().at(c.list.size()).name(), c.expected);
    // Positions count from 0, so the old size is the index of the new last row.
    EXPECT_EQ(_list->currentRow(), c.list.size());
  }
}

TEST_F(DialogTest, AddIsEnabledByADrawnRegion) {
  QToolButton* add = button("Add segment");
  EXPECT_FALSE(add->isEnabled());
  _dialog.setImage(randomImage());
  drag(10, 10, 30, 20);
  EXPECT_FALSE(_view->roi().isEmpty());
  EXPECT_TRUE(add->isEnabled());
  add->click();
  ASSERT_EQ(_dialog.segmentList().size(), 1);
  EXPECT_EQ(_dialog.segmentList().at(0).name(), "0");
  _view->setRoi(core::Roi());
  EXPECT_FALSE(add->isEnabled());
}

TEST_F(DialogTest, SegmentLearnsExactlyTheRegionsPixels) {
  const Image image = randomImage();
  _dialog.setImage(image);
  addFrom(core::Roi(core::Point(20, 10), core::Size(10, 10)));
  ASSERT_EQ(_dialog.segmentList().size(), 1);
  const cv::Segment& segment = _dialog.segmentList().at(0);

  // Running mean over the pixels row by row, and the values of each channel
  // (red, green, blue: bytes 2, 1, 0 of a BGR pixel).
  unsigned mean[3] = {0, 0, 0};
  std::set<int> seen[3];
  unsigned n = 0;
  for (int y = 10; y < 20; ++y) {
    for (int x = 20; x < 30; ++x) {
      const unsigned char* p = image.constData() + y * image.step() + 3 * x;
      for (int c = 0; c < 3; ++c) {
        const unsigned v = p[2 - c];
        // Integer division truncates at every step, so the order of the pixels matters: 10, 11, 12
        // give 10 each time although their mean is 11. The loop must therefore run in the same row
        // order as Dialog::onAdd.
        mean[c] = (n * mean[c] + v) / (n + 1);
        seen[c].insert(int(v));
      }
      ++n;
    }
  }
  EXPECT_EQ(segment.meanColor().r(), mean[0]);
  EXPECT_EQ(segment.meanColor().g(), mean[1]);
  EXPECT_EQ(segment.meanColor().b(), mean[2]);
  for (int c = 0; c < 3; ++c) {
    for (int v = 0; v < 256; ++v) {
      // Checking all 256 values catches both a missed value and one learned from outside the
      // region.
      EXPECT_EQ(segment.colorIndex(c).at(std::uint8_t(v)), seen[c].count(v) == 1) << c << ":" << v;
    }
  }
}

TEST_F(DialogTest, RegionPastTheBorderLearnsOnlyImagePixels) {
  Image image(ImageInfo(64, 48, core::image::BGR));
  // The fill covers step bytes per row, padding included, so no image byte is 0.
  std::memset(image.data(), 200, size_t(image.step()) * 48);
  _dialog.setImage(image);
  addFrom(core::Roi(core::Point(60, 44), core::Size(20, 20)));
  ASSERT_EQ(_dialog.segmentList().size(), 1);
  // Only 4 x 4 pixels of the region lie inside, all of value 200; a 0 here would mean that pixels
  // past the border were learned as black.
  EXPECT_FALSE(_dialog.segmentList().at(0).colorIndex(0).at(0));
  EXPECT_EQ(_dialog.segmentList().at(0).meanColor().r(), 200);
}

TEST_F(DialogTest, RemovingTheLastSegmentDisablesTheRowButtons) {
  _dialog.setSegmentList(named({"a"}));
  _list->setCurrentRow(0);
  EXPECT_TRUE(button("Remove segment")->isEnabled());
  EXPECT_TRUE(button("Move segment up")->isEnabled());
  QSignalSpy spy(&_dialog, &Dialog::segmentListChanged);
  button("Remove segment")->click();
  EXPECT_EQ(spy.count(), 1);
  EXPECT_TRUE(_dialog.segmentList().isEmpty());
  EXPECT_EQ(_list->count(), 0);
  EXPECT_FALSE(button("Remove segment")->isEnabled());
  EXPECT_FALSE(button("Move segment up")->isEnabled());
  EXPECT_FALSE(button("Move segment down")->isEnabled());
}

TEST_F(DialogTest, RemoveSelectsTheLastRow) {
  _dialog.setSegmentList(named({"a", "b", "c"}));
  _list->setCurrentRow(0);
  button("Remove segment")->click();
  EXPECT_EQ(namesOf(_dialog.segmentList()), (std::vector<std::string>{"b", "c"}));
  // Row 0 was removed, yet the selection goes to the last of the two remaining rows.
  EXPECT_EQ(_list->currentRow(), 1);
}

TEST_F(DialogTest, MovesStayInsideTheList) {
  _dialog.setSegmentList(named({"a", "b", "c"}));
  QSignalSpy spy(&_dialog, &Dialog::segmentListChanged);
  _list->setCurrentRow(0);
  button("Move segment up")->click();
  _list->setCurrentRow(2);
  button("Move segment down")->click();
  // Both refused moves must be silent, or listeners would be told of an unchanged list.
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(namesOf(_dialog.segmentList()), (std::vector<std::string>{"a", "b", "c"}));

  // Row 2 is still selected, so c moves up to row 1.
  button("Move segment up")->click();
  EXPECT_EQ(namesOf(_dialog.segmentList()), (std::vector<std::string>{"a", "c", "b"}));
  EXPECT_EQ(_list->currentRow(), 1);
  _list->setCurrentRow(0);
  button("Move segment down")->click();
  EXPECT_EQ(namesOf(_dialog.segmentList()), (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(_list->currentRow(), 1);
  // Only the two moves that changed the order have signalled.
  EXPECT_EQ(spy.count(), 2);
}

TEST_F(DialogTest, SelectionDrivesButtonsAndSignal) {
  // This already selects row 0, so the spy below sees only the later changes.
  _dialog.setSegmentList(named({"a", "b"}));
  QSignalSpy spy(&_dialog, &Dialog::currentSegmentChanged);
  _list->setCurrentRow(1);
  ASSERT_GE(spy.count(), 1);
  EXPECT_EQ(spy.last().at(0).toInt(), 1);
  EXPECT_TRUE(button("Move segment down")->isEnabled());
  _list->clearSelection();
  EXPECT_EQ(spy.last().at(0).toInt(), -1);
  EXPECT_FALSE(button("Remove segment")->isEnabled());
}

TEST_F(DialogTest, LocalPreviewOnlyWhileNoImagesArrive) {
  _dialog.setImage(randomImage());
  addFrom(core::Roi(core::Point(0, 0), core::Size(64, 48)));
  const cv::SegmentList list = _dialog.segmentList();
  for (int i = 0; i < 5; ++i) {
    _dialog.setImage(randomImage());
    // The image has just restarted the timer, so the 200 ms limit is not reached and no preview
    // may appear.
    _dialog.setSegmentList(list);
    EXPECT_FALSE(previewed()) << i;
    QTest::qWait(40);
  }
  // 300 ms without an image passes the 200 ms limit.
  QTest::qWait(300);
  _dialog.setSegmentList(list);
  EXPECT_TRUE(previewed());
}

TEST_F(DialogTest, PreviewKeepsAnImageTheSegmenterCannotTake) {
  const Image image = randomImage(core::image::BGRA);
  _dialog.setImage(image);
  QTest::qWait(300);
  _dialog.setSegmentList(named({"a"}));
  // Equal data pointers demand the very same buffer, so even a copy with equal pixels would fail.
  EXPECT_EQ(_view->image().constData(), image.constData());
}

TEST_F(DialogTest, GrowingAChannelReportsTheList) {
  cv::SegmentList list;
  cv::Segment segment;
  for (int v = 100; v <= 110; ++v) {
    // Puts v into bits 8 to 15, the green channel, and 0 into red and blue: 100 becomes
    // 0xFF006400.
    segment.addColor(core::Color(0xFF000000u | (std::uint32_t(v) << 8)));
  }
  list.append(segment);
  _dialog.setSegmentList(list);
  _list->setCurrentRow(0);
  // A valid segment has to be current first, since onChannelSelected ignores a choice without one.
  // Index 1 is green.
  _dialog.findChild<QComboBox*>()->setCurrentIndex(1);
  QSignalSpy spy(&_dialog, &Dialog::segmentListChanged);
  for (QPushButton* b : _dialog.findChildren<QPushButton*>()) {
    if (b->text() == QStringLiteral("+")) {
      b->click();
    }
  }
  EXPECT_EQ(spy.count(), 1);
  const cv::SegmentColorIndex& index = _dialog.segmentList().at(0).colorIndex(1);
  for (int v = 95; v <= 115; ++v) {
    EXPECT_EQ(index.at(std::uint8_t(v)), v >= 99 && v <= 111) << v;
  }
}

TEST_F(DialogTest, CheckBoxesDriveTheViewAndReport) {
  QCheckBox* showImage = checkBox("Show image");
  QCheckBox* showSegments = checkBox("Show segments");
  QCheckBox* freeze = checkBox("Freeze image");
  EXPECT_TRUE(showImage->isChecked());
  EXPECT_FALSE(showSegments->isChecked());
  EXPECT_FALSE(freeze->isChecked());

  QSignalSpy image(&_dialog, &Dialog::showImageStateChanged);
  QSignalSpy segments(&_dialog, &Dialog::showSegmentsStateChanged);
  QSignalSpy frozen(&_dialog, &Dialog::freezeImageStateChanged);
  // A setter and a click must have the same effect: the view changes and one signal is sent.
  _dialog.setShowImage(false);
  showSegments->click();
  _dialog.setFreezeImage(true);
  EXPECT_FALSE(_view->isShowImageEnabled());
  EXPECT_TRUE(_view->isSegmentDrawingEnabled());
  EXPECT_TRUE(_view->isFreezeImage());
  ASSERT_EQ(image.count(), 1);
  EXPECT_FALSE(image.at(0).at(0).toBool());
  ASSERT_EQ(segments.count(), 1);
  EXPECT_TRUE(segments.at(0).at(0).toBool());
  ASSERT_EQ(frozen.count(), 1);
  EXPECT_TRUE(frozen.at(0).at(0).toBool());
  _dialog.setShowSegments(false);
  EXPECT_FALSE(_view->isSegmentDrawingEnabled());
}

TEST_F(DialogTest, TextsFollowTheLanguage) {
  qt::translation::Manager& manager = qt::translation::Manager::singleton();
  manager.addTranslatorSearchPath(QStringLiteral(TYK_QT_TRANSLATIONS_DIR));
  ASSERT_TRUE(manager.load(QFileInfo(QStringLiteral(TYK_QT_TRANSLATIONS_DIR "/translations.xml"))));
  manager.setLanguage(QStringLiteral("de"));
  // The box is taken by position, because its text is what changes; children are listed in
  // creation order, which puts it second.
  EXPECT_NE(_dialog.findChildren<QCheckBox*>().at(1)->text(), QStringLiteral("Show segments"));
  EXPECT_EQ(_dialog.findChildren<QCheckBox*>().at(1)->text(), QStringLiteral("Segmente anzeigen"));
  // The manager is a singleton and outlives this test, while other tests look controls up by
  // English text.
  manager.setLanguage(QStringLiteral("en"));
  EXPECT_EQ(_dialog.findChildren<QCheckBox*>().at(1)->text(), QStringLiteral("Show segments"));
  QTemporaryDir dir;
  manager.load(QFileInfo(dir.filePath(QStringLiteral("none.xml"))));
}

TEST_F(DialogTest, Screenshot) {
  _dialog.setImage(randomImage());
  addFrom(core::Roi(core::Point(8, 8), core::Size(16, 16)));
  // Saving does not create missing folders, so the path is made first.
  QDir().mkpath(QStringLiteral(TYK_QT_TEST_ARTEFACTS));
  EXPECT_TRUE(_dialog.grab().save(QStringLiteral(TYK_QT_TEST_ARTEFACTS "/segmenter.png")));
}

} // namespace
} // namespace segmenter
} // namespace cv_qt
} // namespace tyk
