// The marker printing wizard, offscreen: its pages and texts, the page grid a printer page holds,
// choosing ids up to that capacity, the print laid out on the grid (printed to PDF, rasterised by
// poppler's pdftoppm and each id found again in its cell by the marker detector), and the loop
// back for more pages.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "ConfigPrinterPage.h"
#include "DialogHarness.h"
#include "FinishPage.h"
#include "MarkerDetection.h"
#include "MarkerDialogs.h"
#include "MarkerWizard.h"
#include "SelectMarkersPage.h"
#include "tyk/aruco/MarkerDetector.h"

namespace {

using blocktest::DialogHarness;
using namespace kavrik::units::imageprocessing::marker::dialog;
using namespace markerdialogs;

/// The page sizes of the tests, in pixels at 96 dots per inch, without margins.
QPageSize pageOfPixels(int width, int height) {
  // A point is 1/72 inch, so 794 by 1123 pixels become 595.5 by 842.25 points, roughly an A4
  // sheet. ExactMatch keeps Qt from replacing the size with a nearby standard one, which would
  // shift the pixel counts the tests rely on.
  return QPageSize(QSizeF(width * 72.0 / 96.0, height * 72.0 / 96.0), QPageSize::Point, "test",
                   QPageSize::ExactMatch);
}

// Builds a wizard that prints to a PDF in a temporary directory and looks up its pages, lists and
// buttons for the tests. The raw pointers are borrowed: the fixture deletes none of them, and they
// must not be used once TearDown has reset the dialog.
class MarkerWizardTest : public testing::Test {
protected:
  // The fatal assertions here matter: googletest skips the test body when SetUp fails fatally, so
  // no test dereferences a page or button that was not found.
  void SetUp() override {
    dialog.reset(new MarkerDetection(harness.delegate()));
    wizard = new MarkerWizard(dialog.get());
    printer = wizard->printer();
    // With PDF output the tests need no real printer, and the result lands in a file that can be
    // rasterised afterwards.
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(output.filePath("page.pdf"));
    setPage(794, 1123);
    config = qobject_cast<ConfigPrinterPage*>(wizard->page(MarkerWizard::ConfigPrinterPageId));
    select = qobject_cast<SelectMarkersPage*>(wizard->page(MarkerWizard::SelectMarkersPageId));
    finish = qobject_cast<FinishPage*>(wizard->page(MarkerWizard::FinishPageId));
    ASSERT_TRUE(config && select && finish);
    // The two lists, and below them the three buttons, are told apart only by the order in which
    // findChildren returns them. PagesAndTexts checks their grid positions and so catches a
    // changed order.
    const QList<QListWidget*> lists = select->findChildren<QListWidget*>();
    ASSERT_EQ(lists.size(), 2);
    available = lists[0];
    selected = lists[1];
    const QList<QPushButton*> buttons = select->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 3);
    addButton = buttons[0];
    removeButton = buttons[1];
    clearButton = buttons[2];
    wizard->resize(900, 700);
    wizard->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wizard, 5000));
  }
  // The dialog goes first, while the output directory and the harness still exist. Left to the
  // destructor, the directory would be removed before the dialog, because members are destroyed in
  // reverse order.
  void TearDown() override { dialog.reset(); }

  // Tests that need another page size call this before they press Next, so the selection page
  // works out its capacity from the new size. The margins are zeroed after the size is set, which
  // leaves the whole sheet for the grid.
  void setPage(int width, int height) {
    printer->setPageSize(pageOfPixels(width, height));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
  }
  // A failed assertion leaves this helper but not the calling test. A hidden or disabled button is
  // therefore reported, no click is sent, and the test carries on from the same page.
  void click(QWizard::WizardButton which) {
    QAbstractButton* button = wizard->button(which);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << which;
    QTest::mouseClick(button, Qt::LeftButton);
  }
  /// Runs the queued refresh of the selection page's buttons.
  void settle() { QCoreApplication::processEvents(); }
  // Replaces the current selection. Items are found by the id in their user data, not by row,
  // since in the list of selected markers row and id differ. An id that is not in the list is
  // silently skipped.
  void selectIds(QListWidget* list, const QList<int>& ids) {
    list->clearSelection();
    for (int id : ids) {
      for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == id) {
          list->item(row)->setSelected(true);
        }
      }
    }
  }
  // Returns row numbers as ids, which holds because the available list keeps id n in row n. The
  // result is ascending and so compares directly with selectedIds().
  QList<int> disabledIds() const {
    QList<int> ids;
    for (int row = 0; row < available->count(); ++row) {
      if (!(available->item(row)->flags() & Qt::ItemIsEnabled)) {
        ids << row;
      }
    }
    return ids;
  }
  // Goes through the real button, so a disabled Add button leaves the lists as they are and the
  // caller sees it in the ids it checks next.
  void add(const QList<int>& ids) {
    selectIds(available, ids);
    QTest::mouseClick(addButton, Qt::LeftButton);
  }
  /// The printed page rasterised at 96 dots per inch, in grey.
  QImage printedPage(const QString& pdf, const QString& artefact) {
    // At 96 dots per inch one raster pixel is one pixel of the page sizes used here. The
    // -singlefile option writes just the first page and adds no page number, which is why the
    // result is named page.png.
    QProcess pdftoppm;
    pdftoppm.start("pdftoppm", {"-r", "96", "-png", "-singlefile", pdf, output.filePath("page")});
    // The checks in this helper are not fatal. If the conversion fails, the image stays null and
    // checkPrintedPage stops on it.
    EXPECT_TRUE(pdftoppm.waitForFinished(60000));
    EXPECT_EQ(pdftoppm.exitCode(), 0) << pdftoppm.readAllStandardError().toStdString();
    const QImage page(output.filePath("page.png"));
    QDir().mkpath(BLOCK_DIALOG_ARTEFACTS);
    EXPECT_TRUE(page.save(QString(BLOCK_DIALOG_ARTEFACTS) + "/" + artefact + ".png"));
    return page.convertToFormat(QImage::Format_Grayscale8);
  }

  // Declared before the dialog because the dialog is built from the harness's delegate, so the
  // delegate must outlive it.
  DialogHarness harness;
  std::unique_ptr<MarkerDetection> dialog;
  MarkerWizard* wizard = nullptr;
  QPrinter* printer = nullptr;
  ConfigPrinterPage* config = nullptr;
  SelectMarkersPage* select = nullptr;
  FinishPage* finish = nullptr;
  QListWidget* available = nullptr;
  QListWidget* selected = nullptr;
  QPushButton* addButton = nullptr;
  QPushButton* removeButton = nullptr;
  QPushButton* clearButton = nullptr;
  QTemporaryDir output;
};

TEST_F(MarkerWizardTest, PagesAndTexts) {
  EXPECT_EQ(wizard->pageIds(), (QList<int>{0, 1, 2}));
  EXPECT_EQ(wizard->currentId(), 0);
  EXPECT_EQ(config->title(), "Preparation");
  EXPECT_EQ(config->subTitle(), "Configure your printer.");
  EXPECT_EQ(select->title(), "Marker selection");
  EXPECT_EQ(finish->title(), "Finished");
  EXPECT_EQ(finish->subTitle(), "The page has been sent to the printer.");
  EXPECT_EQ(config->findChild<QPushButton*>()->text(), "Setup printer...");
  QCheckBox* printIds = config->findChild<QCheckBox*>();
  QLineEdit* prefix = config->findChild<QLineEdit*>();
  EXPECT_EQ(printIds->text(), "Print marker IDs. Prefix:");
  EXPECT_FALSE(prefix->isEnabled()) << "the prefix only with ids";
  // A point 8 pixels from the left edge hits the check indicator. The centre of a box stretched
  // wider than its text could miss the clickable area.
  QTest::mouseClick(printIds, Qt::LeftButton, Qt::NoModifier, QPoint(8, printIds->height() / 2));
  EXPECT_TRUE(prefix->isEnabled());
  QTest::keyClicks(prefix, "M-");
  // The wizard fields are how the options leave this page: once registered under these names, they
  // can be read without knowing the widgets.
  EXPECT_TRUE(wizard->field("printIds").toBool());
  EXPECT_EQ(wizard->field("idPrefix").toString(), "M-");
  QTest::mouseClick(printIds, Qt::LeftButton, Qt::NoModifier, QPoint(8, printIds->height() / 2));
  EXPECT_FALSE(prefix->isEnabled());
  EXPECT_TRUE(DialogHarness::screenshot(*wizard, BLOCK_DIALOG_ARTEFACTS, "wizard_preparation"));

  click(QWizard::NextButton);
  EXPECT_EQ(wizard->currentId(), 1);
  // Twelve is 3 columns by 4 rows: a marker cell of 210 pixels plus a gap of 20 takes 230, and 20
  // + 3 * 230 = 710 fits in 794 while 20 + 4 * 230 = 940 fits in 1123.
  EXPECT_EQ(select->subTitle(), "You can select up to 12 markers.");
  QStringList labels;
  for (QLabel* label : select->findChildren<QLabel*>()) {
    labels << label->text();
  }
  EXPECT_TRUE(labels.contains("Available markers:"));
  EXPECT_TRUE(labels.contains("Selected markers:"));
  EXPECT_EQ(clearButton->text(), "Clear");
  EXPECT_FALSE(addButton->icon().isNull());
  EXPECT_FALSE(removeButton->icon().isNull());
  QGridLayout* grid = qobject_cast<QGridLayout*>(select->layout());
  ASSERT_NE(grid, nullptr);
  // Each entry is widget, row, column and row span. The available list spans rows 1 to 3, beside
  // Add, Remove and Clear in those rows.
  const std::vector<std::tuple<QWidget*, int, int, int>> cells = {{available, 1, 0, 3},
                                                                  {addButton, 1, 1, 1},
                                                                  {removeButton, 2, 1, 1},
                                                                  {selected, 1, 2, 2},
                                                                  {clearButton, 3, 2, 1}};
  for (const auto& cell : cells) {
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // For a widget outside the layout indexOf gives -1 and getItemPosition leaves its outputs
    // alone, so the initial -1 for the row makes the comparison fail.
    grid->getItemPosition(grid->indexOf(std::get<0>(cell)), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, std::get<1>(cell));
    EXPECT_EQ(column, std::get<2>(cell));
    EXPECT_EQ(rowSpan, std::get<3>(cell));
  }
}

TEST_F(MarkerWizardTest, TheAvailableListHoldsEveryIdWithItsMarkerIcon) {
  // Fatal, because the loop below dereferences items up to row 1023.
  ASSERT_EQ(available->count(), 1024);
  for (int id : {0, 1, 512, 1023}) {
    QListWidgetItem* item = available->item(id);
    EXPECT_EQ(item->text(), QString::number(id));
    EXPECT_EQ(item->data(Qt::UserRole).toInt(), id);
    EXPECT_FALSE(item->icon().isNull());
  }
  for (QListWidget* list : {available, selected}) {
    EXPECT_EQ(list->viewMode(), QListView::IconMode);
    EXPECT_EQ(list->dragDropMode(), QAbstractItemView::NoDragDrop);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
  }
  // The icon is the marker itself: the detector reads its id from a magnified copy.
  for (int id : {5, 700}) {
    const QImage icon = SelectMarkersPage::markerIcon(id);
    EXPECT_EQ(icon.size(), QSize(28, 28));
    EXPECT_EQ(icon.format(), QImage::Format_RGB888);
    // The 28 pixel icon is drawn three times as large, 84 pixels, inside a white margin of 28: 28
    // + 84 + 28 = 140. The margin sets the marker's black border off from the image edge.
    QImage page(140, 140, QImage::Format_Grayscale8);
    page.fill(255);
    // The temporary painter is destroyed at the end of this statement, so drawing has finished
    // before the pixels are read below.
    QPainter(&page).drawImage(QRect(28, 28, 84, 84), icon.convertToFormat(QImage::Format_Grayscale8));
    // The matrix borrows the image's memory, so page must stay alive and unchanged during
    // detection. The row stride is passed along because QImage pads its rows to multiples of four
    // bytes.
    const cv::Mat grey(page.height(), page.width(), CV_8UC1, page.bits(),
                       static_cast<size_t>(page.bytesPerLine()));
    aruco::MarkerDetector detector;
    detector.setThresholdMethod(0);
    detector.setThresholdParams(128, 0);
    std::vector<aruco::Marker> found;
    detector.detect(grey, found, aruco::CameraParameters());
    ASSERT_EQ(found.size(), 1u) << id;
    EXPECT_EQ(found[0].id, id);
  }
}

// One page size and cell height with the grid expected from them. The cell width is not part of a
// case, because only the height changes when ids are printed.
struct GridCase {
  const char* name;
  int width;
  int height;
  int cellHeight;
  int rows;
  int columns;
};

class SelectMarkersPageGrid : public testing::TestWithParam<GridCase> {};

TEST_P(SelectMarkersPageGrid, HoldsAsManyCellsAsFit) {
  // Starting from -1 shows that grid() really writes both results, even when they are zero.
  int rows = -1;
  int columns = -1;
  SelectMarkersPage::grid(GetParam().width, GetParam().height, GetParam().cellHeight, &rows, &columns);
  EXPECT_EQ(rows, GetParam().rows);
  EXPECT_EQ(columns, GetParam().columns);
}

// The expected counts agree with n cells needing 20 + n * (cell + 20) pixels. At a height of 1200,
// five rows of 210 need 1170 and fit; five rows of 236 need 1300 and do not, so four remain. A 250
// pixel square holds exactly one cell.
const GridCase grids[] = {
    {"A4", 794, 1123, 210, 4, 3},
    {"A4WithIds", 794, 1123, 236, 4, 3},
    {"TallWithoutIds", 794, 1200, 210, 5, 3},
    {"TallWithIds", 794, 1200, 236, 4, 3},
    {"Letter", 816, 1056, 210, 4, 3},
    {"OneCell", 250, 250, 210, 1, 1},
    {"TooSmall", 100, 100, 210, 0, 0},
    {"Empty", 0, 0, 210, 0, 0},
    {"NegativeIsNoPage", -1000, -1000, 236, 0, 0},
};

INSTANTIATE_TEST_SUITE_P(Pages, SelectMarkersPageGrid, testing::ValuesIn(grids),
                         [](const testing::TestParamInfo<GridCase>& info) {
                           // googletest appends this to the test name, so the case names must be
                           // unique and free of spaces and punctuation.
                           return std::string(info.param.name);
                         });

TEST_F(MarkerWizardTest, AddsSortedUpToTheCapacityAndKeepsTheListsInStep) {
  click(QWizard::NextButton);
  // The button states are refreshed through the event queue, so pending events have to run before
  // they are checked.
  settle();
  ASSERT_EQ(select->capacity(), 12);
  EXPECT_FALSE(addButton->isEnabled()) << "nothing selected";
  EXPECT_FALSE(removeButton->isEnabled());
  EXPECT_FALSE(wizard->button(QWizard::NextButton)->isEnabled()) << "nothing to print";

  // Added one at a time and out of order, so the sorted result below cannot come from the order of
  // the clicks.
  add({50});
  add({10});
  add({30});
  EXPECT_EQ(select->selectedIds(), (QList<int>{10, 30, 50}));
  EXPECT_EQ(disabledIds(), (QList<int>{10, 30, 50}));
  EXPECT_TRUE(wizard->button(QWizard::NextButton)->isEnabled());
  EXPECT_FALSE(addButton->isEnabled()) << "the selection was used up";

  // Twenty at once: the first in list order fill the page, the rest are only deselected.
  add({119, 118, 117, 116, 115, 114, 113, 112, 111, 110, 109, 108, 107, 106, 105, 104, 103, 102, 101, 100});
  // Three places of twelve were taken, so nine of the twenty fit: 100 to 108. The ids were passed
  // in descending order, which shows that list order decides and not the order of selecting.
  EXPECT_EQ(select->selectedIds(), (QList<int>{10, 30, 50, 100, 101, 102, 103, 104, 105, 106, 107, 108}));
  EXPECT_TRUE(available->selectedItems().isEmpty());
  EXPECT_EQ(disabledIds(), select->selectedIds());
  // This selection is left in place on purpose of the later check: once two markers are removed,
  // Add must become enabled without a new selection.
  selectIds(available, {500});
  EXPECT_FALSE(addButton->isEnabled()) << "the page is full";
  EXPECT_TRUE(DialogHarness::screenshot(*wizard, BLOCK_DIALOG_ARTEFACTS, "wizard_selection"));

  selectIds(selected, {30, 104});
  EXPECT_TRUE(removeButton->isEnabled());
  QTest::mouseClick(removeButton, Qt::LeftButton);
  EXPECT_EQ(select->selectedIds(), (QList<int>{10, 50, 100, 101, 102, 103, 105, 106, 107, 108}));
  EXPECT_EQ(disabledIds(), select->selectedIds());
  EXPECT_FALSE(removeButton->isEnabled());
  EXPECT_TRUE(addButton->isEnabled()) << "500 is still selected and there is room again";

  QTest::mouseClick(clearButton, Qt::LeftButton);
  EXPECT_TRUE(select->selectedIds().isEmpty());
  EXPECT_TRUE(disabledIds().isEmpty());
  EXPECT_FALSE(wizard->button(QWizard::NextButton)->isEnabled());
}

TEST_F(MarkerWizardTest, ALoweredCapacityEmptiesTheSelection) {
  // At a height of 1200 the id band makes a difference: 5 rows by 3 columns without ids, 4 by 3
  // with them. On the default page both give 12 and the capacity would not drop.
  setPage(794, 1200);
  click(QWizard::NextButton);
  ASSERT_EQ(select->capacity(), 15);
  QList<int> ids;
  for (int id = 0; id < 15; ++id) {
    ids << id * 3;
  }
  add(ids);
  ASSERT_EQ(select->selectedIds().size(), 15);
  click(QWizard::BackButton);
  QCheckBox* printIds = config->findChild<QCheckBox*>();
  // Turning the ids on raises the cell from 210 to 236 pixels, which lowers the capacity from 15
  // to 12 at the next visit.
  QTest::mouseClick(printIds, Qt::LeftButton, Qt::NoModifier, QPoint(8, printIds->height() / 2));
  click(QWizard::NextButton);
  EXPECT_EQ(select->capacity(), 12);
  EXPECT_EQ(select->subTitle(), "You can select up to 12 markers.");
  // The selection is dropped as a whole, not cut down to the first twelve.
  EXPECT_TRUE(select->selectedIds().isEmpty());
  EXPECT_TRUE(disabledIds().isEmpty()) << "every id is selectable again";
  settle();
  EXPECT_FALSE(wizard->button(QWizard::NextButton)->isEnabled());

  // Coming back to the same capacity keeps the selection.
  add({4, 8});
  click(QWizard::BackButton);
  click(QWizard::NextButton);
  EXPECT_EQ(select->selectedIds(), (QList<int>{4, 8}));
}

/// Finds the markers in the printed cells: the cell of each selected id, column by column, holds
/// exactly that marker; with ids, the band below holds the label, without it stays white.
void checkPrintedPage(const QImage& page, const QPoint& origin, const QList<int>& ids, int rows,
                      bool withIds) {
  ASSERT_FALSE(page.isNull());
  // Gives 210 pixels without ids and 236 with them, the same heights the grid cases use.
  const int cellHeight = SelectMarkersPage::MarkerSide + (withIds ? SelectMarkersPage::IdBand : 0);
  aruco::MarkerDetector detector;
  detector.setThresholdMethod(0);
  detector.setThresholdParams(128, 0);
  for (int i = 0; i < ids.size(); ++i) {
    // The page is filled downwards first. With 4 rows, index 5 lands in column 1, row 1; without
    // ids its corner is then 250 pixels right of and below the origin.
    const int column = i / rows;
    const int row = i % rows;
    const QPoint corner = origin + QPoint(20 + 230 * column, 20 + (cellHeight + 20) * row);
    // The crop takes 10 pixels, half of the gap, on each side of the 210 pixel marker.
    // Neighbouring markers stay outside, so exactly one may be found.
    const QImage cell = page.copy(QRect(corner - QPoint(10, 10), QSize(230, 230)));
    const cv::Mat grey(cell.height(), cell.width(), CV_8UC1, const_cast<uchar*>(cell.constBits()),
                       static_cast<size_t>(cell.bytesPerLine()));
    std::vector<aruco::Marker> found;
    detector.detect(grey, found, aruco::CameraParameters());
    ASSERT_EQ(found.size(), 1u) << "cell " << i;
    EXPECT_EQ(found[0].id, ids[i]) << "cell " << i;
    // The marker's black border starts at the cell's corner.
    EXPECT_NEAR(found[0][0].x, 10.0, 2.0);
    // The crop starts 10 pixels before the cell, hence the expected 10; the tolerance of 2 allows
    // for rasterising.
    EXPECT_NEAR(found[0][0].y, 10.0, 2.0);
    // Below the marker: the band, or the gap to the next row.
    int dark = 0;
    const int below = corner.y() + SelectMarkersPage::MarkerSide;
    // The first two rows are skipped so that a blurred marker edge does not count as ink. The scan
    // ends at row 23 of the 26 pixel band, or row 17 of the 20 pixel gap, short of the next
    // marker.
    for (int y = below + 2; y < below + (withIds ? 24 : 18); ++y) {
      for (int x = corner.x(); x < corner.x() + SelectMarkersPage::MarkerSide; ++x) {
        dark += qGray(page.pixel(x, y)) < 128;
      }
    }
    if (withIds) {
      EXPECT_GT(dark, 20) << "cell " << i << ": the label";
    } else {
      EXPECT_EQ(dark, 0) << "cell " << i;
    }
  }
}

TEST_F(MarkerWizardTest, PrintsTheSelectedMarkersColumnByColumn) {
  click(QWizard::NextButton);
  // Six ids on four rows fill the first column and start the second, so swapping rows and columns
  // would be noticed. The first and last valid ids are among them.
  const QList<int> ids = {0, 7, 100, 255, 511, 1023};
  add(ids);
  // The grid is laid out inside the printable area, so its offset is needed to find the cells. It
  // is asked for at 96 dots per inch to match the raster.
  const QPoint origin = printer->pageLayout().paintRectPixels(96).topLeft();
  // Entering the last page does the printing, and the PDF is complete when the click returns; it
  // is read right after this.
  click(QWizard::NextButton);
  EXPECT_EQ(wizard->currentId(), 2);
  checkPrintedPage(printedPage(output.filePath("page.pdf"), "wizard_printed"), origin, ids, select->rows(),
                   false);
}

TEST_F(MarkerWizardTest, PrintsIdsWithTheirPrefixBelowTheMarkers) {
  // On this page the ids reduce the rows from 5 to 4, so a print laid out with the wrong cell
  // height would put the markers elsewhere.
  setPage(794, 1200);
  QCheckBox* printIds = config->findChild<QCheckBox*>();
  QTest::mouseClick(printIds, Qt::LeftButton, Qt::NoModifier, QPoint(8, printIds->height() / 2));
  QTest::keyClicks(config->findChild<QLineEdit*>(), "Robot ");
  click(QWizard::NextButton);
  QList<int> ids;
  for (int id = 40; id < 52; ++id) {
    ids << id;
  }
  add(ids);
  ASSERT_EQ(select->selectedIds(), ids);
  click(QWizard::NextButton);
  checkPrintedPage(printedPage(output.filePath("page.pdf"), "wizard_printed_ids"), QPoint(0, 0), ids, 4,
                   true);
  // The band's label is the prefix and the id, drawn into the cell.
  const QImage cell = SelectMarkersPage::cellImage(42, 236, "Robot 42");
  QImage expected(210, 26, QImage::Format_RGB888);
  expected.fill(Qt::white);
  {
    // The inner block ends the painter before the image is compared.
    QPainter painter(&expected);
    // Starting from the painter's default font keeps the family the same as in the cell; only the
    // pixel size is set. The comparison below is exact, so font, size and alignment all have to
    // agree.
    QFont font = painter.font();
    font.setPixelSize(18);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 210, 26), Qt::AlignCenter, "Robot 42");
  }
  EXPECT_EQ(cell.copy(0, 210, 210, 26), expected);
  // A different label must give a different band, which shows that the equality above depends on
  // the text.
  EXPECT_NE(SelectMarkersPage::cellImage(42, 236, "Robot 43").copy(0, 210, 210, 26), expected);
}

TEST_F(MarkerWizardTest, PrintMoreMarkersLoopsBackToTheSelection) {
  click(QWizard::NextButton);
  add({3});
  click(QWizard::NextButton);
  ASSERT_EQ(wizard->currentId(), 2);
  EXPECT_TRUE(QFile::exists(output.filePath("page.pdf")));
  EXPECT_TRUE(finish->isFinalPage());
  // In QWizard -1 means that no page follows, which is what makes this page final until the box is
  // checked.
  EXPECT_EQ(finish->nextId(), -1);
  EXPECT_TRUE(wizard->button(QWizard::FinishButton)->isVisible());
  // The finished page offers Next and Finish only.
  EXPECT_EQ(wizard->button(QWizard::BackButton)->isVisible(), false);
  EXPECT_EQ(wizard->button(QWizard::CancelButton)->isVisible(), false);
  EXPECT_TRUE(DialogHarness::screenshot(*wizard, BLOCK_DIALOG_ARTEFACTS, "wizard_finished"));

  QCheckBox* more = finish->findChild<QCheckBox*>();
  EXPECT_EQ(more->text(), "Print more markers");
  QTest::mouseClick(more, Qt::LeftButton, Qt::NoModifier, QPoint(8, more->height() / 2));
  EXPECT_FALSE(finish->isFinalPage());
  EXPECT_EQ(finish->nextId(), MarkerWizard::SelectMarkersPageId);
  // A new file name keeps the second print apart from the first, so the check below cannot read
  // the old page.
  printer->setOutputFileName(output.filePath("second.pdf"));
  click(QWizard::NextButton);
  EXPECT_EQ(wizard->currentId(), 1) << "back to the selection";
  // The capacity has not changed, so the earlier selection survives and adding 9 prints 3 and 9
  // together.
  EXPECT_EQ(select->selectedIds(), QList<int>{3});
  add({9});
  click(QWizard::NextButton);
  ASSERT_EQ(wizard->currentId(), 2);
  checkPrintedPage(printedPage(output.filePath("second.pdf"), "wizard_printed_again"),
                   printer->pageLayout().paintRectPixels(96).topLeft(), {3, 9}, select->rows(), false);

  // The box may come back checked or unchecked when the page is shown again. The test accepts
  // either and makes sure it is unchecked, because Finish needs a final page.
  if (more->isChecked()) {
    QTest::mouseClick(more, Qt::LeftButton, Qt::NoModifier, QPoint(8, more->height() / 2));
  }
  EXPECT_TRUE(finish->isFinalPage());
  click(QWizard::FinishButton);
  EXPECT_EQ(wizard->result(), QDialog::Accepted);
  EXPECT_FALSE(wizard->isVisible());
}

TEST_F(MarkerWizardTest, SetupPrinterOpensThePrintDialogOnTheSharedPrinter) {
  QPrintDialog* opened = nullptr;
  QTimer timer;
  // The button opens a modal dialog, and the click does not return until that dialog closes. The
  // timer fires inside the dialog's event loop, checks the printer and rejects the dialog; without
  // it the test would hang.
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (QPrintDialog* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      opened = dialog;
      EXPECT_EQ(dialog->printer(), printer);
      dialog->reject();
    }
  });
  timer.start(20);
  QTest::mouseClick(config->findChild<QPushButton*>(), Qt::LeftButton);
  // Only the pointer's value is tested, because the dialog may already be destroyed by now.
  EXPECT_NE(opened, nullptr);
}

} // namespace
