#ifndef KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_FILTER_H
#define KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_FILTER_H

#include "plugin/gui/UnitDialog.h"
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include "tyk/qt/gui/widgets/ImageView.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

/// Chooses the operation ("filter"), the mask size ("mask", odd sizes only) and the threshold
/// ("param1"), and shows the filtered image. Only the setting the operation uses is enabled.
class Filter : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Filter(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  /// The mask size last written or read at construction.
  int rememberedMask() const { return _mask; }

private slots:
  void on_filter_activated(int index);
  void on_mask_valueChanged(int value);
  void on_param1_valueChanged(int value);

private:
  void updateGui();

  QComboBox* _filter;
  QLabel* _filterLabel;
  QSpinBox* _maskBox;
  QLabel* _maskLabel;
  QSpinBox* _thresholdBox;
  QLabel* _thresholdLabel;
  tyk::qt::gui::widgets::ImageView* _view;
  int _mask;
};

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
