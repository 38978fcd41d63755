#ifndef KAVRIK_DEVICES_ROVALO_GUI_POSITIONVIEW_H
#define KAVRIK_DEVICES_ROVALO_GUI_POSITIONVIEW_H

#include <QPersistentModelIndex>
#include <QTableView>

class QMenu;

namespace plugin {
namespace gui {
class DeviceWidget;
}
} // namespace plugin

namespace rovalogui {

class SpeedEditor;

/// The table of stored arm positions. A right click opens a context menu: "Edit speed" on an axis
/// cell, "Add position" while there is room, "Remove position N" on a row, and the help entry.
class PositionView : public QTableView {
  Q_OBJECT
public:
  /// `tab` is the parent and the way to the configuration, translation and help.
  explicit PositionView(plugin::gui::DeviceWidget* tab);
  ~PositionView() override;

  /// The context menu for a right click on the given row and axis (−1 for none); the caller owns it.
  QMenu* contextMenu(int row, int axis);

  int lastRow() const { return _row; }
  int lastAxis() const { return _axis; }
  QModelIndex lastPressed() const { return _pressed; }

signals:
  void addPos();
  void removePos(int pos);

public slots:
  void on_editSpeed();
  void on_addPos();
  void on_removePos();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  /// The speed dialog, with the view as parent.
  virtual SpeedEditor* makeSpeedEditor();
  /// The speed dialog's title for the row and axis (both counted from 0).
  virtual QString speedTitle(int row, int axis) const;

private:
  plugin::gui::DeviceWidget* _tab;
  QPersistentModelIndex _pressed;
  int _row;
  int _axis;
};

} // namespace rovalogui

#endif
