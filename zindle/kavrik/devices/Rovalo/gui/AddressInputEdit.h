#ifndef KAVRIK_DEVICES_ROVALO_GUI_ADDRESSINPUTEDIT_H
#define KAVRIK_DEVICES_ROVALO_GUI_ADDRESSINPUTEDIT_H

#include <QLineEdit>

namespace rovalogui {

class Rovalo;

/// The address field's line edit: its context menu ends with the control's help entry.
class AddressInputEdit : public QLineEdit {
  Q_OBJECT
public:
  AddressInputEdit(Rovalo* owner, QWidget* parent);

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  Rovalo* _owner;
};

} // namespace rovalogui

#endif
