#ifndef TYK_QT_GUI_WIDGETS_DOUBLESPINBOX_H
#define TYK_QT_GUI_WIDGETS_DOUBLESPINBOX_H

#include "tyk/qt/gui/widgets/EditTracking.h"
#include "tyk/qt/gui/widgets/ScienceSpinBox.h"
#include "tyk/qt/gui/widgets/UserData.h"
#include "tyk/qt/gui/widgets/Widget.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// A floating-point spin box in scientific notation that tracks edits like SpinBox.
class DoubleSpinBox : public ScienceSpinBox, public Widget, public UserData<void*> {
  Q_OBJECT
public:
  // QObject has a userData of its own; the box's is the one its signals carry.
  using UserData<void*>::userData;

  DoubleSpinBox();
  explicit DoubleSpinBox(void* userData);

  /// Set and commit without emitting anything or touching the style.
  void directSetValue(double value);
  void directSetValue(float value);

  /// NaN bounds are ignored.
  void setMinimum(double value);
  void setMaximum(double value);
  void setRange(double minimum, double maximum);
  void useMaximumRange();

  bool isModified() const;

public slots:
  /// Sets and commits the value; a string-based connection reaches this one, not the base's.
  void setValue(double value);
  /// The float's decimal text form read as a double: 0.1f becomes 0.1, not 0.100000001490116.
  void setValue(float value);

signals:
  void valueChanged(double value, void* userData);
  void valueChanged(const QString& text, void* userData);
  void editingFinished(void* userData);
  void lostFocus();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  friend struct EditTracking<DoubleSpinBox>;
  using Base = QDoubleSpinBox;
  using Value = double;
  double readText(const QString& text, bool* ok) const;
  void init();

  double _committedValue = 0.0;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
