#ifndef TYK_QT_LOG_VIEW_H
#define TYK_QT_LOG_VIEW_H

#include <QTextEdit>

class QAction;

namespace tyk {
namespace qt {
namespace log {

/// A read-only view of a log document that always shows its newest line.
class View : public QTextEdit {
  Q_OBJECT
public:
  explicit View(QWidget* parent = nullptr);

  /// Shows the document; when it is deleted the view goes on with an empty one.
  void setDocument(QTextDocument* document);

  /// Appended to the context menu behind a separator; not owned.
  void setHelpAction(QAction* action) { _helpAction = action; }
  QAction* helpAction() const { return _helpAction; }

public slots:
  void on_textChanged();

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  QAction* _helpAction;
  bool _followPending = false;
};

} // namespace log
} // namespace qt
} // namespace tyk

#endif
