#ifndef KAVRIK_DEVICES_ROVALO_GUI_POSITIONDELEGATE_H
#define KAVRIK_DEVICES_ROVALO_GUI_POSITIONDELEGATE_H

#include <QItemDelegate>

namespace rovalogui {

class PositionEditor;

/// The position table's cell editors: a line edit for a name, a `PositionEditor` for an axis. An
/// editor starts from the stored value and writes only when its value changed, so opening and
/// closing one leaves the stored floats as they were.
class PositionDelegate : public QItemDelegate {
  Q_OBJECT
public:
  explicit PositionDelegate(QObject* parent);
  ~PositionDelegate() override;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

protected:
  /// The editor of an axis cell.
  virtual PositionEditor* makePositionEditor(QWidget* parent) const;
};

} // namespace rovalogui

#endif
