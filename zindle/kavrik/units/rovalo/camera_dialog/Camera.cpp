#include "Camera.h"

#include <QVBoxLayout>

#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/core/image/Image.h"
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
  const plugin::gui::VariableHistoryBuffer* history = bundle.getOutputHistory("image");
  if (!history || history->empty()) {
    return;
  }
  // Read where the history holds it: no copy of the variant nor of the image's handle; the view
  // keeps its own share of the block's pixels. A value of another kind goes through the
  // conversion as before.
  const tyk::core::variant::Variant& value = history->last();
  if (const tyk::core::image::Image* image = value.getIf<tyk::core::image::Image>()) {
    _view->setImage(*image, true);
  } else {
    _view->setImage(value.toImage(), true);
  }
}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
