/*
 * Presents the TreeItem hierarchy through Qt's model interface. A valid index carries its item in
 * the internal pointer, so going from index to item needs no search, while the way back walks the
 * item's path from the top. The root is never shown and stands for the invalid index.
 */
#include "tyk/qt/gui/option/Tree.h"

#include "tyk/qt/gui/option/TreeItem.h"

namespace tyk {
namespace qt {
namespace gui {
namespace option {

Tree::Tree(QObject* parent) : QAbstractItemModel(parent), _root(new TreeItem) {}

// Defined where TreeItem is complete, as deleting through the unique_ptr requires.
Tree::~Tree() = default;

// Lets a change of the item's text reach the views; the parent item, not the model, owns it.
TreeItem* Tree::adopt(TreeItem* item) {
  connect(item, &TreeItem::dataChanged, this, &Tree::on_itemDataChanged);
  return item;
}

TreeItem* Tree::addDir(const QString& context, const QString& sourceText) {
  return adopt(new TreeItem(context, sourceText, _root.get()));
}

TreeItem* Tree::addPage(Page* page, TreeItem* folder) {
  return adopt(new TreeItem(page, folder ? folder : _root.get()));
}

QModelIndex Tree::index(TreeItem* item) const {
  QModelIndex result;
  if (!item) {
    return result;
  }
  for (TreeItem* step : item->path()) {
    // Each step's index is the parent of the next: the second page of the first folder resolves as
    // row 0, then row 1 below it. The root has an empty path and gives the invalid index.
    result = index(step->row(), 0, result);
  }
  return result;
}

Page* Tree::page(const QModelIndex& index) const {
  const TreeItem* item = itemOf(index);
  return item ? item->page() : nullptr;
}

QModelIndex Tree::firstPage(TreeItem* item) const {
  const TreeItem* start = item ? item : _root.get();
  // Depth-first without recursion: a stack of items still to visit.
  QList<const TreeItem*> pending{start};
  while (!pending.isEmpty()) {
    const TreeItem* current = pending.takeLast();
    if (current->page()) {
      return index(const_cast<TreeItem*>(current));
    }
    const QList<TreeItem*>& children = current->children();
    // Pushed in reverse because takeLast takes the newest entry: the first child and its whole
    // subtree are visited before the second child.
    for (int i = children.size() - 1; i >= 0; --i) {
      pending << children.at(i);
    }
  }
  return QModelIndex();
}

TreeItem* Tree::itemOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TreeItem*>(index.internalPointer()) : nullptr;
}

int Tree::columnCount(const QModelIndex&) const { return 1; }

int Tree::rowCount(const QModelIndex& parent) const {
  // By Qt's convention children hang below column 0.
  if (parent.column() > 0) {
    return 0;
  }
  const TreeItem* item = parent.isValid() ? itemOf(parent) : _root.get();
  return item->childCount();
}

QModelIndex Tree::index(int row, int column, const QModelIndex& parent) const {
  if (!hasIndex(row, column, parent)) {
    return QModelIndex();
  }
  const TreeItem* item = parent.isValid() ? itemOf(parent) : _root.get();
  TreeItem* child = item->child(row);
  return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex Tree::parent(const QModelIndex& index) const {
  const TreeItem* item = itemOf(index);
  // Top-level items report no parent, since the root has no index of its own.
  if (!item || !item->parent() || item->parent() == _root.get()) {
    return QModelIndex();
  }
  TreeItem* parent = item->parent();
  return createIndex(parent->row(), 0, parent);
}

QVariant Tree::data(const QModelIndex& index, int role) const {
  const TreeItem* item = itemOf(index);
  return item ? item->data(role) : QVariant();
}

void Tree::on_itemDataChanged(TreeItem* item) {
  const QModelIndex changed = index(item);
  if (changed.isValid()) {
    emit dataChanged(changed, changed);
  }
}

} // namespace option
} // namespace gui
} // namespace qt
} // namespace tyk
