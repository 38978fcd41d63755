#ifndef CANVO_DEVICE_DESIGNER_NEWDEVICEDELEGATE_H
#define CANVO_DEVICE_DESIGNER_NEWDEVICEDELEGATE_H

#include <QItemDelegate>

namespace canvo {
namespace device {
namespace designer {

/// Paints a new-device item as its type's XML id, highlighted when selected.
class NewDeviceDelegate : public QItemDelegate {
  Q_OBJECT
public:
  using QItemDelegate::QItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace designer
} // namespace device
} // namespace canvo

#endif
