#ifndef KAVRIK_UNITS_ROVALO_DIALOG_NORTHSTAR_H
#define KAVRIK_UNITS_ROVALO_DIALOG_NORTHSTAR_H

#include "plugin/gui/UnitDialog.h"

class QLabel;
class QProgressBar;

namespace kavrik {
namespace units {
namespace rovalo {
namespace dialog {

/// The readings of a Northstar block: the intensities of the two spots, the current room, the
/// number of projectors seen and the sequence number. It edits nothing.
class NorthStar : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit NorthStar(plugin::gui::UnitDelegate& delegate);
  ~NorthStar() override;
  void translate() override;
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;

private:
  QLabel* _spotALabel;
  QProgressBar* _spotA;
  QLabel* _spotBLabel;
  QProgressBar* _spotB;
  QLabel* _roomLabel;
  QLabel* _room;
  QLabel* _projectorsLabel;
  QLabel* _projectors;
  QLabel* _sequenceLabel;
  QLabel* _sequence;
};

} // namespace dialog
} // namespace rovalo
} // namespace units
} // namespace kavrik

#endif
