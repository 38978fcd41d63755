#include "Camera.h"

#include <QVBoxLayout>

#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "tyk/qt/gui/widgets/ImageView.h"

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

Camera::Camera(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _view(new tyk::qt::gui::widgets::ImageView(this)) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_view);
  delegate.registerOutput("image", 1);
}

Camera::~Camera() = default;

void Camera::translate() {}

void Camera::update(const plugin::gui::UnitHistoryBundle& bundle) {
  tyk::core::variant::Variant value;
  if (newestValue(bundle.getOutputHistory("image"), &value)) {
    // The image shares the block's pixels; the view keeps that share.
    _view->setImage(value.toImage(), true);
  }
}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
