/*
 * Connects the colour range editor to the block. Edits go out through valuesChanged as one write
 * of all the bounds to "ranges", while update() feeds the editor the newest input image, bounds
 * and mask.
 */
#include "ColorRangeFinder.h"

#include <QSignalBlocker>
#include <QVBoxLayout>
#include "tyk/cv/ImageTools.h"
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

ColorRangeFinder::ColorRangeFinder(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _dialog(new tyk::qt::colorrangefinder::Dialog(this)) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_dialog);
  _dialog->setViewColorConversionEnabled(false);
  // The stored bounds are loaded before valuesChanged is connected, so opening the dialog writes
  // nothing.
  _dialog->setRanges(readInput("ranges").toIntVector());
  delegate.registerInput("input", 1);
  delegate.registerInput("ranges", 1);
  delegate.registerOutput("output", 1);
  connect(_dialog, &tyk::qt::colorrangefinder::Dialog::valuesChanged, this,
          &ColorRangeFinder::on_dialog_valuesChanged);
  translate();
}

void ColorRangeFinder::on_dialog_valuesChanged() { writeInput("ranges", Variant(_dialog->ranges())); }

void ColorRangeFinder::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("input"), &value)) {
    // Hands over only the region of interest, so the editor does not show pixels outside it.
    _dialog->setImage(tyk::cv::copyRoi(value.toImage()));
  }
  if (newestValue(bundle.getInputHistory("ranges"), &value)) {
    // Shown only: bounds that come from the block are not written back into it.
    const QSignalBlocker blocker(_dialog);
    _dialog->setRanges(value.toIntVector());
  }
  if (newestValue(bundle.getOutputHistory("output"), &value)) {
    _dialog->setResultImage(value.toImage());
  }
  // Checked on every update, even one without new values, so that the editor locks or unlocks soon
  // after a connection to "ranges" is made or removed.
  _dialog->setRangeModifiersEnabled(getInputProperty("ranges", "connected-edges").toInt() <= 0);
}

void ColorRangeFinder::translate() { _dialog->translate(); }

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
