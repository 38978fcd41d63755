/*
 * Offers the other file's subprograms for multiple selection and returns the chosen names. The
 * constructor checks the devices of each subprogram against the mapping, greys out those with a
 * missing device and adds a note if there are any. Selection changes switch the Import button, so
 * the dialog can be accepted through it only with something selected.
 */
#include "canvo/project/import/SdfDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace canvo {
namespace project {
namespace import {

namespace {

// The global-variables device is in every project.
const char* const kVariablesDevice = "Variables";

} // namespace

SdfDialog::SdfDialog(const QMap<QString, QStringList>& subprograms, const QMap<QString, QString>& devices,
                     const QMap<QString, QString>& mapping, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      _list(new QListWidget), _buttons(new QDialogButtonBox(QDialogButtonBox::Cancel)) {
  setWindowTitle(tr("Available subprograms"));
  _list->setObjectName(QStringLiteral("sdfList"));
  _list->setSelectionMode(QAbstractItemView::MultiSelection);
  _list->setSortingEnabled(true);
  // The accept role makes a click emit the button box's accepted signal, which is connected to
  // accept below.
  _import = _buttons->addButton(tr("Import"), QDialogButtonBox::AcceptRole);
  _import->setEnabled(false);

  int greyed = 0;
  for (auto it = subprograms.begin(); it != subprograms.end(); ++it) {
    // List items show their text as written; the tool tip's first line holds no markup, so Qt
    // shows the whole tip as plain text.
    auto* item = new QListWidgetItem(it.key());
    QStringList missing;
    // Collects each unassigned device once: for uses A, B, A, Variables and a mapping that holds
    // only B, missing becomes just A.
    for (const QString& device : it.value()) {
      if (!mapping.contains(device) && device != QLatin1String(kVariablesDevice) &&
          !missing.contains(device)) {
        missing.append(device);
      }
    }
    if (!missing.isEmpty()) {
      QString tip = tr("Required but unavailable devices:") + QLatin1Char('\n');
      for (const QString& device : missing) {
        // Both values go into one arg call, so a device name that itself contains "%2" is not
        // taken for a placeholder.
        tip += QLatin1Char('\n') + QStringLiteral("%1 (%2)").arg(device, devices.value(device));
      }
      item->setToolTip(tip);
      // Without these flags the item cannot enter the selection, so getSelection never returns it.
      item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
      ++greyed;
    }
    _list->addItem(item);
  }

  auto* top = new QVBoxLayout(this);
  top->addWidget(_list);
  if (greyed > 0) {
    // When every entry is greyed the note says that nothing can be imported; an empty list has no
    // greyed entry and gets no note.
    _note = new QLabel(greyed == subprograms.size()
                           ? tr("Due to the device configuration there is no subprogram that can be imported "
                                "into this project.")
                           : tr("Items which are grayed out cannot be imported due to improper device "
                                "configuration."));
    _note->setWordWrap(true);
    top->addWidget(_note);
  }
  top->addWidget(_buttons);
  connect(_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(_list, &QListWidget::itemSelectionChanged, this, &SdfDialog::on_sdfList_itemSelectionChanged);
}

void SdfDialog::on_sdfList_itemSelectionChanged() { _import->setEnabled(!_list->selectedItems().isEmpty()); }

QStringList SdfDialog::getSelection() const {
  QStringList names;
  // The item text is the unchanged key of the subprograms map, so callers can look the names up
  // there.
  for (const QListWidgetItem* item : _list->selectedItems()) {
    names.append(item->text());
  }
  return names;
}

} // namespace import
} // namespace project
} // namespace canvo
