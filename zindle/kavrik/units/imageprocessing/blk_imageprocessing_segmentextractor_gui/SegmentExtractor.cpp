/*
 * Lets the user choose a segment number and a minimum area, and marks the chosen segment in the
 * source image. Box changes are only written to the inputs; the marking follows when update
 * receives the value of "segment", so it also follows a connected input. Values from the histories
 * reach the boxes without being written again, and each update refreshes which boxes are locked.
 */
#include "SegmentExtractor.h"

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

SegmentExtractor::SegmentExtractor(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _segmentSelector(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _minAreaSpinBox(new tyk::qt::gui::widgets::LabeledSpinBox(this)),
      _view(new tyk::qt::gui::widgets::ImageView(this)) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  QHBoxLayout* row = new QHBoxLayout;
  row->addWidget(_segmentSelector);
  row->addWidget(_minAreaSpinBox);
  layout->addLayout(row);
  layout->addWidget(_view);
  _minAreaSpinBox->setRange(0, 100000);
  _minAreaSpinBox->setSingleStep(50);
  _minAreaSpinBox->setValue(readInput("minarea").toInt());
  // The selector offers 32 segment numbers, counted from 0 like the list positions the simulation
  // unit looks up.
  _segmentSelector->setRange(0, 31);
  // One read serves both the box and the view, so both start from the same number.
  const int segment = readInput("segment").toInt();
  _segmentSelector->setValue(segment);
  _view->setColorConversionEnabled(false);
  showSegment(segment);
  delegate.registerInput("source", 1);
  delegate.registerInput("segment", 1);
  delegate.registerInput("minarea", 1);
  // Both connections come after the starting values are set; made earlier, setValue could write to
  // the inputs while the dialog is being built.
  connect(_minAreaSpinBox, QOverload<int>::of(&tyk::qt::gui::widgets::LabeledSpinBox::valueChanged), this,
          &SegmentExtractor::on_minAreaSpinBox_valueChanged);
  connect(_segmentSelector, QOverload<int>::of(&tyk::qt::gui::widgets::LabeledSpinBox::valueChanged), this,
          &SegmentExtractor::on_segmentSelector_valueChanged);
  enableWidgets();
  translate();
}

// Drawing and highlighting are separate settings of the view and must get the same index, so the
// constructor and update both change them through this method.
void SegmentExtractor::showSegment(int index) {
  _view->setSegmentDrawingEnabled(true, index);
  _view->setHighlightedSegment(index);
}

// Leaves the view alone: the highlight moves when the written value comes back through update.
void SegmentExtractor::on_segmentSelector_valueChanged(int value) { writeInput("segment", Variant(value)); }

void SegmentExtractor::on_minAreaSpinBox_valueChanged(int value) { writeInput("minarea", Variant(value)); }

void SegmentExtractor::enableWidgets() {
  // A count of 0 connections leaves the box editable; 1 or more locks it, because the connection
  // then supplies the value.
  _minAreaSpinBox->setEnabled(getInputProperty("minarea", "connected-edges").toInt() <= 0);
  _segmentSelector->setEnabled(getInputProperty("segment", "connected-edges").toInt() <= 0);
}

void SegmentExtractor::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  if (newestValue(bundle.getInputHistory("source"), &value)) {
    _view->setImage(value.toImage(), true);
  }
  // Values from the histories are shown with the boxes' signals blocked: nothing is written back,
  // also not into an input that a connection feeds.
  if (newestValue(bundle.getInputHistory("segment"), &value)) {
    const int segment = value.toInt();
    // The view is updated even if the box already shows the number, which is the normal case after
    // the user has changed it. With the box at 3 and a received 7, the view marks 7 and the box
    // moves to 7 silently.
    showSegment(segment);
    if (_segmentSelector->value() != segment) {
      const QSignalBlocker blocker(_segmentSelector);
      _segmentSelector->setValue(segment);
    }
  }
  if (newestValue(bundle.getInputHistory("minarea"), &value)) {
    const QSignalBlocker blocker(_minAreaSpinBox);
    _minAreaSpinBox->setValue(value.toInt());
  }
  enableWidgets();
}

void SegmentExtractor::translate() {
  _minAreaSpinBox->setLabelText(trans("Minimum area"));
  _segmentSelector->setLabelText(trans("Selected segment"));
}

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
