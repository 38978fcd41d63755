/*
 * Lets the user pick a target format and shows the image the block produces. A choice in the list
 * is written to "colorspace" as its index, and update() brings the newest "colorspace" and
 * "output" values back into the widgets. The index is the format number itself, so the order of
 * the list must match the block's format table.
 */
#include "Conversion.h"

#include <QSignalBlocker>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

Conversion::Conversion(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _view(new tyk::qt::gui::widgets::ImageView(this)),
      _colorSpaceSelector(new QComboBox(this)), _label(new QLabel(this)) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  QHBoxLayout* row = new QHBoxLayout;
  row->addWidget(_label);
  row->addWidget(_colorSpaceSelector, 1);
  layout->addLayout(row);
  layout->addWidget(_view);
  _view->setColorConversionEnabled(false);
  // The format names are the same in every language.
  _colorSpaceSelector->addItems({"RGB", "BGR", "YCbCr", "HLS", "HSV"});
  // Set before the signal is connected, so opening the dialog does not write the value back.
  _colorSpaceSelector->setCurrentIndex(readInput("colorspace").toInt());
  connect(_colorSpaceSelector, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &Conversion::on_colorSpaceSelector_currentIndexChanged);
  delegate.registerInput("colorspace", 1);
  delegate.registerOutput("output", 1);
  translate();
}

void Conversion::on_colorSpaceSelector_currentIndexChanged(int index) {
  writeInput("colorspace", Variant(index));
}

void Conversion::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // An input without a new value in the bundle leaves the selection as it is.
  if (newestValue(bundle.getInputHistory("colorspace"), &value)) {
    // Without the blocker, showing a value from the block would fire currentIndexChanged and write
    // it to the block again.
    const QSignalBlocker blocker(_colorSpaceSelector);
    _colorSpaceSelector->setCurrentIndex(value.toInt());
  }
  if (newestValue(bundle.getOutputHistory("output"), &value)) {
    _view->setImage(value.toImage(), true);
  }
}

void Conversion::translate() { _label->setText(trans("Color space") + ":"); }

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
