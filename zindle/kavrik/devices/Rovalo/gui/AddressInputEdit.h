#ifndef KAVRIK_DEVICES_ROVALO_GUI_ADDRESSINPUTEDIT_H
#define KAVRIK_DEVICES_ROVALO_GUI_ADDRESSINPUTEDIT_H

#include <QLineEdit>

namespace rovalogui {

class Rovalo;

/// The address field's line edit: its context menu ends with the control's help entry. The click
/// that puts the cursor into it selects the whole address, so that a new one is typed over it; a
/// click while it is being edited places the cursor.
class AddressInputEdit : public QLineEdit {
  Q_OBJECT
public:
  AddressInputEdit(Rovalo* owner, QWidget* parent);

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  Rovalo* _owner;
  /// The press that gave the focus has not been released yet.
  bool _selectAllOnRelease = false;
};

} // namespace rovalogui

#endif
