#ifndef TYK_CV_QT_SEGMENTER_DIALOG_H
#define TYK_CV_QT_SEGMENTER_DIALOG_H

#include <QElapsedTimer>
#include <QWidget>

#include "tyk/core/Roi.h"
#include "tyk/core/image/Image.h"
#include "tyk/cv/SegmentList.h"
#include "tyk/qt/gui/widgets/ImageView.h"

class QCheckBox;
class QToolButton;

namespace tyk {
namespace cv_qt {
namespace segmenter {

class SegmentAdjustDialog;
class SegmentListView;

/// Builds a colour segment list on live images: a region marked on the image
/// becomes a new segment, segments are removed, reordered and adjusted channel
/// by channel; while no fresh image arrives a local segmentation previews the
/// list.
class Dialog : public QWidget {
  Q_OBJECT
public:
  explicit Dialog(QWidget* parent = nullptr);

  void setSegmentList(const cv::SegmentList& list);
  cv::SegmentList segmentList() const { return _segmentList; }
  void setImage(const core::image::Image& image);
  void setShowImage(bool show);
  void setShowSegments(bool show);
  void setFreezeImage(bool freeze);
  void setViewColorConversionEnabled(bool enabled) { _view->setColorConversionEnabled(enabled); }

  qt::gui::widgets::ImageView* imageView() const { return _view; }

public slots:
  void translate();

signals:
  void segmentListChanged();
  void currentSegmentChanged(int index);
  void showImageStateChanged(bool show);
  void showSegmentsStateChanged(bool show);
  void freezeImageStateChanged(bool freeze);

private slots:
  void onAdd();
  void onRemove();
  void onMoveUp();
  void onMoveDown();
  void onCurrentSegmentChanged(int index);
  void onRoiChanged(const tyk::core::Roi& roi);
  void onShowImageChanged();
  void onShowSegmentsChanged();
  void onFreezeImageChanged();
  void onAdjusted();

private:
  /// Moves the segment of the current row by step rows, when it stays in the list.
  void move(int step);
  void setRowButtonsEnabled(bool enabled);

  qt::gui::widgets::ImageView* _view;
  QCheckBox* _showImage;
  QCheckBox* _showSegments;
  QCheckBox* _freezeImage;
  QToolButton* _add;
  QToolButton* _remove;
  QToolButton* _up;
  QToolButton* _down;
  SegmentListView* _listView;
  SegmentAdjustDialog* _adjust;
  cv::SegmentList _segmentList;
  /// Time since the last image: a fresh result of the block is preferred to a local preview.
  QElapsedTimer _sinceImage;
};

} // namespace segmenter
} // namespace cv_qt
} // namespace tyk

#endif
