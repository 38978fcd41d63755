#ifndef CANVO_PROJECT_SETTINGS_SKILLSLIDER_H
#define CANVO_PROJECT_SETTINGS_SKILLSLIDER_H

#include <QMap>
#include <QSlider>
#include <QString>

class QLabel;

namespace canvo {
namespace project {
namespace settings {

/// A horizontal slider over skill levels 0 to the maximum in steps, with one more step on top that
/// means "no restriction" and reads as -1, and a label that names the current level.
class SkillSlider : public QSlider {
  Q_OBJECT
public:
  /// `maximum` must be above 1.
  SkillSlider(int maximum, int step, QWidget* parent);

  /// The position, or -1 at the top position.
  int value() const;
  /// A negative level puts the slider at its top position; levels beyond the range are clamped.
  /// The value change is announced even when the position stays.
  void setValue(int level);
  /// Level -> label; the label of a position is that of the last level not above it.
  void setValueLabels(const QMap<int, QString>& labels);
  QLabel* valueLabel() const { return _label; }

private slots:
  void on_valueChanged(int position);

private:
  QMap<int, QString> _labels;
  QLabel* _label;
};

} // namespace settings
} // namespace project
} // namespace canvo

#endif
