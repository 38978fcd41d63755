#ifndef KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_ROI_H
#define KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_ROI_H

#include "plugin/gui/UnitDialog.h"
#include "tyk/core/Roi.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

/// Shows the block's incoming image and lets the user draw the region of interest, which is
/// written to the input "roi". A region arriving through the history is shown without writing.
class ROI : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit ROI(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private slots:
  void on_imageView_roiChanged(const tyk::core::Roi& roi);

private:
  tyk::qt::gui::widgets::ImageView* _view;
};

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
