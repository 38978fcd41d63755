/*
 * Lets the user move marker ids between two lists and paints the chosen ones on one printer page.
 * initializePage works out from the printer's page how many cells fit, and this capacity limits
 * what add accepts. Each change of the lists or their selection ends in check, which updates the
 * buttons and makes the wizard ask isComplete again. validatePage then paints with the same cell
 * height and grid, so initializePage must have run before it.
 */
#include "SelectMarkersPage.h"

#include <algorithm>

#include <QAbstractButton>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "tyk/aruco/FiducidalMarkers.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace marker {
namespace dialog {

namespace {

// The id travels with the item, since a row in the selected list says nothing about the id.
const int IdRole = Qt::UserRole;
const Qt::ItemFlags enabledFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;

// The QImage only borrows the matrix's pixels, and the matrix ends with this function; the
// conversion to another format gives the result pixels of its own. The step is passed because
// QImage would otherwise assume rows padded to 4 bytes, 212 instead of 210 for a printed marker.
QImage markerImage(int id, int size) {
  const cv::Mat grey = aruco::FiducidalMarkers::createMarkerImage(id, size, true);
  return QImage(grey.data, grey.cols, grey.rows, static_cast<int>(grey.step), QImage::Format_Grayscale8)
      .convertToFormat(QImage::Format_RGB888);
}

// Dragging is off, so rows change only through the code; setAvailable depends on this when it uses
// an id as a row number.
void setUpList(QListWidget* list) {
  list->setViewMode(QListView::IconMode);
  list->setMovement(QListView::Static);
  list->setResizeMode(QListView::Adjust);
  list->setDragEnabled(false);
  list->setAcceptDrops(false);
  list->setDragDropMode(QAbstractItemView::NoDragDrop);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setIconSize(QSize(28, 28));
}

// The item has no list yet; the caller must insert it into one, which then owns it.
QListWidgetItem* markerItem(int id) {
  QListWidgetItem* item =
      new QListWidgetItem(QIcon(QPixmap::fromImage(SelectMarkersPage::markerIcon(id))), QString::number(id));
  item->setData(IdRole, id);
  item->setFlags(enabledFlags);
  return item;
}

} // namespace

SelectMarkersPage::SelectMarkersPage(QPrinter* printer, const Translator& trans, QWidget* parent)
    : QWizardPage(parent), _printer(printer), _available(new QListWidget(this)),
      _selected(new QListWidget(this)), _addButton(new QPushButton(this)),
      _removeButton(new QPushButton(this)), _clearButton(new QPushButton(trans("Clear"), this)),
      _trans(trans), _rows(0), _columns(0) {
  setTitle(trans("Marker selection"));
  // The capacity is 0 until initializePage has measured the page, so the text starts with 0 and
  // the add button stays disabled.
  setSubTitle(trans("You can select up to %1 markers.").arg(0));
  setUpList(_available);
  setUpList(_selected);
  // Ids are added in ascending order without gaps, which makes the row in this list equal to the
  // id.
  for (int id = 0; id < MarkerCount; ++id) {
    _available->addItem(markerItem(id));
  }
  _addButton->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  _removeButton->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  QGridLayout* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(trans("Available markers:"), this), 0, 0);
  layout->addWidget(_available, 1, 0, 3, 1);
  layout->addWidget(_addButton, 1, 1, Qt::AlignBottom);
  layout->addWidget(_removeButton, 2, 1, Qt::AlignTop);
  layout->addWidget(new QLabel(trans("Selected markers:"), this), 0, 2);
  layout->addWidget(_selected, 1, 2, 2, 1);
  layout->addWidget(_clearButton, 3, 2, Qt::AlignHCenter);
  connect(_addButton, &QPushButton::clicked, this, &SelectMarkersPage::add);
  connect(_removeButton, &QPushButton::clicked, this, &SelectMarkersPage::remove);
  connect(_clearButton, &QPushButton::clicked, this, &SelectMarkersPage::clear);
  connect(_available, &QListWidget::itemSelectionChanged, this, &SelectMarkersPage::check);
  connect(_selected, &QListWidget::itemSelectionChanged, this, &SelectMarkersPage::check);
  check();
}

QImage SelectMarkersPage::markerIcon(int id) { return markerImage(id, 28); }

// Counts the cells that fit with a gap before, between and after them: n columns need n * 230 + 20
// pixels. A width of 710 gives 920 / 230 - 1 = 3 columns, while 709 gives 2. Pages too small for
// one cell give 0.
void SelectMarkersPage::grid(int width, int height, int cellHeight, int* rows, int* columns) {
  *rows = std::max(0, (height + cellHeight) / (cellHeight + Gap) - 1);
  *columns = std::max(0, (width + MarkerSide) / (MarkerSide + Gap) - 1);
}

int SelectMarkersPage::cellHeight() const { return MarkerSide + (field("printIds").toBool() ? IdBand : 0); }

// Runs on each forward entry, since the printer set-up and the id band may have changed the grid.
// Going back from the last page does not run it, so the grid stays as it was.
void SelectMarkersPage::initializePage() {
  _printer->setResolution(96);
  _printer->setFullPage(false);
  const QRect page = _printer->pageLayout().paintRectPixels(_printer->resolution());
  grid(page.width(), page.height(), cellHeight(), &_rows, &_columns);
  setSubTitle(_trans("You can select up to %1 markers.").arg(capacity()));
  // A selection that still fits is kept; one that is too large is dropped as a whole, not
  // shortened.
  if (_selected->count() > capacity()) {
    clear();
  }
  // The check runs once control has returned to the event loop, after this method has ended.
  QTimer::singleShot(0, this, &SelectMarkersPage::check);
}

QList<int> SelectMarkersPage::selectedIds() const {
  QList<int> ids;
  for (int row = 0; row < _selected->count(); ++row) {
    ids << _selected->item(row)->data(IdRole).toInt();
  }
  return ids;
}

// Without flags the item can be neither selected nor used, so an id already chosen cannot be added
// twice.
void SelectMarkersPage::setAvailable(int id, bool available) {
  if (QListWidgetItem* item = _available->item(id)) {
    item->setFlags(available ? enabledFlags : Qt::ItemFlags());
  }
}

void SelectMarkersPage::add() {
  for (int row = 0; row < _available->count(); ++row) {
    QListWidgetItem* item = _available->item(row);
    if (!item->isSelected()) {
      continue;
    }
    item->setSelected(false);
    // Once the page is full, the remaining rows are only deselected and stay available.
    if (_selected->count() >= capacity()) {
      continue;
    }
    const int id = item->data(IdRole).toInt();
    setAvailable(id, false);
    int position = 0;
    // Finds the place that keeps the list sorted: with 2 and 7 selected, id 5 stops at position 1
    // and goes between them.
    while (position < _selected->count() && _selected->item(position)->data(IdRole).toInt() <= id) {
      ++position;
    }
    _selected->insertItem(position, markerItem(id));
  }
  check();
}

void SelectMarkersPage::removeItem(QListWidgetItem* item) {
  setAvailable(item->data(IdRole).toInt(), true);
  // Deleting a QListWidgetItem also takes it out of its list. The loop in clear ends only because
  // of this, and the id has to be read beforehand.
  delete item;
}

void SelectMarkersPage::remove() {
  // selectedItems returns a list of its own, so deleting items while going through it does not
  // disturb the loop.
  for (QListWidgetItem* item : _selected->selectedItems()) {
    removeItem(item);
  }
  check();
}

void SelectMarkersPage::clear() {
  while (_selected->count() > 0) {
    removeItem(_selected->item(0));
  }
  check();
}

void SelectMarkersPage::check() {
  _addButton->setEnabled(_selected->count() < capacity() && !_available->selectedItems().isEmpty());
  _removeButton->setEnabled(_selected->count() > 0 && !_selected->selectedItems().isEmpty());
  emit completeChanged();
}

bool SelectMarkersPage::isComplete() const { return _selected->count() > 0; }

QImage SelectMarkersPage::cellImage(int id, int cellHeight, const QString& label) {
  QImage cell(MarkerSide, cellHeight, QImage::Format_RGB888);
  // A new QImage has undefined pixels, so the band would show garbage without the fill.
  cell.fill(Qt::white);
  QPainter painter(&cell);
  painter.drawImage(0, 0, markerImage(id, MarkerSide));
  if (!label.isEmpty() && cellHeight > MarkerSide) {
    QFont font = painter.font();
    // With a band of 26 pixels the text is 18 pixels high, which leaves some space above and below
    // it.
    font.setPixelSize(IdBand - 8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, MarkerSide, MarkerSide, cellHeight - MarkerSide), Qt::AlignCenter, label);
  }
  return cell;
}

bool SelectMarkersPage::validatePage() {
  const int height = cellHeight();
  const bool printIds = field("printIds").toBool();
  const QString prefix = field("idPrefix").toString();
  const QList<int> ids = selectedIds();
  QPainter painter;
  if (!painter.begin(_printer)) {
    return true;
  }
  int next = 0;
  for (int column = 0; column < _columns && next < ids.size(); ++column) {
    for (int row = 0; row < _rows && next < ids.size(); ++row) {
      const int id = ids[next++];
      const QString label = printIds ? prefix + QString::number(id) : QString();
      // Offsets count from the printable area, as full-page mode is off. With ids printed, a cell
      // is 236 high, so column 1, row 2 starts at x = 20 + 230 = 250 and y = 20 + 2 * 256 = 532.
      painter.drawImage(Gap + (MarkerSide + Gap) * column, Gap + (height + Gap) * row,
                        cellImage(id, height, label));
    }
  }
  painter.end();
  return true;
}

} // namespace dialog
} // namespace marker
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
