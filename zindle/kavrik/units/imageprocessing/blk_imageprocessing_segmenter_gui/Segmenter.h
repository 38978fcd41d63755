#ifndef KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_SEGMENTER_H
#define KAVRIK_UNITS_IMAGEPROCESSING_DIALOG_SEGMENTER_H

#include "plugin/gui/UnitDialog.h"
#include "tyk/cv_qt/segmenter/Dialog.h"

namespace kavrik {
namespace units {
namespace imageprocessing {
namespace dialog {

/// Embeds the colour segment editor: the edited list goes to "segmentlist", the check boxes to
/// "showimage", "showsegments" and "freezeimage"; the block's output "dest" is shown.
class Segmenter : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  explicit Segmenter(plugin::gui::UnitDelegate& delegate);
  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  tyk::cv_qt::segmenter::Dialog* editor() const { return _dialog; }

private slots:
  void on_dialog_segmentListChanged();
  void on_dialog_showImageStateChanged(bool show);
  void on_dialog_showSegmentsStateChanged(bool show);
  void on_dialog_freezeImageStateChanged(bool freeze);

private:
  tyk::cv_qt::segmenter::Dialog* _dialog;
};

} // namespace dialog
} // namespace imageprocessing
} // namespace units
} // namespace kavrik

#endif
