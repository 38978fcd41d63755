#ifndef TYK_CV_QT_SEGMENTER_SEGMENTVIEW_H
#define TYK_CV_QT_SEGMENTER_SEGMENTVIEW_H

#include <QImage>
#include <QWidget>

#include "tyk/cv/SegmentColorIndex.h"

namespace tyk {
namespace cv_qt {
namespace segmenter {

/// The 256 values of one channel's colour index as a strip: a black mark at
/// x = value + 5 for every value in the index.
class SegmentView : public QWidget {
  Q_OBJECT
public:
  explicit SegmentView(QWidget* parent = nullptr);

  void setSegmentColorIndex(const cv::SegmentColorIndex& index);
  void clear();
  void redraw();

  const cv::SegmentColorIndex& segmentColorIndex() const { return _index; }
  /// The unscaled 270 x 20 strip.
  const QImage& picture() const { return _picture; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  cv::SegmentColorIndex _index;
  QImage _picture;
};

} // namespace segmenter
} // namespace cv_qt
} // namespace tyk

#endif
