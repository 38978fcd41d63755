#ifndef TYK_CV_QT_SEGMENTER_SEGMENTLISTVIEW_H
#define TYK_CV_QT_SEGMENTER_SEGMENTLISTVIEW_H

#include <QListWidget>

#include "tyk/core/List.h"
#include "tyk/cv/Segment.h"

namespace tyk {
namespace cv_qt {
namespace segmenter {

/// One entry per segment: its position and a swatch of its mean colour.
class SegmentListView : public QListWidget {
  Q_OBJECT
public:
  explicit SegmentListView(QWidget* parent = nullptr);

  void setSegmentList(const core::List<cv::Segment>& list);

signals:
  /// The selected position, or -1 when none is selected.
  void currentSegementChanged(int index);

public slots:
  void on_itemSelectionChanged();
};

} // namespace segmenter
} // namespace cv_qt
} // namespace tyk

#endif
