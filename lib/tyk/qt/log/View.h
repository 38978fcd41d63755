#ifndef TYK_QT_LOG_VIEW_H
#define TYK_QT_LOG_VIEW_H

#include <QTextEdit>

#include <functional>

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
  /// Asked for the help action each time the context menu opens, so that a help action shared with
  /// other places (whose topic is that of the last look-up) shows this view's own topic; it wins
  /// over setHelpAction. May answer null.
  void setHelpLookup(std::function<QAction*()> lookup) { _helpLookup = std::move(lookup); }
  /// The action the context menu ends with: the look-up's answer, else the action set.
  QAction* helpAction() const { return _helpLookup ? _helpLookup() : _helpAction; }

public slots:
  void on_textChanged();

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  QAction* _helpAction;
  std::function<QAction*()> _helpLookup;
  bool _followPending = false;
};

} // namespace log
} // namespace qt
} // namespace tyk

#endif
