/*
 * Fills a list widget with one swatch row per segment and turns selection changes into a position
 * signal. Each row stores its position under Qt::UserRole when setSegmentList rebuilds the list,
 * and the selection handler reads it back from there.
 */
#include "tyk/cv_qt/segmenter/SegmentListView.h"

#include <QPixmap>

#include "tyk/qt/Convert.h"

namespace tyk {
namespace cv_qt {
namespace segmenter {

SegmentListView::SegmentListView(QWidget* parent) : QListWidget(parent) {
  setFixedWidth(60);
  connect(this, &QListWidget::itemSelectionChanged, this, &SegmentListView::on_itemSelectionChanged);
}

void SegmentListView::setSegmentList(const core::List<cv::Segment>& list) {
  clear();
  int i = 0;
  for (const cv::Segment& segment : list) {
    QPixmap swatch(20, 20);
    swatch.fill(qt::convert(segment.meanColor()));
    // Passing this as parent also appends the item to the list.
    QListWidgetItem* item = new QListWidgetItem(QString::number(i), this);
    item->setData(Qt::DecorationRole, swatch);
    item->setData(Qt::UserRole, i);
    ++i;
  }
}

void SegmentListView::on_itemSelectionChanged() {
  const QList<QListWidgetItem*> selected = selectedItems();
  emit currentSegementChanged(selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt());
}

} // namespace segmenter
} // namespace cv_qt
} // namespace tyk
