/*
 * Wraps a LabeledHexSpinBoxImpl as one captioned widget: slots act on the inner box, which holds
 * the value as a plain int, and its signals are repeated by the composite.
 */
#ifndef TYK_QT_GUI_WIDGETS_LABELEDHEXSPINBOX_H
#define TYK_QT_GUI_WIDGETS_LABELEDHEXSPINBOX_H

#include "tyk/qt/gui/widgets/AbstractLabeledWidget.h"
#include "tyk/qt/gui/widgets/LabeledHexSpinBoxImpl.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A caption and a hexadecimal spin box in a row.
class LabeledHexSpinBox : public AbstractLabeledWidget {
  Q_OBJECT
  Q_PROPERTY(int value READ value WRITE setValue)
public:
  explicit LabeledHexSpinBox(QWidget* parent = nullptr);
  LabeledHexSpinBox(const QString& text, QWidget* parent = nullptr);

  QWidget* widget() const override { return _spinBox; }
  int value() const { return _spinBox->value(); }
  // Reachable only because LabeledHexSpinBoxImpl makes public a method that is protected in Qt's
  // spin boxes.
  void setLineEdit(QLineEdit* edit) { _spinBox->setLineEdit(edit); }

public slots:
  void setValue(int value) { _spinBox->setValue(value); }
  void clear() { _spinBox->clear(); }
  void selectAll() { _spinBox->selectAll(); }
  void stepUp() { _spinBox->stepUp(); }
  void stepDown() { _spinBox->stepDown(); }

signals:
  void valueChanged(int value);
  void valueChanged(const QString& text);
  void editingFinished();

private:
  void init();
  // Qt deletes this box along with its parent, the composite.
  LabeledHexSpinBoxImpl* _spinBox;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
