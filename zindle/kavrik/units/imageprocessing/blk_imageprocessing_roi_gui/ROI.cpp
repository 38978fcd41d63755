/*
 * Lets the user draw a region on the source image and keeps it in step with the input "roi". A
 * drawn region goes from the view's signal to the slot and into the input; a region from the
 * history goes straight to the view.
 */
#include "ROI.h"

#include <QSignalBlocker>
#include <QHBoxLayout>
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

ROI::ROI(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _view(new tyk::qt::gui::widgets::ImageView(this)) {
  // Registers the type by name so that Qt can copy it as a signal argument, as queued connections
  // need.
  qRegisterMetaType<tyk::core::Roi>("tyk::core::Roi");
  QHBoxLayout* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_view);
  _view->setColorConversionEnabled(false);
  _view->setRoiSelectionEnabled(true);
  _view->setRoi(readInput("roi").toRoi());
  _view->setImage(readInput("source").toImage(), true);
  delegate.registerInput("source", 1);
  delegate.registerInput("roi", 1);
  // Connected after the first setRoi, so opening the dialog does not write the region back.
  connect(_view, &tyk::qt::gui::widgets::ImageView::roiChanged, this, &ROI::on_imageView_roiChanged);
  translate();
}

void ROI::on_imageView_roiChanged(const tyk::core::Roi& roi) { writeInput("roi", Variant(roi)); }

void ROI::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("source"), &value)) {
    _view->setImage(value.toImage(), true);
  }
  if (newestValue(bundle.getInputHistory("roi"), &value)) {
    // Without the blocker, a roiChanged signal from setRoi would run the slot and write the
    // received region back to the input.
    const QSignalBlocker blocker(_view);
    _view->setRoi(value.toRoi());
  }
}

void ROI::translate() {}

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
