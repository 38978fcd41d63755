#ifndef KAVRIK_UNITS_BASIC_GENERATOR_DIALOG_ARB_H
#define KAVRIK_UNITS_BASIC_GENERATOR_DIALOG_ARB_H

#include <QPushButton>

#include "kavrik/units/basic/dialogsupport/CurveInput.h"
#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"

namespace kavrik {
namespace units {
namespace basic {
namespace generator {
namespace dialog {

/// The arbitrary generator's dialog: the period's curve, amplitude and time base, four preset
/// shapes, and the block's operating point as a cross while a program runs.
class ARB : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  typedef tyk::core::Vector<tyk::core::PointF> Points;
  enum Preset { SINE, COSINE, TRIANGLE, SQUARE };

  explicit ARB(plugin::gui::UnitDelegate& delegate);
  ~ARB() override;

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  /// The steps one period of a preset takes at the time base "1 Step": the block advances one x
  /// unit per step there, so a period of one unit would be sampled at the same phase every step
  /// and give a constant.
  static const int StepsPerPresetPeriod = 100;

  /// The points of a preset shape over one period from 0 to `period` (1: one time-base unit).
  static Points preset(Preset shape, double period = 1.0);

  tyk::qt::discreteapproximator::View* view() const { return _view; }
  tyk::qt::gui::widgets::LabeledSpinBox* amplitude() const { return _amplitude; }
  tyk::qt::gui::widgets::LabeledSpinBox* timescale() const { return _timescale; }
  QPushButton* presetButton(Preset shape) const { return _presets[shape]; }

public slots:
  void on_view_dataChanged();
  void on_amplitude_valueChanged(int value);
  void on_timescale_valueChanged(int value);
  void on_sin_clicked();
  void on_cos_clicked();
  void on_triangle_clicked();
  void on_square_clicked();

protected:
  /// Taken here: no help menu of the base widget, nothing passed to the parent.
  void mousePressEvent(QMouseEvent* event) override;

private:
  void setAmplitudeCaption();
  void setTimeCaption();
  void load(Preset shape);

  tyk::qt::discreteapproximator::View* _view;
  tyk::qt::gui::widgets::LabeledSpinBox* _amplitude;
  tyk::qt::gui::widgets::LabeledSpinBox* _timescale;
  QPushButton* _presets[4];
  CurveInput _points;
};

} // namespace dialog
} // namespace generator
} // namespace basic
} // namespace units
} // namespace kavrik

#endif
