#ifndef TYK_QT_GUI_OPTION_TREEITEM_H
#define TYK_QT_GUI_OPTION_TREEITEM_H

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace tyk {
namespace qt {
namespace gui {
namespace option {

class Page;

/// A node of the option dialog's tree: the root, a folder with a translatable
/// name or a page. An item owns and deletes its children; pages are not owned.
class TreeItem : public QObject {
  Q_OBJECT
public:
  TreeItem();
  TreeItem(Page* page, TreeItem* parent);
  TreeItem(const QString& context, const QString& sourceText, TreeItem* parent);
  ~TreeItem() override;

  const QList<TreeItem*>& children() const { return _children; }
  int childCount() const { return _children.size(); }
  TreeItem* child(int row) const { return _children.value(row); }
  /// Position in the parent's children, 0 for the root.
  int row() const;
  TreeItem* parent() const { return _parent; }
  Page* page() const { return _page; }
  /// The items from the top level down to this one, the root excluded.
  QList<TreeItem*> path() const;

  /// Moves the item to the end of the new parent's children.
  void setParent(TreeItem* parent);
  void addChild(TreeItem* child);
  void removeChild(TreeItem* child);

  /// The display text: a page's window title or a folder's translated name.
  QVariant data(int role) const;

signals:
  void dataChanged(tyk::qt::gui::option::TreeItem* item);

public slots:
  void translate();

private:
  void connectLanguage();

  QList<TreeItem*> _children;
  TreeItem* _parent;
  QString _context;
  QString _sourceText;
  Page* _page;
};

} // namespace option
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
