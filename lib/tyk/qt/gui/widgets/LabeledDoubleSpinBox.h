/*
 * Wraps a QDoubleSpinBox as one captioned widget: setters and slots act on the inner box, which
 * holds the value, and its signals are repeated by the composite.
 */
#ifndef TYK_QT_GUI_WIDGETS_LABELEDDOUBLESPINBOX_H
#define TYK_QT_GUI_WIDGETS_LABELEDDOUBLESPINBOX_H

#include <QDoubleSpinBox>

#include "tyk/qt/gui/widgets/AbstractLabeledWidget.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A caption and a plain double spin box in a row.
class LabeledDoubleSpinBox : public AbstractLabeledWidget {
  Q_OBJECT
  Q_PROPERTY(double value READ value WRITE setValue)
public:
  explicit LabeledDoubleSpinBox(QWidget* parent = nullptr);
  LabeledDoubleSpinBox(const QString& text, QWidget* parent = nullptr);

  QWidget* widget() const override { return _spinBox; }
  double value() const { return _spinBox->value(); }
  // A value outside the new range moves to the nearest limit, which emits valueChanged.
  void setRange(double minimum, double maximum) { _spinBox->setRange(minimum, maximum); }
  void setSingleStep(double step) { _spinBox->setSingleStep(step); }
  // Values are rounded to this many places: with 2, setting 1.239 stores 1.24.
  void setDecimals(int decimals) { _spinBox->setDecimals(decimals); }

public slots:
  void setValue(double value) { _spinBox->setValue(value); }
  void clear() { _spinBox->clear(); }
  void selectAll() { _spinBox->selectAll(); }
  void stepUp() { _spinBox->stepUp(); }
  void stepDown() { _spinBox->stepDown(); }

signals:
  void valueChanged(double value);
  // Fed by the box's textChanged, so it carries the text as shown, not a bare number.
  void valueChanged(const QString& text);
  void editingFinished();

private:
  void init();
  QDoubleSpinBox* _spinBox;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
