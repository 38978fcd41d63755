// The image block dialogs on a fake editor, offscreen: what they read, register and show when
// built, what the user's keys and mouse write, and that values arriving through the histories are
// shown without being written back. A PNG of each dialog goes to the test artefacts.
#include <dlfcn.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QTranslator>
#include <QtTest/QTest>

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DialogHarness.h"
#include "kavrik/units/imageprocessing/blk_colorspaceconversion_gui/Conversion.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_colorrangefinder_gui/ColorRangeFinder.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_imagefilter_gui/Filter.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_imageinfo_gui/ImageInfo.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_linedetector_gui/LineDetector.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_roi_gui/ROI.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmenter_gui/Segmenter.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmentextractor_gui/SegmentExtractor.h"
#include "kavrik/units/imageprocessing/blk_imageprocessing_segmenttracker_gui/SegmentTracker.h"
#include "plugin/gui/Interface.h"
#include "tyk/cv/SegmentList.h"
#include "tyk/qt/gui/widgets/ImageView.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace {

using blocktest::DialogHarness;
using tyk::core::image::Image;
typedef tyk::core::variant::Variant Variant;
namespace dialog = kavrik::units::imageprocessing::dialog;
using tyk::qt::gui::widgets::ImageView;
using tyk::qt::gui::widgets::LabeledSpinBox;

// Fills a BGR test image in which neighbouring bytes differ, so a shifted or cropped copy can be
// told from the original. Each byte is row * 4 + byte, cut to eight bits: row 1, byte 2 holds 6,
// while row 47, byte 191 of the default size gives 379 and is stored as 123.
Image picture(unsigned width = 64, unsigned height = 48) {
  Image image(tyk::core::image::ImageInfo(width, height, tyk::core::image::BGR));
  for (unsigned row = 0; row < height; ++row) {
    for (unsigned byte = 0; byte < width * 3; ++byte) {
      // Rows are addressed through step() rather than width * 3, because an image row may be
      // longer than its pixels. Only the pixel bytes are set.
      image.data()[row * image.step() + byte] = static_cast<unsigned char>(row * 4 + byte);
    }
  }
  return image;
}

// Reduces a depth map to its names, so tests can compare registrations without depending on their
// order. On the way it checks that each entry asks for a depth of exactly 1. EXPECT is needed
// here, since the fatal ASSERT macros can't be used in a function that returns a value.
std::set<std::string> keys(const plugin::gui::Delegate::DepthMap& depths) {
  std::set<std::string> names;
  for (const auto& depth : depths) {
    EXPECT_EQ(depth.second, 1u) << depth.first;
    names.insert(depth.first);
  }
  return names;
}

// Gives the dialog a fixed size and waits up to five seconds for its window before saving the
// picture. Tests call it ahead of simulated keys and mouse, which need a laid-out, visible widget.
// A failed ASSERT leaves this function alone; the calling test carries on.
void show(QWidget& widget, const char* name) {
  widget.resize(480, 400);
  widget.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget, 5000));
  EXPECT_TRUE(DialogHarness::screenshot(widget, BLOCK_DIALOG_ARTEFACTS, name));
}

// Replaces the whole content of a spin box as a user would: the selection makes the first key
// overwrite the old text, and Return commits the number. A box with keyboard tracking can report
// values while digits arrive, 2 and 25 on the way to 250, so callers typing longer numbers look at
// the last write.
void typeInto(QAbstractSpinBox* box, const QString& text) {
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}

// One row of the plugin table. The type id is what the library is asked to build, and the plugin
// name is what its info must report. Several rows share a plugin name, so that name doesn't
// identify a library.
struct Library {
  const char* name;
  const char* typeId;
  const char* pluginName;
};

class ImageBlockGuiLibraryTest : public testing::TestWithParam<Library> {};

// Loads a plugin as a shared object, fetches its interface through the exported entry function and
// then asks for widgets: a real dialog, a probe, unsupported kinds and a foreign type id. Each
// ASSERT guards a pointer that the following lines dereference or call.
TEST_P(ImageBlockGuiLibraryTest, ServesItsDialogOnlyAndAnswersProbes) {
  const std::string path = std::string(VANTEL_BIN_DIR) + "/lib" + GetParam().name + ".so";
  // RTLD_NOW resolves all functions at load time, so an unresolved symbol fails here with
  // dlerror() and not at some later call. RTLD_LOCAL keeps the libraries' symbols apart, which
  // matters because each one exports the same entry name.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  typedef void (*Entry)(plugin::gui::Interface*&);
  const Entry entry = reinterpret_cast<Entry>(dlsym(library, "pluginGuiInterface"));
  ASSERT_NE(entry, nullptr);
  // The entry function hands back its result through a reference to this pointer. Starting from
  // null makes an entry that sets nothing fail the check below.
  plugin::gui::Interface* interface = nullptr;
  entry(interface);
  ASSERT_NE(interface, nullptr);
  EXPECT_STREQ(interface->info().vendor(), "TYK GmbH");
  EXPECT_STREQ(interface->info().name(), GetParam().pluginName);
  EXPECT_STREQ(interface->info().publisherUrl(), "not specified");

  DialogHarness harness;
  plugin::gui::UnitWidget* widget =
      interface->loadUnitWidget(GetParam().typeId, "dialog", harness.delegate(), false);
  ASSERT_NE(widget, nullptr);
  EXPECT_NE(dynamic_cast<plugin::gui::UnitDialog*>(widget), nullptr);
  // The test owns the widget it loaded and deletes it while the harness behind its delegate still
  // exists.
  delete widget;
  // The probe gets a harness of its own, because building the real dialog may already have left
  // calls on the first one. With the last argument true the result is only compared with null, not
  // used or deleted.
  DialogHarness probe;
  EXPECT_NE(interface->loadUnitWidget(GetParam().typeId, "dialog", probe.delegate(), true), nullptr);
  EXPECT_TRUE(probe.host().calls.empty()) << "a probe makes nothing";
  // The capitalised "Dialog" shows that the kind is matched case-sensitively. A refusal is a null
  // pointer.
  for (const char* kind : {"schematic", "toolbar", "Dialog"}) {
    EXPECT_EQ(interface->loadUnitWidget(GetParam().typeId, kind, harness.delegate(), false), nullptr) << kind;
  }
  EXPECT_EQ(interface->loadUnitWidget("TYK GmbH Basic Addition", "dialog", harness.delegate(), false),
            nullptr);
}

// A new dialog library needs one row here to go through the whole loading test. The first column
// is also the file name without "lib" and ".so", and it becomes the name of the test case.
const Library libraries[] = {
    {"blk_imageprocessing_segmenter_gui", "TYK GmbH Segmenter", "Segmenter"},
    {"blk_imageprocessing_segmenttracker_gui", "TYK GmbH SegmentTracker", "Imageprocessing"},
    {"blk_imageprocessing_segmentextractor_gui", "TYK GmbH Segment Extractor", "Segment Extractor"},
    {"blk_imageprocessing_linedetector_gui", "TYK GmbH Line Detector", "Line Detector"},
    {"blk_imageprocessing_imagefilter_gui", "TYK GmbH ImageFilter", "Imageprocessing"},
    {"blk_imageprocessing_colorrangefinder_gui", "TYK GmbH ColorRangeFinder", "Imageprocessing"},
    {"blk_imageprocessing_roi_gui", "TYK GmbH ROI", "ROI"},
    {"blk_imageprocessing_imageinfo_gui", "TYK GmbH ImageInfo", "Imageprocessing"},
    {"blk_colorspaceconversion_gui", "TYK GmbH Colorspace Conversion", "Imageprocessing"},
};

INSTANTIATE_TEST_SUITE_P(Libraries, ImageBlockGuiLibraryTest, testing::ValuesIn(libraries),
                         [](const testing::TestParamInfo<Library>& info) {
                           // googletest accepts only letters, digits and underscores in these
                           // names and wants them unique, so library names in the table must keep
                           // to that.
                           return std::string(info.param.name);
                         });

TEST(RoiDialog, ARegionDrawnWithTheMouseIsWrittenOneFromTheHistoryIsNot) {
  DialogHarness harness;
  // Inputs are put on the fake host before the dialog is constructed, since the constructor reads
  // its starting values from there. The other tests follow the same order.
  harness.host().inputs["source"] = Variant(picture());
  dialog::ROI dialog(harness.delegate());
  EXPECT_EQ(keys(harness.delegate().inputDepths()), (std::set<std::string>{"source", "roi"}));
  EXPECT_TRUE(harness.delegate().outputDepths().empty());
  EXPECT_TRUE(harness.writtenInputs().empty());
  show(dialog, "roi");
  ImageView* view = dialog.findChild<ImageView*>();
  ASSERT_NE(view, nullptr);
  // This local hides the picture() function for the rest of the test, which is why the update
  // further down has to call ::picture.
  const QRect picture = view->imageRect();
  ASSERT_FALSE(picture.isEmpty());
  // The drag runs from one quarter to three quarters of the displayed picture. Whatever the scale
  // in the window, that is (16, 12) to (48, 36) in the 64 x 48 image, a region 32 wide. The
  // tolerance of 2 below absorbs rounding between screen and image pixels.
  const QPoint from = picture.topLeft() + QPoint(picture.width() / 4, picture.height() / 4);
  const QPoint to = picture.topLeft() + QPoint(picture.width() * 3 / 4, picture.height() * 3 / 4);
  QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
  // A drag: the move carries the held button (QTest::mouseMove sends none).
  QMouseEvent drag(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(view, &drag);
  QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
  // Press, move and release together must yield exactly one write. A view that also reported the
  // region during the move would fail here.
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"roi"});
  const tyk::core::Roi drawn = harness.writtenInputs()[0].second.get<tyk::core::Roi>();
  EXPECT_NEAR(drawn.offset().x(), 16, 2);
  EXPECT_NEAR(drawn.offset().y(), 12, 2);
  EXPECT_NEAR(double(drawn.size().width()), 32.0, 2.0);

  harness.forget();
  // This region ends at row 3 + 8 = 11, one beyond the 10 rows of the new picture. The view still
  // has to report it unchanged, so the expectation also rules out clipping.
  const tyk::core::Roi other(tyk::core::Point(2, 3), tyk::core::Size(10, 8));
  // update() takes three groups of histories: inputs, outputs and state variables. Region and
  // image arrive together here, and the new image must not reset the region.
  harness.update(dialog, {{"roi", Variant(other)}, {"source", Variant(::picture(20, 10))}}, {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(view->roi(), other);
  EXPECT_EQ(view->image().info().width, 20u);
}

TEST(ImageInfoDialog, ShowsTheIncomingImage) {
  DialogHarness harness;
  harness.host().inputs["image"] = Variant(picture(30, 20));
  dialog::ImageInfo dialog(harness.delegate());
  EXPECT_EQ(keys(harness.delegate().inputDepths()), std::set<std::string>{"image"});
  ImageView* view = dialog.findChild<ImageView*>();
  EXPECT_EQ(view->image().info().width, 30u);
  harness.update(dialog, {{"image", Variant(picture(40, 10))}}, {}, {});
  EXPECT_EQ(view->image().info().width, 40u);
  // An empty variant must leave the last picture in place, so the width stays at 40 rather than
  // dropping to 0.
  harness.update(dialog, {{"image", Variant()}}, {}, {});
  EXPECT_EQ(view->image().info().width, 40u) << "an empty history counts as absent";
  EXPECT_TRUE(harness.writtenInputs().empty());
  show(dialog, "imageinfo");
}

TEST(ConversionDialog, PickingHsvWritesFourAndAHistoryValueWritesNothing) {
  DialogHarness harness;
  // The input holds the index of the combo entry, so 2 selects YCbCr in the list checked below.
  harness.host().inputs["colorspace"] = Variant(2);
  dialog::Conversion dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty()) << "construction writes nothing";
  EXPECT_EQ(keys(harness.delegate().inputDepths()), std::set<std::string>{"colorspace"});
  EXPECT_EQ(keys(harness.delegate().outputDepths()), std::set<std::string>{"output"});
  QComboBox* combo = dialog.findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->currentIndex(), 2);
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) {
    items << combo->itemText(i);
  }
  EXPECT_EQ(items, (QStringList{"RGB", "BGR", "YCbCr", "HLS", "HSV"}));
  EXPECT_EQ(dialog.findChild<QLabel*>()->text(), "Color space:");
  show(dialog, "conversion");

  combo->setFocus();
  // Each key press moves the selection by one and writes at once: 2 to 3, then 3 to 4. That gives
  // two writes, the last being 4 for HSV.
  QTest::keyClick(combo, Qt::Key_Down);
  QTest::keyClick(combo, Qt::Key_Down);
  ASSERT_EQ(harness.writtenInputs().size(), 2u);
  EXPECT_EQ(harness.writtenInputs().back().first, "colorspace");
  EXPECT_EQ(harness.writtenInputs().back().second.get<int>(), 4);

  harness.forget();
  // Moving the combo box from 4 to 1 by program is a real change of index, so this fails if the
  // dialog takes any index change for a user action.
  harness.update(dialog, {{"colorspace", Variant(1)}}, {{"output", Variant(picture())}}, {});
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_FALSE(dialog.findChild<ImageView*>()->image().isNull());
}

TEST(SegmentExtractorDialog, TypedValuesAreWrittenHistoryValuesAreNotAndConnectedBoxesAreGrey) {
  DialogHarness harness;
  // The area is stored as unsigned here, while the update further down passes a signed int. The
  // dialog has to read both.
  harness.host().inputs["minarea"] = Variant(150u);
  harness.host().inputs["segment"] = Variant(3);
  // The number is a count of connections to that input. Anything above zero locks the box, since
  // the value then comes from the connection and not from the user.
  harness.host().connections["minarea"] = 1;
  dialog::SegmentExtractor dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(keys(harness.delegate().inputDepths()), (std::set<std::string>{"source", "segment", "minarea"}));
  EXPECT_TRUE(harness.delegate().outputDepths().empty());
  // findChildren returns direct siblings in the order they were created, so the indexes rely on
  // the dialog building the segment box before the area box.
  const QList<LabeledSpinBox*> boxes = dialog.findChildren<LabeledSpinBox*>();
  ASSERT_EQ(boxes.size(), 2);
  LabeledSpinBox* selector = boxes[0];
  LabeledSpinBox* minArea = boxes[1];
  EXPECT_EQ(selector->value(), 3);
  EXPECT_EQ(minArea->value(), 150);
  EXPECT_TRUE(selector->spinbox()->isEnabled());
  EXPECT_FALSE(minArea->spinbox()->isEnabled()) << "a connection feeds minarea";
  EXPECT_EQ(dialog.findChildren<QLabel*>().size(), 2);
  show(dialog, "segmentextractor");

  typeInto(selector->spinbox(), "7");
  ASSERT_FALSE(harness.writtenInputs().empty());
  EXPECT_EQ(harness.writtenInputs().back().first, "segment");
  EXPECT_EQ(harness.writtenInputs().back().second.get<int>(), 7);

  harness.forget();
  // The connections are swapped without telling the dialog; the next update has to look them up
  // again and exchange which box is locked. The count of 2 must act like 1.
  harness.host().connections["minarea"] = 0;
  harness.host().connections["segment"] = 2;
  harness.update(dialog, {{"segment", Variant(5)}, {"minarea", Variant(400)}, {"source", Variant(picture())}},
                 {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty()) << "history values are not echoed into the inputs";
  EXPECT_EQ(selector->value(), 5);
  EXPECT_EQ(minArea->value(), 400);
  EXPECT_FALSE(selector->spinbox()->isEnabled());
  EXPECT_TRUE(minArea->spinbox()->isEnabled());
}

TEST(SegmentExtractorDialog, Texts) {
  DialogHarness harness;
  dialog::SegmentExtractor dialog(harness.delegate());
  QStringList texts;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    texts << label->text();
  }
  // Sorting makes this check independent of the order in which the dialog creates its labels.
  texts.sort();
  // The labelled boxes add the colon.
  EXPECT_EQ(texts, (QStringList{"Minimum area:", "Selected segment:"}));
}

TEST(LineDetectorDialog, ConstructionWritesNothingTypedValuesAreWritten) {
  DialogHarness harness;
  harness.host().inputs["threshold"] = Variant(40);
  harness.host().inputs["searchstart"] = Variant(25);
  harness.host().inputs["searchheight"] = Variant(15);
  harness.host().connections["searchheight"] = 1;
  dialog::LineDetector dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(keys(harness.delegate().inputDepths()),
            (std::set<std::string>{"threshold", "searchstart", "searchheight"}));
  // This dialog takes its picture from a state variable of the block, not from an output, so the
  // update below passes it in the third group.
  EXPECT_EQ(keys(harness.delegate().stateVariableDepths()), std::set<std::string>{"destimage"});
  const QList<LabeledSpinBox*> boxes = dialog.findChildren<LabeledSpinBox*>();
  ASSERT_EQ(boxes.size(), 3);
  EXPECT_EQ(boxes[0]->value(), 40);
  EXPECT_EQ(boxes[1]->value(), 25);
  EXPECT_EQ(boxes[2]->value(), 15);
  EXPECT_TRUE(boxes[0]->spinbox()->isEnabled());
  EXPECT_FALSE(boxes[2]->spinbox()->isEnabled());
  QStringList texts;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    texts << label->text();
  }
  // Unlike the sorted check for the segment extractor, this one fixes the creation order too,
  // which the box indexes in this test also depend on.
  EXPECT_EQ(texts, (QStringList{"Threshold:", "Search start:", "Search height:"}));
  show(dialog, "linedetector");

  typeInto(boxes[0]->spinbox(), "250");
  ASSERT_FALSE(harness.writtenInputs().empty());
  EXPECT_EQ(harness.writtenInputs().back().first, "threshold");
  EXPECT_EQ(harness.writtenInputs().back().second.get<int>(), 250);
  harness.forget();
  // The threshold of 9 is offered but must be ignored: this dialog reads its numbers at
  // construction and takes just the picture from later updates. The other dialogs do follow their
  // histories.
  harness.update(dialog, {{"threshold", Variant(9)}}, {}, {{"destimage", Variant(picture())}});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(boxes[0]->value(), 250) << "the boxes are not refreshed from the histories";
  EXPECT_FALSE(dialog.findChild<ImageView*>()->image().isNull());
}

// Shares the starting inputs of the filter dialog tests. SetUp only prepares the host; each test
// creates the dialog itself, after the inputs are in place. The dialog is declared after the
// harness and is therefore destroyed first, while its delegate still exists.
class FilterDialogTest : public testing::Test {
protected:
  void SetUp() override {
    harness.host().inputs["filter"] = Variant(0);
    harness.host().inputs["mask"] = Variant(5);
    harness.host().inputs["param1"] = Variant(100);
  }
  // Looks the box up anew on each call and needs the dialog to exist. Index 0 is the mask size and
  // index 1 the threshold, by creation order.
  QSpinBox* box(int i) { return dialog->findChildren<QSpinBox*>()[i]; }
  // Picks out the mask writes in the order they were made and skips other inputs. Tests compare
  // the full list, so an extra intermediate value is noticed as well as a wrong final one.
  std::vector<int> masksWritten() const {
    std::vector<int> masks;
    for (const auto& write : harness.writtenInputs()) {
      if (write.first == "mask") {
        masks.push_back(write.second.get<int>());
      }
    }
    return masks;
  }

  DialogHarness harness;
  std::unique_ptr<dialog::Filter> dialog;
};

TEST_F(FilterDialogTest, MaskSizesStayOdd) {
  dialog.reset(new dialog::Filter(harness.delegate()));
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(keys(harness.delegate().inputDepths()),
            (std::set<std::string>{"input", "filter", "mask", "param1"}));
  EXPECT_EQ(keys(harness.delegate().outputDepths()), std::set<std::string>{"output"});
  QSpinBox* mask = box(0);
  EXPECT_EQ(mask->value(), 5);
  EXPECT_EQ(mask->minimum(), 3);
  show(*dialog, "imagefilter");

  mask->setFocus();
  // An arrow key moves by 2, which keeps an odd size odd: 5 goes to 3, the minimum, and back to 5.
  QTest::keyClick(mask, Qt::Key_Down);
  EXPECT_EQ(masksWritten(), std::vector<int>{3}) << "5 down gives 3";
  EXPECT_EQ(mask->value(), 3);
  QTest::keyClick(mask, Qt::Key_Up);
  EXPECT_EQ(masksWritten(), (std::vector<int>{3, 5})) << "3 up gives 5";
  harness.forget();
  // An even entry moves on in the direction of the change. 8 is above the previous 5 and becomes
  // 9; after 11 the same 8 is a decrease and becomes 7. The exact list also demands that the 8
  // itself isn't written.
  typeInto(mask, "8");
  EXPECT_EQ(masksWritten(), std::vector<int>{9}) << "8 after 5 gives 9";
  typeInto(mask, "11");
  // Drops the writes caused by typing 11, so that the list below holds the correction of the 8
  // alone.
  harness.forget();
  typeInto(mask, "8");
  EXPECT_EQ(masksWritten(), std::vector<int>{7}) << "8 after 11 gives 7";
  EXPECT_EQ(mask->value(), 7);
  // The remembered size is what the next entry is compared with, so it has to follow the corrected
  // value, 7, and not the typed 8.
  EXPECT_EQ(dialog->rememberedMask(), 7);
}

TEST_F(FilterDialogTest, FixedThresholdSwapsTheEnabledBoxes) {
  dialog.reset(new dialog::Filter(harness.delegate()));
  QComboBox* filter = dialog->findChild<QComboBox*>();
  QStringList items;
  for (int i = 0; i < filter->count(); ++i) {
    items << filter->itemText(i);
  }
  EXPECT_EQ(items, (QStringList{"Minimum", "Maximum", "Fixed threshold"}));
  QStringList labels;
  for (QLabel* label : dialog->findChildren<QLabel*>()) {
    labels << label->text();
  }
  EXPECT_EQ(labels, (QStringList{"Filter:", "Mask size:", "Threshold:"}));
  // Which box is usable depends on the filter: the mask size for Minimum and Maximum, the
  // threshold for Fixed threshold. Going up one entry from index 2 lands on Maximum and must swap
  // them back.
  EXPECT_TRUE(box(0)->isEnabled());
  EXPECT_FALSE(box(1)->isEnabled());
  show(*dialog, "imagefilter_threshold");
  filter->setFocus();
  QTest::keyClick(filter, Qt::Key_Down);
  QTest::keyClick(filter, Qt::Key_Down);
  EXPECT_EQ(harness.writtenInputs().back().first, "filter");
  EXPECT_EQ(harness.writtenInputs().back().second.get<int>(), 2);
  EXPECT_FALSE(box(0)->isEnabled());
  EXPECT_TRUE(box(1)->isEnabled());
  QTest::keyClick(filter, Qt::Key_Up);
  EXPECT_TRUE(box(0)->isEnabled());
  EXPECT_FALSE(box(1)->isEnabled());

  harness.forget();
  // Filter, mask and threshold change in one update. The mask goes from 5 to 9 by program, which
  // must pass through the odd-size handling without a write.
  harness.update(*dialog, {{"filter", Variant(2)}, {"mask", Variant(9)}, {"param1", Variant(7)}}, {}, {});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(filter->currentIndex(), 2);
  EXPECT_EQ(box(0)->value(), 9);
  EXPECT_EQ(box(1)->value(), 7);
}

TEST(ColorRangeFinderDialog, WritesTheUsersBoundsShowsTheBlocksAndLocksThemWhileConnected) {
  DialogHarness harness;
  tyk::core::Vector<int> ranges;
  // All bounds travel as one input, a vector of six numbers, so a change to one box writes the
  // complete vector.
  ranges << 10 << 50 << 20 << 90 << 30 << 80;
  harness.host().inputs["ranges"] = Variant(ranges);
  dialog::ColorRangeFinder dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(keys(harness.delegate().inputDepths()), (std::set<std::string>{"input", "ranges"}));
  EXPECT_EQ(keys(harness.delegate().outputDepths()), std::set<std::string>{"output"});
  EXPECT_EQ(dialog.editor()->ranges(), ranges);
  show(dialog, "colorrangefinder");

  tyk::core::Vector<int> other;
  other << 0 << 360 << 0 << 100 << 0 << 100;
  harness.update(dialog, {{"ranges", Variant(other)}, {"input", Variant(picture())}},
                 {{"output", Variant(picture())}}, {});
  EXPECT_TRUE(harness.writtenInputs().empty()) << "bounds from the history are not written back";
  EXPECT_EQ(dialog.editor()->ranges(), other);
  // One usable box is enough at this point. The check makes the later one meaningful, as it shows
  // that the boxes were not locked before the connection was added.
  bool anyEnabled = false;
  for (QSpinBox* box : dialog.findChildren<QSpinBox*>()) {
    anyEnabled = anyEnabled || box->isEnabled();
  }
  EXPECT_TRUE(anyEnabled);

  QSpinBox* first = dialog.findChildren<QSpinBox*>().value(0);
  ASSERT_NE(first, nullptr);
  typeInto(first, "20");
  ASSERT_FALSE(harness.writtenInputs().empty());
  EXPECT_EQ(harness.writtenInputs().back().first, "ranges");
  // The written vector is compared with the editor's own state and not with fixed numbers, so it
  // holds even if the editor adjusts what was typed.
  EXPECT_EQ(harness.writtenInputs().back().second.get<tyk::core::Vector<int>>(), dialog.editor()->ranges());

  harness.host().connections["ranges"] = 1;
  // An update without any values still has to make the dialog check its connections.
  harness.update(dialog, {}, {}, {});
  for (QSpinBox* box : dialog.findChildren<QSpinBox*>()) {
    EXPECT_FALSE(box->isEnabled());
  }
}

TEST(SegmenterDialog, CheckBoxesWriteTheirInputsAndHistoriesWriteNothing) {
  DialogHarness harness;
  harness.host().inputs["showimage"] = Variant(true);
  harness.host().inputs["showsegments"] = Variant(false);
  harness.host().inputs["freezeimage"] = Variant(false);
  tyk::cv::SegmentList list;
  tyk::cv::Segment red;
  red.setName("red");
  red.addColor(tyk::core::Color(0xFFFF0000u));
  list.append(red);
  harness.host().inputs["segmentlist"] = Variant(list);
  dialog::Segmenter dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(keys(harness.delegate().inputDepths()),
            (std::set<std::string>{"segmentlist", "showimage", "showsegments", "freezeimage"}));
  EXPECT_EQ(keys(harness.delegate().outputDepths()), std::set<std::string>{"dest"});
  EXPECT_EQ(dialog.editor()->segmentList().size(), 1);
  show(dialog, "segmenter");

  // The editor may contain further check boxes, hence a minimum of three. Clicking all of them and
  // comparing the set of names shows that any extra box writes no other input, while repeated
  // writes of one name don't matter.
  const QList<QCheckBox*> boxes = dialog.findChildren<QCheckBox*>();
  ASSERT_GE(boxes.size(), 3);
  for (QCheckBox* box : boxes) {
    box->click();
  }
  std::set<std::string> written;
  for (const std::string& name : harness.writtenInputNames()) {
    written.insert(name);
  }
  EXPECT_EQ(written, (std::set<std::string>{"showimage", "showsegments", "freezeimage"}));

  harness.forget();
  // Boxes that began at their input values now stand at false, true and true after the clicks. The
  // first two histories agree with that, so freezeimage is the one that really toggles here and
  // would expose an echoed write.
  harness.update(dialog,
                 {{"segmentlist", Variant(tyk::cv::SegmentList())},
                  {"showimage", Variant(false)},
                  {"showsegments", Variant(true)},
                  {"freezeimage", Variant(false)}},
                 {{"dest", Variant(picture())}}, {});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(dialog.editor()->segmentList().size(), 0);
}

TEST(SegmenterDialog, ASegmentAddedByTheUserIsWrittenAsTheListAndTheOutputIsShown) {
  DialogHarness harness;
  // No inputs are set, so the list starts empty and the single segment found at the end must be
  // the one added by the button.
  dialog::Segmenter dialog(harness.delegate());
  show(dialog, "segmenter_empty");
  harness.update(dialog, {}, {{"dest", Variant(picture())}}, {});
  EXPECT_TRUE(harness.writtenInputs().empty());
  ImageView* view = dialog.editor()->findChild<ImageView*>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->image().info().width, 64u) << "the block's output is shown";
  // The new segment is taken from a region in the view, so the block's output has to be on show
  // first. The 6 x 6 region at (4, 4) lies well inside the 64 x 48 picture.
  view->setRoi(tyk::core::Roi(tyk::core::Point(4, 4), tyk::core::Size(6, 6)));
  // The button is found by its tool tip, so this test depends on the untranslated English text.
  QToolButton* add = nullptr;
  for (QToolButton* button : dialog.editor()->findChildren<QToolButton*>()) {
    if (button->toolTip() == "Add segment") {
      add = button;
    }
  }
  ASSERT_NE(add, nullptr);
  QTest::mouseClick(add, Qt::LeftButton);
  ASSERT_EQ(harness.writtenInputNames(), std::vector<std::string>{"segmentlist"});
  bool isList = false;
  // The flag reports whether the variant really held a segment list. Without it, a failed
  // conversion could pass for an ordinary list.
  const tyk::cv::SegmentList written = harness.writtenInputs()[0].second.get<tyk::cv::SegmentList>(&isList);
  EXPECT_TRUE(isList) << "written as a segment-list value";
  EXPECT_EQ(written.size(), 1);
}

TEST(ColorRangeFinderDialog, TheEditorGetsTheInputsRegionOfInterest) {
  DialogHarness harness;
  dialog::ColorRangeFinder dialog(harness.delegate());
  Image input = picture(64, 48);
  // The image keeps its full 64 x 48 pixels and merely carries a region. The editor must receive
  // the 20 x 12 cut-out, whose first pixel is the input's pixel (10, 5). There the gradient starts
  // at 5 * 4 + 30 = 50, against 0 at the image corner, so an uncropped picture is noticed.
  tyk::core::image::setRoi(input, tyk::core::Roi(tyk::core::Point(10, 5), tyk::core::Size(20, 12)));
  harness.update(dialog, {{"input", Variant(input)}}, {}, {});
  const Image shown = dialog.editor()->findChild<ImageView*>()->image();
  EXPECT_EQ(shown.info().width, 20u);
  EXPECT_EQ(shown.info().height, 12u);
  EXPECT_EQ(shown.pixel(0, 0), input.pixel(10, 5));
}

TEST(SegmentTrackerDialog, TextsRulesAndAreasAreWrittenByTheUserOnly) {
  DialogHarness harness;
  harness.host().inputs["init"] = Variant(3);
  harness.host().inputs["minarea"] = Variant(120);
  dialog::SegmentTracker dialog(harness.delegate());
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(keys(harness.delegate().inputDepths()), (std::set<std::string>{"init", "minarea"}));
  EXPECT_EQ(keys(harness.delegate().outputDepths()), std::set<std::string>{"output"});
  QComboBox* init = dialog.findChild<QComboBox*>();
  QSpinBox* minarea = dialog.findChild<QSpinBox*>();
  EXPECT_EQ(init->currentIndex(), 3);
  EXPECT_EQ(minarea->value(), 120);
  EXPECT_EQ(minarea->maximum(), 1000000);
  EXPECT_EQ(minarea->singleStep(), 20);
  QStringList items;
  for (int i = 0; i < init->count(); ++i) {
    items << init->itemText(i);
  }
  EXPECT_EQ(items, (QStringList{"Maximum area", "Image center", "Bottom", "Top", "Left", "Right"}));
  QStringList labels;
  for (QLabel* label : dialog.findChildren<QLabel*>()) {
    labels << label->text();
  }
  EXPECT_EQ(labels, (QStringList{"Initialization:", "Minimum area [pixel]:"}));
  show(dialog, "segmenttracker");

  init->setFocus();
  // One entry up from index 3 gives 2, written as a single change.
  QTest::keyClick(init, Qt::Key_Up);
  ASSERT_EQ(harness.writtenInputs().size(), 1u);
  EXPECT_EQ(harness.writtenInputs()[0].first, "init");
  EXPECT_EQ(harness.writtenInputs()[0].second.get<int>(), 2);
  harness.forget();
  minarea->setFocus();
  // One arrow key adds the single step of 20, so 120 becomes 140.
  QTest::keyClick(minarea, Qt::Key_Up);
  ASSERT_EQ(harness.writtenInputs().size(), 1u);
  EXPECT_EQ(harness.writtenInputs()[0].second.get<int>(), 140);

  harness.forget();
  // Index 5 is the last of the six entries, and 60 replaces the 140 just entered. Both controls
  // really change, yet nothing may be written.
  harness.update(dialog, {{"init", Variant(5)}, {"minarea", Variant(60)}}, {{"output", Variant(picture())}},
                 {});
  EXPECT_TRUE(harness.writtenInputs().empty());
  EXPECT_EQ(init->currentIndex(), 5);
  EXPECT_EQ(minarea->value(), 60);
}

// Loads each German catalogue and looks up one text under the block's type id as context. The
// source texts have no colon, because the dialogs add it after translating; a lookup of "Search
// height:" would need a separate entry.
TEST(ImageBlockCatalogues, TranslateInTheContextOfTheTypeId) {
  struct Case {
    const char* catalogue;
    const char* context;
    const char* source;
    const char* german;
  };
  const Case cases[] = {
      {"blk_imageprocessing_segmenttracker_gui_de", "TYK GmbH SegmentTracker", "Initialization",
       "Initialisierung"},
      {"blk_imageprocessing_imagefilter_gui_de", "TYK GmbH ImageFilter", "Fixed threshold", "Fester Schwellwert"},
      {"blk_colorspaceconversion_gui_de", "TYK GmbH Colorspace Conversion", "Color space", "Farbraum"},
      {"blk_imageprocessing_linedetector_gui_de", "TYK GmbH Line Detector", "Search height", "Suchhöhe"},
      {"blk_imageprocessing_segmentextractor_gui_de", "TYK GmbH Segment Extractor", "Minimum area",
       "Mindestfläche"},
  };
  for (const Case& c : cases) {
    // A fresh translator for each case keeps the entries of one catalogue from answering for the
    // next.
    QTranslator translator;
    ASSERT_TRUE(translator.load(c.catalogue, BLOCK_DIALOG_TRANSLATIONS)) << c.catalogue;
    // A missing entry or a wrong context yields an empty string and fails the comparison. The
    // expected text is decoded as UTF-8 because of the umlauts.
    EXPECT_EQ(translator.translate(c.context, c.source), QString::fromUtf8(c.german)) << c.catalogue;
  }
}

} // namespace
