#ifndef KAVRIK_UNITS_CUSTOM_DIALOG_LABELEDCODEEDIT_H
#define KAVRIK_UNITS_CUSTOM_DIALOG_LABELEDCODEEDIT_H

#include <QWidget>

class QLabel;
class QTextEdit;

namespace kavrik {
namespace units {
namespace custom {
namespace dialog {

/// A label above a plain-text edit for code: Courier 10 pt, tab stops of four spaces, no drops;
/// with Lua highlighting when asked for.
class LabeledCodeEdit : public QWidget {
  Q_OBJECT
public:
  explicit LabeledCodeEdit(QWidget* parent, bool luaHighlighting = false);

  /// Shows the text followed by ":".
  void setLabelText(const QString& text);
  QString editText() const;
  /// Sets the text without a textChanged.
  void setEditText(const QString& text);

  QTextEdit* edit() const { return _edit; }
  QLabel* label() const { return _label; }

signals:
  void textChanged();

private:
  QLabel* _label;
  QTextEdit* _edit;
};

} // namespace dialog
} // namespace custom
} // namespace units
} // namespace kavrik

#endif
