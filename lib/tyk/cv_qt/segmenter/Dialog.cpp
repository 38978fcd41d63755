/*
 * Joins an image view, a list view and a channel editor around one segment list held here. Adding,
 * removing and moving build a changed copy and pass it through setSegmentList, which refreshes the
 * child widgets; then a row is selected, if one is left, and segmentListChanged is emitted last,
 * so listeners find list and selection settled. The channel editor works on its own copy and hands
 * it back through onAdjusted. The check boxes hold the display switches: setters and clicks both
 * go through them to the view and the outgoing signals.
 */
#include "tyk/cv_qt/segmenter/Dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QToolButton>

#include <algorithm>

#include "tyk/cv/Segmenter.h"
#include "tyk/cv_qt/segmenter/SegmentAdjustDialog.h"
#include "tyk/cv_qt/segmenter/SegmentListView.h"
#include "tyk/qt/translation/Manager.h"

namespace tyk {
namespace cv_qt {
namespace segmenter {

namespace {

/// A local preview is made only when the block has sent no image for this long.
const qint64 previewAfterMs = 200;

// Buttons start disabled: _add waits for a region in onRoiChanged, the other three for a selected
// row in onCurrentSegmentChanged.
QToolButton* makeButton(QWidget* parent, const char* icon) {
  QToolButton* button = new QToolButton(parent);
  button->setIcon(QIcon(QString::fromLatin1(icon)));
  button->setEnabled(false);
  return button;
}

/// The next free numeric name: one above the largest name that reads as an
/// unsigned number, or "0" when none does.
std::string nextName(const cv::SegmentList& list) {
  // Tells a list without numbers, which gives "0", from one whose largest number is 0, which gives
  // "1".
  bool any = false;
  // Wider than the parsed uint, so 4294967295 + 1 becomes 4294967296 and does not wrap to 0.
  qulonglong largest = 0;
  for (const cv::Segment& segment : list) {
    bool ok = false;
    const uint number = QString::fromStdString(segment.name()).toUInt(&ok);
    if (ok) {
      largest = any ? std::max<qulonglong>(largest, number) : number;
      any = true;
    }
  }
  return any ? std::to_string(largest + 1) : std::string("0");
}

} // namespace

Dialog::Dialog(QWidget* parent)
    : QWidget(parent), _view(new qt::gui::widgets::ImageView(this)), _showImage(new QCheckBox(this)),
      _showSegments(new QCheckBox(this)), _freezeImage(new QCheckBox(this)),
      _add(makeButton(this, ":/tyk_cv_qt/icons/segmenter/add.png")),
      _remove(makeButton(this, ":/tyk_cv_qt/icons/segmenter/remove.png")),
      _up(makeButton(this, ":/tyk_cv_qt/icons/segmenter/up.png")),
      _down(makeButton(this, ":/tyk_cv_qt/icons/segmenter/down.png")), _listView(new SegmentListView(this)),
      _adjust(new SegmentAdjustDialog(this)) {
  _view->setMinimumSize(100, 100);
  _view->setRoiSelectionEnabled(true);
  // The boxes take the view's state before the signals are connected, so start-up reports no
  // change.
  _showImage->setChecked(_view->isShowImageEnabled());
  _showSegments->setChecked(_view->isSegmentDrawingEnabled());
  _freezeImage->setChecked(_view->isFreezeImage());

  QVBoxLayout* buttons = new QVBoxLayout;
  buttons->addWidget(_add);
  buttons->addWidget(_remove);
  buttons->addWidget(_up);
  buttons->addWidget(_down);
  buttons->addStretch();

  QHBoxLayout* list = new QHBoxLayout;
  list->addLayout(buttons);
  list->addWidget(_listView);

  QVBoxLayout* side = new QVBoxLayout;
  side->addWidget(_showImage);
  side->addWidget(_showSegments);
  side->addWidget(_freezeImage);
  side->addLayout(list);

  QHBoxLayout* top = new QHBoxLayout;
  top->addWidget(_view, 100);
  top->addLayout(side);

  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(_adjust);

  connect(_showImage, &QCheckBox::stateChanged, this, &Dialog::onShowImageChanged);
  connect(_showSegments, &QCheckBox::stateChanged, this, &Dialog::onShowSegmentsChanged);
  connect(_freezeImage, &QCheckBox::stateChanged, this, &Dialog::onFreezeImageChanged);
  connect(_add, &QToolButton::clicked, this, &Dialog::onAdd);
  connect(_remove, &QToolButton::clicked, this, &Dialog::onRemove);
  connect(_up, &QToolButton::clicked, this, &Dialog::onMoveUp);
  connect(_down, &QToolButton::clicked, this, &Dialog::onMoveDown);
  connect(_view, &qt::gui::widgets::ImageView::roiChanged, this, &Dialog::onRoiChanged);
  connect(_listView, &SegmentListView::currentSegementChanged, this, &Dialog::onCurrentSegmentChanged);
  connect(_adjust, &SegmentAdjustDialog::segmentListChanged, this, &Dialog::onAdjusted);
  connect(&qt::translation::Manager::singleton(), &qt::translation::Manager::languageChanged, this,
          &Dialog::translate);
  // Labels and tool tips are set only in translate, so this first call and each language change
  // share one path.
  translate();
}

void Dialog::setSegmentList(const cv::SegmentList& list) {
  _segmentList = list;
  // The row is read before the list view is rebuilt, since clearing it drops the current row; with
  // none selected, row 0 is taken.
  const int row = std::max(0, _listView->currentRow());
  _listView->setSegmentList(_segmentList);
  _listView->setCurrentRow(row);
  // The editor gets the list before the row, because setCurrentSegment checks the index against
  // the list it holds.
  _adjust->setSegmentList(_segmentList);
  _adjust->setCurrentSegment(row);

  const core::image::Image image = _view->image();
  // The timer is invalid until setImage is first called and restarts with each image. The preview
  // goes straight to _view, so it does not count as a fresh image and later list changes can
  // preview again.
  if (!image.isNull() && _sinceImage.isValid() && _sinceImage.elapsed() > previewAfterMs) {
    cv::Segmenter segmenter;
    segmenter.setColorSegments(_segmentList);
    const core::image::Image preview = segmenter.doSegmentation(image);
    // An image the segmenter cannot take (not three channels) stays as it is.
    if (!preview.isNull()) {
      _view->setImage(preview, true);
    }
  }
}

void Dialog::setImage(const core::image::Image& image) {
  _view->setImage(image, true);
  _adjust->setImage(image);
  _sinceImage.start();
}

// Setting the box raises stateChanged only on a real change, so a repeated value emits nothing.
void Dialog::setShowImage(bool show) { _showImage->setChecked(show); }

void Dialog::setShowSegments(bool show) { _showSegments->setChecked(show); }

void Dialog::setFreezeImage(bool freeze) { _freezeImage->setChecked(freeze); }

void Dialog::translate() {
  _showImage->setText(tr("Show image"));
  _showSegments->setText(tr("Show segments"));
  _freezeImage->setText(tr("Freeze image"));
  _add->setToolTip(tr("Add segment"));
  _remove->setToolTip(tr("Remove segment"));
  _up->setToolTip(tr("Move segment up"));
  _down->setToolTip(tr("Move segment down"));
}

void Dialog::onAdd() {
  const core::image::Image image = _view->image();
  const core::Roi roi = _view->roi();
  if (image.isNull() || roi.isEmpty()) {
    return;
  }
  // Only pixels inside the image are learned; a region reaching past its
  // border must not teach the segment black.
  const int x0 = std::max(0, roi.offset().x());
  const int y0 = std::max(0, roi.offset().y());
  // The sum is made in 64 bits so that a far offset cannot overflow int. A 20 x 20 region at (60,
  // 44) on a 64 x 48 image is cut to x 60 to 63 and y 44 to 47.
  const int x1 = std::min<long long>(image.info().width, (long long)roi.offset().x() + roi.size().width());
  const int y1 = std::min<long long>(image.info().height, (long long)roi.offset().y() + roi.size().height());
  if (x0 >= x1 || y0 >= y1) {
    return;
  }
  cv::Segment segment;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      segment.addColor(image.pixel(x, y));
    }
  }
  segment.setName(nextName(_segmentList));
  cv::SegmentList list = _segmentList;
  list.append(segment);
  setSegmentList(list);
  // setSegmentList has kept the former row; the new segment is the last one.
  _listView->setCurrentRow(_listView->count() - 1);
  emit segmentListChanged();
}

void Dialog::onRemove() {
  const int row = _listView->currentRow();
  if (row < 0 || row >= _segmentList.size()) {
    return;
  }
  cv::SegmentList list = _segmentList;
  list.removeAt(row);
  setSegmentList(list);
  // With no rows left nothing can be selected, so the buttons are switched off directly.
  if (list.isEmpty()) {
    setRowButtonsEnabled(false);
  } else {
    _listView->setCurrentRow(_listView->count() - 1);
  }
  emit segmentListChanged();
}

void Dialog::onMoveUp() { move(-1); }

void Dialog::onMoveDown() { move(1); }

void Dialog::move(int step) {
  const int row = _listView->currentRow();
  const int target = row + step;
  if (row < 0 || row >= _segmentList.size() || target < 0 || target >= _segmentList.size()) {
    return;
  }
  cv::SegmentList list = _segmentList;
  const cv::Segment segment = list.at(row);
  // After the removal, target is already the right index: moving a down in {a, b, c} leaves {b,
  // c}, and inserting at 1 gives {b, a, c}.
  list.removeAt(row);
  list.insert(target, segment);
  setSegmentList(list);
  _listView->setCurrentRow(target);
  emit segmentListChanged();
}

void Dialog::onCurrentSegmentChanged(int index) {
  setRowButtonsEnabled(index >= 0);
  _view->setHighlightedSegment(index);
  _adjust->setCurrentSegment(index);
  emit currentSegmentChanged(index);
}

void Dialog::onRoiChanged(const core::Roi& roi) { _add->setEnabled(!roi.isEmpty()); }

void Dialog::onShowImageChanged() {
  _view->setShowImageEnabled(_showImage->isChecked());
  emit showImageStateChanged(_showImage->isChecked());
}

void Dialog::onShowSegmentsChanged() {
  _view->setSegmentDrawingEnabled(_showSegments->isChecked(), -1);
  emit showSegmentsStateChanged(_showSegments->isChecked());
}

void Dialog::onFreezeImageChanged() {
  _view->setFreezeImage(_freezeImage->isChecked());
  emit freezeImageStateChanged(_freezeImage->isChecked());
}

void Dialog::onAdjusted() {
  // The editor has already changed its copy, so it is only taken over; the list view is not
  // rebuilt and keeps its row.
  _segmentList = _adjust->segmentList();
  emit segmentListChanged();
}

void Dialog::setRowButtonsEnabled(bool enabled) {
  _remove->setEnabled(enabled);
  _up->setEnabled(enabled);
  _down->setEnabled(enabled);
}

} // namespace segmenter
} // namespace cv_qt
} // namespace tyk
