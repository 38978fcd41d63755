#ifndef CANVO_GRAPHICS_COMBOBOX_H
#define CANVO_GRAPHICS_COMBOBOX_H

#include <QComboBox>
#include <QGraphicsTextItem>
#include <QPointer>
#include <QString>

namespace canvo {
namespace graphics {

/// A value chosen in place on a graphics scene: shown as an elided text; a press from a view
/// opens a real combo box over the view at the item, and choosing another entry commits it
/// through setValue (or reports it as not acceptable and shows the previous value again).
class ComboBox : public QGraphicsTextItem {
  Q_OBJECT
public:
  /// The choice widget: remembers whether it was pressed and whether its list was opened, and
  /// closes itself when the pointer or the focus leaves it without either.
  class MyComboBox : public QComboBox {
  public:
    MyComboBox() : QComboBox(nullptr) {}
    /// Closes the list, disconnects the chosen-entry signal and hides the widget.
    void remove();
    void showPopup() override;
    bool wasPressed() const { return _pressed; }
    bool wasPopupShown() const { return _popupShown; }

  protected:
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool _pressed = false;
    bool _popupShown = false;
  };

  ComboBox(QGraphicsItem* parent, const QString& text, bool editable);
  ~ComboBox() override;

  /// Shows a value and makes it the combo's current entry. Never commits.
  void setPlainText(const QString& text);
  QString toPlainText() const { return _text; }
  void setTextWidth(double width);
  double textWidth() const { return _textWidth; }
  /// The choice widget, made on the first press; null before.
  MyComboBox* comboBox() const { return _combo; }
  /// Puts the choice widget over the item in the view of the viewport and opens its list.
  void openList(QWidget* viewport);

protected:
  virtual bool acceptableValue() const { return true; }
  virtual void notifyValueRejected() const;
  virtual void setValue() = 0;
  virtual void restoreValue();
  /// Fills the combo's entries.
  virtual void getList() = 0;

  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

  void adjustText();
  MyComboBox* ensureComboBox();
  /// Puts the choice widget, closed, over the item in the view of the viewport; false when the
  /// viewport lies in no graphics view.
  bool placeChoice(QWidget* viewport);

  QString _previousText;
  QString _text;

protected slots:
  void on_comboBox_activated(const QString& text);

private:
  double _textWidth = -1.0;
  bool _editable;
  QPointer<MyComboBox> _combo;
};

} // namespace graphics
} // namespace canvo

#endif
