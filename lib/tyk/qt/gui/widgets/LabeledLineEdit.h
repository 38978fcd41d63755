/*
 * Wraps a QLineEdit as one captioned widget: the text lives only in the inner edit, the slots act
 * on it directly, and its signals are repeated by the composite.
 */
#ifndef TYK_QT_GUI_WIDGETS_LABELEDLINEEDIT_H
#define TYK_QT_GUI_WIDGETS_LABELEDLINEEDIT_H

#include <QLineEdit>

#include "tyk/qt/gui/widgets/AbstractLabeledWidget.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A caption and a line edit in a row.
class LabeledLineEdit : public AbstractLabeledWidget {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText)
public:
  explicit LabeledLineEdit(QWidget* parent = nullptr);
  LabeledLineEdit(const QString& text, QWidget* parent = nullptr);

  QWidget* widget() const override { return _lineEdit; }
  QString text() const { return _lineEdit->text(); }

public slots:
  void clear() { _lineEdit->clear(); }
  void copy() { _lineEdit->copy(); }
  void cut() { _lineEdit->cut(); }
  void paste() { _lineEdit->paste(); }
  void redo() { _lineEdit->redo(); }
  void selectAll() { _lineEdit->selectAll(); }
  // Clears the undo history as well, so undo() cannot bring back the text from before this call.
  void setText(const QString& text) { _lineEdit->setText(text); }
  void undo() { _lineEdit->undo(); }

signals:
  void cursorPositionChanged(int oldPos, int newPos);
  void editingFinished();
  void returnPressed();
  void selectionChanged();
  void textChanged(const QString& text);
  void textEdited(const QString& text);

private:
  void init();
  // Created by init() as a child of this widget, so Qt deletes it and no destructor is needed.
  QLineEdit* _lineEdit;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
