#ifndef CANVO_GRAPHICS_LINEEDIT_H
#define CANVO_GRAPHICS_LINEEDIT_H

#include <QGraphicsTextItem>
#include <QString>

namespace canvo {
namespace graphics {

/// A text edited in place on a graphics scene. Shown elided to the text width while not being
/// edited; an edit starts when the item gets the focus and ends when it loses it, and then
/// either commits a changed, acceptable text through setValue or reports it and shows the
/// previous text again.
class LineEdit : public QGraphicsTextItem {
  Q_OBJECT
public:
  LineEdit(QGraphicsItem* parent, const QString& text);
  ~LineEdit() override;

  /// Shows a value; it becomes the text an edit is compared with. Never commits.
  void setPlainText(const QString& text);
  /// The text, not the elided one shown.
  QString toPlainText() const { return _text; }
  /// The width to elide to; a negative width shows the text whole.
  void setTextWidth(double width);
  double textWidth() const { return _textWidth; }
  /// The text last put on show by the elision.
  QString displayedText() const { return _displayedText; }

  void setLinebreakEnabled(bool enabled) { _linebreakEnabled = enabled; }
  bool isLinebreakEnabled() const { return _linebreakEnabled; }
  bool isEditing() const { return _editing; }

  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  /// The line written for a rejected value.
  static QString rejectionMessage(const QString& text);

protected:
  virtual bool acceptableValue() const { return true; }
  virtual void notifyValueRejected() const;
  /// Commits the text.
  virtual void setValue() = 0;
  virtual void restoreValue();
  /// Called with the text while it is typed.
  virtual void temporaryTextChanged(const QString&) {}

  /// Undo and Redo with nothing typed to take back in this edit end the edit and go to the
  /// window's Undo and Redo (the command that made or renamed the item), instead of being
  /// swallowed by the empty history of the text being edited.
  bool sceneEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

  /// Puts the text on show, elided to the text width.
  virtual void adjustText();
  /// Puts the whole text on show, its lines broken at the given width (of the document, margins
  /// included).
  void showWrapped(double width);
  /// Puts a text into the document unless it holds it already.
  void showText(const QString& text);

  QString _previousText;
  QString _text;

protected slots:
  void on_nameChanged();

private:
  bool _editing = false;
  bool _linebreakEnabled = false;
  int _savedZValue = 0;
  QString _displayedText;
  double _textWidth = -1.0;
};

} // namespace graphics
} // namespace canvo

#endif
