/*
 * Draws a cell by hand and reads its text from the wrapped device type at paint time, so a changed
 * XML id appears with the next repaint.
 */
#include "canvo/device/designer/NewDeviceDelegate.h"

#include <QPainter>
#include <QStandardItemModel>

#include "canvo/device/designer/DeviceTypeWrapper.h"
#include "morlin/device/model/DeviceType.h"

namespace canvo {
namespace device {
namespace designer {

void NewDeviceDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  painter->save();
  if (qobject_cast<const QStandardItemModel*>(index.model())) {
    const QVariant value = index.data(Qt::EditRole);
    QString text;
    if (!value.isValid()) {
      text = QStringLiteral("Dataset empty!");
    } else if (qstrcmp(value.typeName(), DeviceTypeWrapper::typeName()) == 0) {
      // The pointer is copied because deviceType() returns a reference into a temporary wrapper
      // that is gone after this statement.
      const auto type = value.value<DeviceTypeWrapper>().deviceType();
      text = type ? type->getXmlId().toQString() : QString();
      // Only cells with a wrapper are highlighted; the save() and restore() pair keeps the changed
      // pen from reaching the next cell.
      if (option.state & QStyle::State_Selected) {
        painter->fillRect(option.rect, option.palette.highlight());
        painter->setPen(option.palette.highlightedText().color());
      }
    } else {
      text = QStringLiteral("Unknown Type!");
    }
    painter->drawText(option.rect, text, QTextOption());
  }
  painter->restore();
}

} // namespace designer
} // namespace device
} // namespace canvo
