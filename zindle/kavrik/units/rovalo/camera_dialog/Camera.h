#ifndef KAVRIK_UNITS_ROVALO_DIALOG_CAMERA_H
#define KAVRIK_UNITS_ROVALO_DIALOG_CAMERA_H

#include "plugin/gui/UnitDialog.h"

namespace tyk {
namespace qt {
namespace gui {
namespace widgets {
class ImageView;
}
} // namespace gui
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

/// Shows the newest image of a camera block's output "image". It reads no value when made: the
/// view stays empty until the first refresh that carries an image.
class Camera : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Camera(plugin::gui::UnitDelegate& delegate);
  ~Camera() override;
  void translate() override;
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;

  tyk::qt::gui::widgets::ImageView* view() const { return _view; }

private:
  tyk::qt::gui::widgets::ImageView* _view;
};

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
