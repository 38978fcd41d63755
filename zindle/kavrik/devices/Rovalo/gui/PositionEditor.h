#ifndef KAVRIK_DEVICES_ROVALO_GUI_POSITIONEDITOR_H
#define KAVRIK_DEVICES_ROVALO_GUI_POSITIONEDITOR_H

#include <QDoubleSpinBox>

namespace rovalogui {

/// The in-place editor of an axis cell: the position (0 to 300, one decimal) in a spin box; the
/// speed part is kept as it came and written back unchanged.
class PositionEditor : public QDoubleSpinBox {
  Q_OBJECT
public:
  static constexpr double Maximum = 300.0;

  explicit PositionEditor(QWidget* parent);
  ~PositionEditor() override;

  /// Starts from a cell text "<position> [<speed>]": the first part is the value, the second is
  /// kept, brackets included.
  void setValueStr(const QString& text);
  /// Starts from the stored floats: the position shown with one decimal, the speed kept exactly.
  void setStored(float position, float speed);
  /// "<value> <kept text>", after committing typed text.
  QString valueStr();
  /// Whether the value differs from the one the editor started with, after committing typed text.
  bool changed();

private:
  QString _kept;
  double _start;
};

} // namespace rovalogui

#endif
