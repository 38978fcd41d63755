#ifndef KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_IMAGEINFO_H
#define KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_IMAGEINFO_H

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

/// Shows the block's incoming image.
class ImageInfo : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit ImageInfo(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

private:
  tyk::qt::gui::widgets::ImageView* _view;
};

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
