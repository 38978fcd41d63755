/*
 * Edits the per-channel value sets of one segment in a private copy of the list. A change of list,
 * segment, format or channel ends in showChannel, which alone decides whether the buttons work and
 * what the strip shows. Growing or shrinking changes the copy and emits segmentListChanged; the
 * owner then reads the result with segmentList.
 */
#include "tyk/cv_qt/segmenter/SegmentAdjustDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

#include "tyk/cv_qt/segmenter/SegmentView.h"

namespace tyk {
namespace cv_qt {
namespace segmenter {

SegmentAdjustDialog::SegmentAdjustDialog(QWidget* parent)
    : QWidget(parent), _channel(new QComboBox(this)), _segmentView(new SegmentView(this)),
      _plus(new QPushButton(QStringLiteral("+"), this)), _minus(new QPushButton(QStringLiteral("-"), this)) {
  _channel->setEditable(false);
  QHBoxLayout* layout = new QHBoxLayout(this);
  layout->addWidget(_channel, 0);
  layout->addWidget(_segmentView, 1000);
  layout->addWidget(_plus);
  layout->addWidget(_minus);

  connect(_channel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
          &SegmentAdjustDialog::onChannelSelected);
  connect(_plus, &QPushButton::clicked, this, &SegmentAdjustDialog::onGrow);
  connect(_minus, &QPushButton::clicked, this, &SegmentAdjustDialog::onShrink);

  // The selector offers the channels of RGB until an image of another format arrives.
  setCurrentFormat(core::image::RGB);
  // The list is still empty, so this disables the selector and clears the strip.
  setCurrentSegment(_currentSegment);
}

void SegmentAdjustDialog::setSegmentList(const cv::SegmentList& list) {
  _segmentList = list;
  // A position still in range is kept; one past the end falls back to 0, and an empty list gives
  // -1.
  int current = _currentSegment;
  if (list.isEmpty()) {
    current = -1;
  } else if (current < 0 || current >= list.size()) {
    current = 0;
  }
  setCurrentSegment(current);
}

void SegmentAdjustDialog::setCurrentSegment(int index) {
  _currentSegment = index;
  _channel->setEnabled(validSegment());
  showChannel();
}

void SegmentAdjustDialog::setImage(const core::image::Image& image) { setCurrentFormat(image.info().format); }

void SegmentAdjustDialog::setCurrentFormat(core::image::Format format) {
  if (format == core::image::None) {
    format = core::image::RGB;
  }
  // Images of an unchanged format stop here, so the selector is not rebuilt under the user.
  if (format == _currentFormat) {
    return;
  }
  _currentFormat = format;
  const int channels = core::image::numChannels(format);
  // Going from four channels to three drops a selected channel 3 back to 0.
  if (_currentChannel >= channels) {
    _currentChannel = 0;
  }
  // Clearing and the first addItem move the combo box's current index; unblocked,
  // onChannelSelected could overwrite _currentChannel with 0 before it is restored.
  _channel->blockSignals(true);
  _channel->clear();
  for (int c = 0; c < channels; ++c) {
    _channel->addItem(QString::fromStdString(core::image::friendlyName(format, c)));
  }
  _channel->setCurrentIndex(_currentChannel);
  _channel->blockSignals(false);
  showChannel();
}

void SegmentAdjustDialog::onChannelSelected(int index) {
  if (index < 0 || !validSegment()) {
    return;
  }
  _currentChannel = index;
  showChannel();
}

void SegmentAdjustDialog::onGrow() { dilate(1); }

void SegmentAdjustDialog::onShrink() { dilate(-1); }

bool SegmentAdjustDialog::validSegment() const {
  return _currentSegment >= 0 && _currentSegment < _segmentList.size();
}

bool SegmentAdjustDialog::adjustableChannel() const { return _currentChannel >= 0 && _currentChannel < 3; }

void SegmentAdjustDialog::showChannel() {
  const bool adjustable = validSegment() && adjustableChannel();
  _plus->setEnabled(adjustable);
  _minus->setEnabled(adjustable);
  if (adjustable) {
    _segmentView->setSegmentColorIndex(_segmentList.at(_currentSegment).colorIndex(_currentChannel));
  } else {
    _segmentView->clear();
  }
}

void SegmentAdjustDialog::dilate(int width) {
  if (!validSegment() || !adjustableChannel()) {
    return;
  }
  cv::Segment& segment = _segmentList[_currentSegment];
  // A width of 1 turns the values 100 to 110 into 99 to 111; -1 takes one value off each side.
  segment.setDilate(_currentChannel, width);
  segment.applyDilation();
  emit segmentListChanged();
}

} // namespace segmenter
} // namespace cv_qt
} // namespace tyk
