#ifndef TYK_QT_COLORRANGEFINDER_SPINBOXGROUP_H
#define TYK_QT_COLORRANGEFINDER_SPINBOXGROUP_H

#include <QWidget>

#include "tyk/core/Vector.h"

class QDoubleSpinBox;
class QGroupBox;
class QSpinBox;

namespace tyk {
namespace qt {
namespace colorrangefinder {

/// The six bounds of an HSV colour range: hue in degrees (0 to 360), saturation
/// and value in percent (0 to 100), each as a minimum and a maximum.
class SpinBoxGroup : public QWidget {
  Q_OBJECT
public:
  explicit SpinBoxGroup(Qt::Orientation orientation, QWidget* parent = nullptr);

  /// Sets all six bounds at once and emits valuesChanged once, or nothing when
  /// they equal the current ones. Bounds outside a box's range are clamped
  /// into it; a bound that is not a finite number keeps its box's value.
  void setRanges(double hueMin, double hueMax, double satMin, double satMax, double valMin, double valMax);
  /// Hue minimum and maximum, then the four percentages truncated.
  core::IntVector ranges() const;

  int hueMin() const;
  int hueMax() const;
  double satMin() const;
  double satMax() const;
  double valMin() const;
  double valMax() const;

public slots:
  void translate();

signals:
  void valuesChanged();
  void editingFinished();

private slots:
  void onValueChanged();

private:
  QGroupBox* _hue;
  QGroupBox* _saturation;
  QGroupBox* _value;
  QSpinBox* _hueMin;
  QSpinBox* _hueMax;
  QDoubleSpinBox* _satMin;
  QDoubleSpinBox* _satMax;
  QDoubleSpinBox* _valMin;
  QDoubleSpinBox* _valMax;
};

} // namespace colorrangefinder
} // namespace qt
} // namespace tyk

#endif
