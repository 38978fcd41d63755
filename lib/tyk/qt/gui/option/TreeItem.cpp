/*
 * Keeps the parent and child links of the option tree and supplies the text of its nodes. The
 * constructors, addChild and removeChild go through setParent, which updates both sides of a link
 * together. A language change merely makes the items signal; the text is looked up anew when data
 * is called.
 */
#include "tyk/qt/gui/option/TreeItem.h"

#include <QCoreApplication>

#include "tyk/qt/gui/option/Page.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace qt {
namespace gui {
namespace option {

TreeItem::TreeItem() : _parent(nullptr), _page(nullptr) { connectLanguage(); }

TreeItem::TreeItem(Page* page, TreeItem* parent) : _parent(nullptr), _page(page) {
  connectLanguage();
  setParent(parent);
}

TreeItem::TreeItem(const QString& context, const QString& sourceText, TreeItem* parent)
    : _parent(nullptr), _context(context), _sourceText(sourceText), _page(nullptr) {
  connectLanguage();
  setParent(parent);
}

TreeItem::~TreeItem() {
  // Works on a copy and clears each child's parent first, so that the child's destructor does not
  // reach back into this item's list.
  const QList<TreeItem*> children = _children;
  _children.clear();
  for (TreeItem* child : children) {
    child->_parent = nullptr;
    delete child;
  }
  if (_parent) {
    _parent->_children.removeAll(this);
  }
}

void TreeItem::connectLanguage() {
  connect(&translation::Manager::singleton(), &translation::Manager::languageChanged, this,
          &TreeItem::translate);
}

int TreeItem::row() const { return _parent ? _parent->_children.indexOf(const_cast<TreeItem*>(this)) : 0; }

QList<TreeItem*> TreeItem::path() const {
  QList<TreeItem*> items;
  // Stops at the item without a parent, which leaves out the root; prepending puts a folder before
  // its page.
  for (const TreeItem* item = this; item && item->_parent; item = item->_parent) {
    items.prepend(const_cast<TreeItem*>(item));
  }
  return items;
}

void TreeItem::setParent(TreeItem* parent) {
  // Setting the same parent again keeps the item's position.
  if (parent == _parent) {
    return;
  }
  if (_parent) {
    _parent->_children.removeAll(this);
  }
  _parent = parent;
  if (_parent) {
    _parent->_children.append(this);
  }
}

void TreeItem::addChild(TreeItem* child) {
  if (child) {
    child->setParent(this);
  }
}

void TreeItem::removeChild(TreeItem* child) {
  if (child && child->_parent == this) {
    // The removed child has no owner until it gets a new parent.
    child->setParent(nullptr);
  }
}

QVariant TreeItem::data(int role) const {
  if (role != Qt::DisplayRole) {
    return QVariant();
  }
  if (_page) {
    return _page->windowTitle();
  }
  if (!_parent) {
    return QVariant();
  }
  return QCoreApplication::translate(_context.toLatin1().constData(), _sourceText.toLatin1().constData());
}

void TreeItem::translate() { emit dataChanged(this); }

} // namespace option
} // namespace gui
} // namespace qt
} // namespace tyk
