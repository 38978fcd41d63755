#ifndef KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_COLORRANGEFINDER_H
#define KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_COLORRANGEFINDER_H

#include "plugin/gui/UnitDialog.h"
#include "tyk/qt/colorrangefinder/Dialog.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

/// Embeds the colour range editor: the bounds the user picks are written to "ranges"; the editor
/// shows the input's region of interest and the block's mask. The bounds can be edited only while
/// no connection feeds "ranges".
class ColorRangeFinder : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit ColorRangeFinder(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  tyk::qt::colorrangefinder::Dialog* editor() const { return _dialog; }

private slots:
  void on_dialog_valuesChanged();

private:
  tyk::qt::colorrangefinder::Dialog* _dialog;
};

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
