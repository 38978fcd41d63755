#ifndef KAVRIK_UNITS_COBOTTA_BLK_COBOTTA_GUI_COBOTTASTART_H
#define KAVRIK_UNITS_COBOTTA_BLK_COBOTTA_GUI_COBOTTASTART_H

#include "plugin/gui/UnitDialog.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kavrik {
namespace units {
namespace cobotta {
namespace dialog {

/// The dialog of the block "TYK GmbH Cobotta Start": the arm program the block starts (input
/// "name"), chosen from the program list that the block's device last fetched
/// ("cobotta_programlist"). Only a user's pick writes "name"; filling the list and refreshes
/// do not.
class CobottaStart : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit CobottaStart(plugin::gui::UnitDelegate& delegate);
  ~CobottaStart() override;

  void translate() override;
  /// The newest "name" becomes the choice's current text; nothing is written.
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using plugin::gui::UnitDialog::update;

public slots:
  /// Rereads the device's program list into the choice; without a device the list stays.
  void updateList();

private:
  void programChosen(int index);

  QPushButton* _updateButton;
  QLabel* _caption;
  QLabel* _name;
  QComboBox* _programs;
};

} // namespace dialog
} // namespace cobotta
} // namespace units
} // namespace kavrik

#endif
