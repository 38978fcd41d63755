/*
 * Shows the block's input image in a single view that fills the dialog. The constructor loads the
 * value present when the dialog opens; after that, update replaces the picture from the history
 * bundle.
 */
#include "ImageInfo.h"

#include <QSignalBlocker>
#include <QVBoxLayout>
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

ImageInfo::ImageInfo(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _view(new tyk::qt::gui::widgets::ImageView(this)) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_view);
  _view->setColorConversionEnabled(false);
  _view->setImage(readInput("image").toImage(), true);
  delegate.registerInput("image", 1);
  translate();
}

void ImageInfo::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // When the bundle brings no value for "image", the picture already shown stays.
  if (newestValue(bundle.getInputHistory("image"), &value)) {
    _view->setImage(value.toImage(), true);
  }
}

void ImageInfo::translate() {}

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
