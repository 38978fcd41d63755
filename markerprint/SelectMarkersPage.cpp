/*
 * Lets the user move marker ids from one icon list to another and writes the chosen ones as images
 * when the page is left with Next. Adding copies an item and disables its original; removing
 * deletes the copy and enables the original again, so that an id is not picked twice. The slots
 * and the selection signals lead to check, which brings the buttons in line with the lists. The
 * save folder and the two callbacks are static, shared by the whole program, so the folder is
 * remembered for the next round.
 */
#include "SelectMarkersPage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWizard>

#include "MarkerImage.h"

namespace markerprint {

namespace {

// The id is kept as a number beside the visible text, so that the order in the selected list
// compares numbers.
constexpr int idRole = Qt::UserRole;

// Empty until setFolderProvider fills it; validatePage then asks with Qt's folder dialog instead.
FolderProvider& folderProvider() {
  static FolderProvider provider;
  return provider;
}

FailureReporter& failureReporter() {
  static FailureReporter reporter;
  return reporter;
}

QListWidget* markerList(QWidget* parent) {
  auto* const list = new QListWidget(parent);
  list->setViewMode(QListView::IconMode);
  list->setDragDropMode(QAbstractItemView::NoDragDrop);
  list->setDragEnabled(false);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setMovement(QListView::Static);
  list->setResizeMode(QListView::Adjust);
  return list;
}

} // namespace

// Returned by reference: validatePage assigns through it, and the finish page reads the same
// string.
QString& saveDirName() {
  static QString folder;
  return folder;
}

void setFolderProvider(const FolderProvider& provider) { folderProvider() = provider; }
void setFailureReporter(const FailureReporter& reporter) { failureReporter() = reporter; }

SelectMarkersPage::SelectMarkersPage(QWidget* parent)
    : QWizardPage(parent), _printIds(new QCheckBox(tr("Print marker IDs. Prefix:"), this)),
      _prefix(new QLineEdit(this)), _available(markerList(this)), _selected(markerList(this)),
      _add(new QPushButton(style()->standardIcon(QStyle::SP_ArrowRight), QString(), this)),
      _remove(new QPushButton(style()->standardIcon(QStyle::SP_ArrowLeft), QString(), this)),
      _clear(new QPushButton(tr("Clear"), this)) {
  setTitle(tr("Marker selection"));
  _prefix->setEnabled(false);
  // Added in ascending order, so that the row of an item equals its id; removeSelectedMarker finds
  // the original by that and would enable the wrong one if this list were sorted or shortened.
  for (int id = 0; id < 1024; ++id) {
    auto* const item =
        new QListWidgetItem(QIcon(QPixmap::fromImage(markerImage(id, iconSide))), QString::number(id));
    item->setData(idRole, id);
    _available->addItem(item);
  }

  auto* const layout = new QGridLayout(this);
  auto* const prefixRow = new QHBoxLayout;
  prefixRow->addWidget(_printIds);
  prefixRow->addWidget(_prefix);
  prefixRow->addStretch();
  layout->addLayout(prefixRow, 0, 0, 1, 2);
  layout->addWidget(new QLabel(tr("Available markers:"), this), 1, 0);
  layout->addWidget(new QLabel(tr("Selected markers:"), this), 1, 2);
  layout->addWidget(_available, 2, 0, 3, 1);
  layout->addWidget(_add, 2, 1, Qt::AlignBottom);
  layout->addWidget(_selected, 2, 2, 2, 1);
  layout->addWidget(_remove, 3, 1, Qt::AlignTop);
  layout->addWidget(_clear, 4, 2, Qt::AlignCenter);

  connect(_printIds, &QCheckBox::toggled, _prefix, &QLineEdit::setEnabled);
  connect(_add, &QPushButton::clicked, this, &SelectMarkersPage::on_addMarker_clicked);
  connect(_remove, &QPushButton::clicked, this, &SelectMarkersPage::on_removeMarker_clicked);
  connect(_clear, &QPushButton::clicked, this, &SelectMarkersPage::on_clearSelectedMarkers_clicked);
  connect(_available->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &SelectMarkersPage::check);
  connect(_selected->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &SelectMarkersPage::check);
}

void SelectMarkersPage::initializePage() {
  // After the wizard has set up its buttons for the page.
  QTimer::singleShot(0, this, &SelectMarkersPage::check);
}

bool SelectMarkersPage::isComplete() const { return _selected->count() > 0; }

void SelectMarkersPage::check() {
  _add->setEnabled(!_available->selectedItems().isEmpty());
  _remove->setEnabled(_selected->count() > 0 && !_selected->selectedItems().isEmpty());
  // wizard() is null as long as the page has not been added to a wizard.
  if (wizard() && wizard()->button(QWizard::NextButton)) {
    wizard()->button(QWizard::NextButton)->setEnabled(_selected->count() > 0);
  }
  // Makes the wizard ask isComplete again, which goes by the same count as the line above.
  emit completeChanged();
}

// Ascending, because on_addMarker_clicked inserts each copy in order.
QList<int> SelectMarkersPage::selectedIds() const {
  QList<int> ids;
  for (int row = 0; row < _selected->count(); ++row) {
    ids.append(_selected->item(row)->data(idRole).toInt());
  }
  return ids;
}

void SelectMarkersPage::on_addMarker_clicked() {
  // A list of its own, so deselecting items in the loop does not disturb the iteration.
  const QList<QListWidgetItem*> chosen = _available->selectedItems();
  for (QListWidgetItem* item : chosen) {
    item->setSelected(false);
    // Copied before the original is disabled: the copy takes over the flags and would otherwise be
    // disabled too.
    auto* const copy = new QListWidgetItem(*item);
    item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    const int id = copy->data(idRole).toInt();
    // Finds the first row with a larger id: with 3, 7 and 12 selected, 9 passes 3 and 7 and goes
    // in at row 2.
    int row = 0;
    while (row < _selected->count() && _selected->item(row)->data(idRole).toInt() <= id) {
      ++row;
    }
    _selected->insertItem(row, copy);
  }
  check();
}

// Deletes the item, so callers must not use the pointer afterwards; id and flags are read before
// that.
void SelectMarkersPage::removeSelectedMarker(QListWidgetItem* item) {
  const int id = item->data(idRole).toInt();
  if (QListWidgetItem* const available = _available->item(id)) {
    available->setFlags(item->flags() | Qt::ItemIsEnabled);
  }
  // takeItem only detaches the item and leaves its deletion to the caller.
  delete _selected->takeItem(_selected->row(item));
}

void SelectMarkersPage::on_removeMarker_clicked() {
  const QList<QListWidgetItem*> chosen = _selected->selectedItems();
  for (QListWidgetItem* item : chosen) {
    removeSelectedMarker(item);
  }
  check();
}

void SelectMarkersPage::on_clearSelectedMarkers_clicked() {
  // Each call takes one item out, so row 0 holds the next one until the list is empty.
  while (_selected->count() > 0) {
    removeSelectedMarker(_selected->item(0));
  }
  // Also the buttons and Next follow the emptied list.
  check();
}

bool SelectMarkersPage::validatePage() {
  const bool printId = _printIds->isChecked();
  if (saveDirName().isEmpty()) {
    saveDirName() = QDir::homePath();
  }
  const QString caption = tr("Save markers");
  // A cancelled dialog gives an empty path, which is stored as well: the page stays, and the next
  // attempt starts from the home folder.
  saveDirName() = folderProvider() ? folderProvider()(this, caption, saveDirName())
                                   : QFileDialog::getExistingDirectory(this, caption, saveDirName(),
                                                                       QFileDialog::ShowDirsOnly);
  if (saveDirName().isEmpty()) {
    return false;
  }
  QList<int> failed;
  // A failed write does not end the loop, so the report names every id that is missing.
  for (int id : selectedIds()) {
    if (!writeMarker(saveDirName(), id, printId, _prefix->text())) {
      failed.append(id);
    }
  }
  if (failed.isEmpty()) {
    return true;
  }
  // The written files stay; the user sees which ids are missing and stays on the page.
  if (failureReporter()) {
    failureReporter()(this, saveDirName(), failed);
  } else {
    QStringList ids;
    for (int id : failed) {
      ids << QString::number(id);
    }
    QMessageBox::warning(
        this, tr("Save markers"),
        tr("These markers could not be written to %1: %2").arg(saveDirName(), ids.join(", ")));
  }
  return false;
}

} // namespace markerprint
