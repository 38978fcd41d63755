/*
 * Connects an embedded segment editor to the block's inputs in both directions. Edits raise one of
 * four editor signals, and the slot for it writes the matching input; values from the histories go
 * back into the editor in update with its signals blocked. The block's output image takes only the
 * second path.
 */
#include "Segmenter.h"

#include <QSignalBlocker>
#include <QVBoxLayout>
#include "tyk/cv/SegmentList.h"
#include "kavrik/units/BlockDialogHistory.h"
#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

typedef tyk::core::variant::Variant Variant;

Segmenter::Segmenter(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _dialog(new tyk::cv_qt::segmenter::Dialog(this)) {
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_dialog);
  // The list is stored in the variant as a typed object, so it is taken out with get, not with a
  // conversion such as toBool.
  const tyk::cv::SegmentList list = readInput("segmentlist").get<tyk::cv::SegmentList>();
  _dialog->setViewColorConversionEnabled(false);
  _dialog->setSegmentList(list);
  _dialog->setShowImage(readInput("showimage").toBool());
  _dialog->setShowSegments(readInput("showsegments").toBool());
  _dialog->setFreezeImage(readInput("freezeimage").toBool());
  delegate.registerInput("segmentlist", 1);
  delegate.registerInput("showimage", 1);
  delegate.registerInput("showsegments", 1);
  delegate.registerInput("freezeimage", 1);
  delegate.registerOutput("dest", 1);
  using tyk::cv_qt::segmenter::Dialog;
  // The four connections follow the setters above, so loading the starting values cannot trigger a
  // write to the inputs.
  connect(_dialog, &Dialog::segmentListChanged, this, &Segmenter::on_dialog_segmentListChanged);
  connect(_dialog, &Dialog::showImageStateChanged, this, &Segmenter::on_dialog_showImageStateChanged);
  connect(_dialog, &Dialog::showSegmentsStateChanged, this, &Segmenter::on_dialog_showSegmentsStateChanged);
  connect(_dialog, &Dialog::freezeImageStateChanged, this, &Segmenter::on_dialog_freezeImageStateChanged);
  translate();
}

// The signal carries no list, so the slot fetches the whole current list from the editor; even a
// small edit writes the complete list.
void Segmenter::on_dialog_segmentListChanged() { writeInput("segmentlist", Variant(_dialog->segmentList())); }
void Segmenter::on_dialog_showImageStateChanged(bool show) { writeInput("showimage", Variant(show)); }
void Segmenter::on_dialog_showSegmentsStateChanged(bool show) { writeInput("showsegments", Variant(show)); }
void Segmenter::on_dialog_freezeImageStateChanged(bool freeze) { writeInput("freezeimage", Variant(freeze)); }

void Segmenter::update(const plugin::gui::UnitHistoryBundle& bundle) {
  Variant value;
  // Covers all setters to the end of the method. Without it, showing a received value could make
  // the editor signal a change and write the value back. Only signals sent by the editor object
  // itself are held back, not those of its child widgets.
  const QSignalBlocker blocker(_dialog);
  if (newestValue(bundle.getInputHistory("segmentlist"), &value)) {
    _dialog->setSegmentList(value.get<tyk::cv::SegmentList>());
  }
  if (newestValue(bundle.getInputHistory("showimage"), &value)) {
    _dialog->setShowImage(value.toBool());
  }
  if (newestValue(bundle.getInputHistory("showsegments"), &value)) {
    _dialog->setShowSegments(value.toBool());
  }
  if (newestValue(bundle.getInputHistory("freezeimage"), &value)) {
    _dialog->setFreezeImage(value.toBool());
  }
  // The picture is the block's result, not its source, so it changes only when the bundle brings a
  // new "dest".
  if (newestValue(bundle.getOutputHistory("dest"), &value)) {
    _dialog->setImage(value.toImage());
  }
}

// The embedded editor translates itself.
void Segmenter::translate() {}

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik
