#ifndef KAVRIK_UNITS_ROVALO_DIALOG_OMNIDRIVE_H
#define KAVRIK_UNITS_ROVALO_DIALOG_OMNIDRIVE_H

#include "plugin/gui/UnitDialog.h"

class QComboBox;

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

/// Chooses the robot model whose wheel geometry an omnidrive block (or its inverse) uses: the
/// input "type", 2, 3 or 4. Any other stored value is shown as "Rovalo 4" and left as it is.
class Omnidrive : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Omnidrive(plugin::gui::UnitDelegate& delegate);
  ~Omnidrive() override;
  void translate() override;
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;

private slots:
  void on_typeBox_currentIndexChanged(int index);
  /// Selects the item of the type value without writing it.
  void updateTypeBox(int type);

private:
  QComboBox* _typeBox;
};

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
