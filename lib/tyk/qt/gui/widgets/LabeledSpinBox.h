/*
 * Wraps a LabeledSpinBoxImpl as one captioned widget: setters and slots act on the inner box,
 * which holds the value and limits, and its signals are repeated by the composite.
 */
#ifndef TYK_QT_GUI_WIDGETS_LABELEDSPINBOX_H
#define TYK_QT_GUI_WIDGETS_LABELEDSPINBOX_H

#include "tyk/qt/gui/widgets/AbstractLabeledWidget.h"
#include "tyk/qt/gui/widgets/LabeledSpinBoxImpl.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A caption and a plain integer spin box in a row.
class LabeledSpinBox : public AbstractLabeledWidget {
  Q_OBJECT
  Q_PROPERTY(int value READ value WRITE setValue)
public:
  explicit LabeledSpinBox(QWidget* parent = nullptr);
  LabeledSpinBox(const QString& text, QWidget* parent = nullptr);

  QWidget* widget() const override { return _spinBox; }
  // Gives direct access to box settings that have no method here; the composite still owns the
  // box.
  LabeledSpinBoxImpl* spinbox() const { return _spinBox; }
  int value() const { return _spinBox->value(); }
  // The box takes over the new edit and deletes the one it had, so pointers to the old edit become
  // invalid.
  void setLineEdit(QLineEdit* edit) { _spinBox->setLineEdit(edit); }
  void setRange(int minimum, int maximum) { _spinBox->setRange(minimum, maximum); }
  void setMinimum(int minimum) { _spinBox->setMinimum(minimum); }
  void setMaximum(int maximum) { _spinBox->setMaximum(maximum); }
  void setSingleStep(int step) { _spinBox->setSingleStep(step); }
  void setSuffix(const QString& suffix) { _spinBox->setSuffix(suffix); }

public slots:
  void setValue(int value) { _spinBox->setValue(value); }
  void clear() { _spinBox->clear(); }
  void selectAll() { _spinBox->selectAll(); }
  void stepUp() { _spinBox->stepUp(); }
  void stepDown() { _spinBox->stepDown(); }

signals:
  void valueChanged(int value);
  // Includes the suffix: with " ms" set, the value 5 arrives here as "5 ms".
  void valueChanged(const QString& text);
  void editingFinished();

private:
  void init();
  LabeledSpinBoxImpl* _spinBox;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
