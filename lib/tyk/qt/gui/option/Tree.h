#ifndef TYK_QT_GUI_OPTION_TREE_H
#define TYK_QT_GUI_OPTION_TREE_H

#include <QAbstractItemModel>

#include <memory>

namespace tyk {
namespace qt {
namespace gui {
namespace option {

class Page;
class TreeItem;

/// The one-column model of folders and pages of the option dialog. Items are
/// added before the dialog is shown, without row-insertion notifications.
class Tree : public QAbstractItemModel {
  Q_OBJECT
public:
  explicit Tree(QObject* parent = nullptr);
  ~Tree() override;

  TreeItem* addDir(const QString& context, const QString& sourceText);
  /// Under the folder, or at the top level for a null folder.
  TreeItem* addPage(Page* page, TreeItem* folder);

  QModelIndex index(TreeItem* item) const;
  Page* page(const QModelIndex& index) const;
  /// The first page item below the item (the root for null), depth-first.
  QModelIndex firstPage(TreeItem* item = nullptr) const;
  TreeItem* root() const { return _root.get(); }

  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
  void on_itemDataChanged(tyk::qt::gui::option::TreeItem* item);

private:
  TreeItem* itemOf(const QModelIndex& index) const;
  TreeItem* adopt(TreeItem* item);

  std::unique_ptr<TreeItem> _root;
};

} // namespace option
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
