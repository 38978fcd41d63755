#ifndef TYK_CV_QT_SEGMENTER_SEGMENTADJUSTDIALOG_H
#define TYK_CV_QT_SEGMENTER_SEGMENTADJUSTDIALOG_H

#include <QWidget>

#include "tyk/core/image/Format.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/SegmentList.h"

class QComboBox;
class QPushButton;

namespace tyk {
namespace cv_qt {
namespace segmenter {

class SegmentView;

/// Shows one channel's value set of the current segment and grows ("+") or
/// shrinks ("-") it by one value on each side.
class SegmentAdjustDialog : public QWidget {
  Q_OBJECT
public:
  explicit SegmentAdjustDialog(QWidget* parent = nullptr);

  void setSegmentList(const cv::SegmentList& list);
  cv::SegmentList segmentList() const { return _segmentList; }
  void setCurrentSegment(int index);
  int currentSegment() const { return _currentSegment; }
  void setImage(const core::image::Image& image);
  void setCurrentFormat(core::image::Format format);
  int currentChannel() const { return _currentChannel; }

signals:
  void segmentListChanged();

private slots:
  void onChannelSelected(int index);
  void onGrow();
  void onShrink();

private:
  bool validSegment() const;
  /// Segments keep value sets for three channels; a fourth (alpha) has none.
  bool adjustableChannel() const;
  void showChannel();
  void dilate(int width);

  cv::SegmentList _segmentList;
  int _currentSegment = 0;
  QComboBox* _channel;
  core::image::Format _currentFormat = core::image::None;
  int _currentChannel = 0;
  SegmentView* _segmentView;
  QPushButton* _plus;
  QPushButton* _minus;
};

} // namespace segmenter
} // namespace cv_qt
} // namespace tyk

#endif
