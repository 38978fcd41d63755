#ifndef TYK_QT_GUI_WIDGETS_SPINBOX_H
#define TYK_QT_GUI_WIDGETS_SPINBOX_H

#include <QSpinBox>

#include "tyk/qt/gui/widgets/EditTracking.h"
#include "tyk/qt/gui/widgets/UserData.h"
#include "tyk/qt/gui/widgets/Widget.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {

/// An integer spin box that tracks edits: typed text colours it until Return or focus loss commit
/// it, Escape restores the committed value, and every signal carries the user data.
class SpinBox : public QSpinBox, public Widget, public UserData<void*> {
  Q_OBJECT
public:
  // QObject has a userData of its own; the box's is the one its signals carry.
  using UserData<void*>::userData;

  SpinBox();
  explicit SpinBox(void* userData);

  /// Sets and commits the value without emitting anything or touching the style.
  void directSetValue(int value);

  void setMinimum(int value) { QSpinBox::setMinimum(value); }
  void setMaximum(int value) { QSpinBox::setMaximum(value); }
  void setRange(int minimum, int maximum) { QSpinBox::setRange(minimum, maximum); }
  /// Truncated toward zero and held within the int range; NaN is ignored.
  void setMinimum(double value);
  void setMaximum(double value);

  bool isModified() const;

public slots:
  /// Sets and commits the value; a string-based connection reaches this one, not the base's.
  void setValue(int value);

signals:
  void valueChanged(int value, void* userData);
  void valueChanged(const QString& text, void* userData);
  void editingFinished(void* userData);
  void lostFocus();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

private:
  friend struct EditTracking<SpinBox>;
  using Base = QSpinBox;
  using Value = int;
  int readText(const QString& text, bool* ok) const;
  void init();

  int _committedValue = 0;
};

} // namespace widgets
} // namespace gui
} // namespace qt
} // namespace tyk

#endif
