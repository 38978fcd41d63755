/*
 * Shows the library as a tree and turns mouse and key input into device selection, context menus,
 * dialogs and drags. Press, double click and key handlers all go through selectDevice, which maps
 * the view's index down to the library and emits the click signals. The device of the last press
 * stays in _propertiesDevice for the menu's Properties action.
 */
#include "canvo/componentlibrary/TreeView.h"

#include <QAbstractProxyModel>
#include <QDrag>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "canvo/HelpSystem.h"
#include "canvo/componentlibrary/Item.h"
#include "canvo/componentlibrary/Library.h"
#include "canvo/project/Device.h"

namespace canvo {
namespace componentlibrary {

TreeView::TreeView(QWidget* parent) : QTreeView(parent) {
  header()->hide();
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  setDragDropMode(QAbstractItemView::DragOnly);
  setDropIndicatorShown(false);
}

Library* TreeView::library(QModelIndex* index) const {
  QAbstractItemModel* current = model();
  QModelIndex at = index ? *index : QModelIndex();
  // A view may sit on proxies (the search filter) over the library.
  while (QAbstractProxyModel* const proxy = qobject_cast<QAbstractProxyModel*>(current)) {
    // Index and model step down together, since an index is valid only for the model it came from;
    // the caller's index is finally replaced by the library's.
    at = proxy->mapToSource(at);
    current = proxy->sourceModel();
  }
  Library* const lib = qobject_cast<Library*>(current);
  Q_ASSERT(lib);
  if (index) {
    *index = at;
  }
  return lib;
}

project::Device* TreeView::selectDevice(const QModelIndex& viewIndex, bool* own) {
  if (own) {
    *own = false;
  }
  // An invalid index emits nothing, so a click on empty space leaves the listeners with the
  // previous device.
  if (!viewIndex.isValid()) {
    return nullptr;
  }
  QModelIndex index = viewIndex;
  Library* const lib = library(&index);
  if (!lib) {
    return nullptr;
  }
  bool flag = false;
  project::Device* const device = lib->getDevice(index, &flag);
  if (own) {
    *own = flag;
  }
  // Listeners get the device only if it is the item's own, and null otherwise, whereas the return
  // value is the device in both cases.
  emit deviceClicked(flag ? device : nullptr);
  emit deviceInstanceClicked(lib->getDeviceInstance(index));
  return device;
}

void TreeView::rowsInserted(const QModelIndex& parent, int start, int end) {
  Q_ASSERT(start <= end);
  // The base class has to take in the new rows before they can be expanded.
  QTreeView::rowsInserted(parent, start, end);
  for (int row = start; row <= end; ++row) {
    const QModelIndex index = model()->index(row, 0, parent);
    if (index.data(Item::TYPE_ROLE).toInt() == Item::DEVICE_ITEM_TYPE) {
      expand(index);
    }
  }
}

void TreeView::mousePressEvent(QMouseEvent* event) {
  QTreeView::mousePressEvent(event);
  const QModelIndex index = indexAt(event->pos());
  if (!index.isValid()) {
    return;
  }
  bool own = false;
  // Remembered for every button, since the Properties action reads it later, when its signal
  // arrives.
  _propertiesDevice = selectDevice(index, &own);
  if (event->button() != Qt::RightButton) {
    return;
  }
  QString context = index.data(Item::XMLID_ROLE).toString();
  const bool isDevice = index.data(Item::TYPE_ROLE).toInt() == Item::DEVICE_ITEM_TYPE;
  if (index.data(Item::TYPE_ROLE).toInt() == Item::ACTOR_VARIANT_ITEM_TYPE) {
    // A variant's help context joins both names: the id "Pid" and the variant "Fast" give
    // "Pid|Fast".
    context += '|' + index.data(Item::ACTOR_VARIANT_NAME_ROLE).toString();
  }
  QMenu menu(this);
  QList<QAction*> libraryActions;
  if (_propertiesDevice) {
    if (own) {
      QAction* const properties =
          menu.addAction(QIcon(":/canvo_lib/icons/properties16.png"), tr("&Properties..."));
      connect(properties, &QAction::triggered, this, &TreeView::on_propertiesAction_triggered);
    }
    libraryActions = _propertiesDevice->libraryActions(index.data(Item::ACTOR_VARIANT_NAME_ROLE).toString(),
                                                       index.data(Item::XMLID_ROLE).toString(), isDevice);
  }
  if (HelpSystem* const help = HelpSystem::singleton()) {
    menu.addAction(help->helpAction(context));
  }
  if (!libraryActions.isEmpty()) {
    if (!menu.isEmpty()) {
      menu.addSeparator();
    }
    // addActions does not take ownership, so these actions outlive the local menu.
    menu.addActions(libraryActions);
  }
  // exec returns when the menu closes, so the menu can live on the stack.
  menu.exec(event->globalPos());
}

void TreeView::on_propertiesAction_triggered() {
  if (!_propertiesDevice) {
    return;
  }
  if (QWidget* const dialog = _propertiesDevice->widget("dialog", true)) {
    dialog->show();
  }
}

void TreeView::mouseDoubleClickEvent(QMouseEvent* event) {
  bool own = false;
  project::Device* const device = selectDevice(indexAt(event->pos()), &own);
  // For an item with its own device the dialog replaces the base class handling, which would
  // otherwise expand or collapse the row.
  if (device && own) {
    if (QWidget* const dialog = device->widget("dialog", true)) {
      dialog->show();
      event->accept();
      return;
    }
  }
  QTreeView::mouseDoubleClickEvent(event);
}

void TreeView::keyPressEvent(QKeyEvent* event) {
  // The base class moves the current index first, so the row just reached is selected, not the one
  // left.
  QTreeView::keyPressEvent(event);
  selectDevice(currentIndex());
}

void TreeView::startDrag(Qt::DropActions supportedActions) {
  const QModelIndexList indexes = selectedIndexes();
  if (indexes.isEmpty()) {
    return;
  }
  // Asks the view's model, so a proxy maps the indexes to the library before the payload is made.
  QMimeData* const data = model()->mimeData(indexes);
  if (!data) {
    return;
  }
  QDrag* const drag = new QDrag(this);
  // The drag object takes ownership of the data.
  drag->setMimeData(data);
  drag->exec(supportedActions);
}

void TreeView::on_filterTermChanged(const QString& term) {
  // A search opens every level, so that matches deep in the tree are seen; clearing it goes back
  // to open top-level rows.
  if (!term.isEmpty()) {
    expandAll();
  } else {
    expandToDepth(0);
  }
}

} // namespace componentlibrary
} // namespace canvo
