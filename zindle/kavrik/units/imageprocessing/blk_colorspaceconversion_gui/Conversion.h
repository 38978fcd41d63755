#ifndef KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_CONVERSION_H
#define KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_CONVERSION_H

#include "plugin/gui/UnitDialog.h"
#include <QComboBox>
#include <QLabel>
#include "tyk/qt/gui/widgets/ImageView.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

/// Chooses the target format ("colorspace") and shows the converted image.
class Conversion : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Conversion(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  void on_colorSpaceSelector_currentIndexChanged(int index);

private:
  tyk::qt::gui::widgets::ImageView* _view;
  QComboBox* _colorSpaceSelector;
  QLabel* _label;
};

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
