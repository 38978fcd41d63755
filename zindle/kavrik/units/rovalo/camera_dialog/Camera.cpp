#include "Camera.h"

#include <QVBoxLayout>

#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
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
  // Read where the history holds it: no copy of the variant, and the image shares the block's
  // pixels, which the view keeps a share of.
  _view->setImage(history->last().toImage(), true);
}

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik
