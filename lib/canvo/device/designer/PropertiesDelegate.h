#ifndef CANVO_DEVICE_DESIGNER_PROPERTIESDELEGATE_H
#define CANVO_DEVICE_DESIGNER_PROPERTIESDELEGATE_H

#include <QItemDelegate>

namespace canvo {
namespace device {
namespace designer {

/// Paints the property pane's cells, reading each value live from the device type its row
/// belongs to, and edits the XML id (a line edit) and the top-level flag (a combo box that commits
/// nothing).
class PropertiesDelegate : public QItemDelegate {
  Q_OBJECT
public:
  PropertiesDelegate() : QItemDelegate(nullptr) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

  /// The text shown for a value cell whose row is described by `description`.
  QString _getValue(const QString& description, const QModelIndex& index, int role) const;
};

} // namespace designer
} // namespace device
} // namespace canvo

#endif
