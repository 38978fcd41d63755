#ifndef TYK_QT_GUI_OPTION_DIALOG_H
#define TYK_QT_GUI_OPTION_DIALOG_H

#include <QDialog>
#include <QPointer>

class QAction;
class QDialogButtonBox;
class QModelIndex;
class QSplitter;
class QStackedWidget;
class QTreeView;

namespace tyk {
namespace qt {
namespace gui {
namespace option {

class Page;
class Tree;
class TreeItem;

/// A settings dialog: folders and pages on the left, the selected page on the
/// right, OK and Cancel below. OK asks every page to finish in the order they
/// were added. Its size, position and split are kept in the settings group
/// "gui_option". It deletes itself when closed, closes as by Cancel when its
/// parent closes, and keeps the action that opened it disabled while it exists.
class Dialog : public QDialog {
  Q_OBJECT
public:
  explicit Dialog(QWidget* parent = nullptr, QAction* openingAction = nullptr);

  /// A folder at the top level, named by the translation of the text.
  TreeItem* addDir(const char* context, const char* sourceText);
  /// The page under the folder, or at the top level for a null folder; the
  /// dialog owns the page from then on.
  void addPage(Page* page, TreeItem* folder = nullptr);

  Tree* tree() const { return _tree; }
  QTreeView* treeView() const { return _treeView; }
  QStackedWidget* pages() const { return _pages; }
  QSplitter* splitter() const { return _splitter; }
  QDialogButtonBox* buttons() const { return _buttons; }

public slots:
  void accept() override;
  void reject() override;
  /// Retranslates the texts of derived dialogs; empty here.
  virtual void translate();
  void on_treeView_clicked(const QModelIndex& index);

protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void restoreGeometry();
  void storeGeometry();

  Tree* _tree;
  QSplitter* _splitter;
  QTreeView* _treeView;
  QStackedWidget* _pages;
  QDialogButtonBox* _buttons;
  QPointer<QAction> _openingAction;
};

} // namespace option
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
