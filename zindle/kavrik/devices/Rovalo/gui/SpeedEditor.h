#ifndef KAVRIK_DEVICES_ROVALO_GUI_SPEEDEDITOR_H
#define KAVRIK_DEVICES_ROVALO_GUI_SPEEDEDITOR_H

#include <QDialog>

class QDialogButtonBox;
class QDoubleSpinBox;

namespace rovalogui {

/// The modal dialog that edits the speed of an axis cell (0 to 143, one decimal); the position is
/// kept as it came and written back unchanged. The caller sets the title.
class SpeedEditor : public QDialog {
  Q_OBJECT
public:
  static constexpr double Maximum = 143.0;

  explicit SpeedEditor(QWidget* parent);
  ~SpeedEditor() override;

  /// Starts from a cell text "<position> [<speed>]".
  void setValue(const QString& text);
  /// Starts from the stored floats: the speed shown with one decimal, the position kept exactly.
  void setStored(float position, float speed);
  /// "<kept position> [<speed>]", after committing typed text.
  QString value();
  /// Whether the speed differs from the one the dialog started with, after committing typed text.
  bool changed();

  QDoubleSpinBox* spinBox() const { return _speed; }
  QDialogButtonBox* buttons() const { return _buttons; }

private:
  QDoubleSpinBox* _speed;
  QDialogButtonBox* _buttons;
  QString _position;
  double _start;
};

} // namespace rovalogui

#endif
