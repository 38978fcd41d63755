#ifndef KAVRIK_UNITS_DISPLAY_DIALOG_SCOPE_H
#define KAVRIK_UNITS_DISPLAY_DIALOG_SCOPE_H

#include "ScopeSettings.h"
#include "kavrik/units/display/ScopeChannels.h"
#include "plugin/gui/UnitDialog.h"

class QCheckBox;

namespace tyk {
namespace qt {
namespace scope {
class View;
}
namespace gui {
namespace widgets {
class LabeledSpinBox;
}
} // namespace gui
} // namespace qt
} // namespace tyk

namespace kavrik {
namespace units {
namespace display {
namespace dialog {

/// The oscilloscope's dialog: draws the samples the running block publishes in "chNpoint" and
/// stores every per-channel setting made in the view in the block's setting inputs. The number of
/// channels shown is the number of leading visible channel inputs; the spin box below the view
/// shows and hides channel inputs, and the check box beside it turns the automatic scale of the
/// channels in use on or off (a y scale entry of 0 stands for the automatic scale, which a new
/// block has). Opening the dialog writes nothing: settings the block does not hold yet are shown
/// with their defaults and stored only when the user changes one. A run's traces stay after the
/// run until the next run's samples or the view's Clear replace them.
class Scope : public plugin::gui::UnitDialog {
  Q_OBJECT
public:
  static constexpr int _numChannels = scopeChannelCount;
  static constexpr const char* const* _channelNames = scopeChannelNames;
  static constexpr const char* const* _channelPointNames = scopeChannelPointNames;
  /// Samples kept per channel between two refreshes: every sample of a 2.5 ms slice at the
  /// editor's 40 ms refresh, so that traces and edge triggers see them all.
  static constexpr unsigned int _pointHistoryDepth = 16;

  explicit Scope(plugin::gui::UnitDelegate& delegate);

  void update(const plugin::gui::UnitHistoryBundle& bundle) override;
  using UnitDialog::update;
  void translate() override;

  /// Adds every sample of the bundle's point histories to the view, oldest first, without
  /// redrawing; true when any channel had a history.
  bool addSamples(const plugin::gui::UnitHistoryBundle& bundle);

  tyk::qt::scope::View* view() const { return _view; }
  tyk::qt::gui::widgets::LabeledSpinBox* numChannelsSpinBox() const { return _numChannelsSb; }
  QCheckBox* autoScaleBox() const { return _autoScaleBox; }

public slots:
  void on_view_triggerChanged(int channel, int trigger);
  void on_view_channelEnabled(int channel, bool on);
  void on_view_xscaleChanged(int channel, qreal msPerDivision);
  void on_view_yscaleChanged(int channel, qreal unitsPerDivision);
  void on_view_colorChanged(int channel, quint32 rgb);
  void on_view_yOffsetChanged(int channel, qreal offset);
  void on_view_triggerPositionChanged(int channel, qreal level);
  void on_view_autoScaleChanged(int channel, bool on);
  void on_numChannelsSb_valueChanged(int n);
  /// Turns the automatic scale of every channel in use on (when not all have it) or off, as one
  /// edit of the stored y scales.
  void on_autoScaleBox_clicked();

private:
  void updateNumInputs();
  /// Reads the setting's input, sets the channel's entry and writes the whole vector back.
  void storeEntry(scopesettings::Setting setting, int channel, double entry);
  /// Whether every channel in use has the automatic scale; `some` tells whether any has it.
  bool allAutoScale(bool* some) const;
  void updateAutoScaleBox();

  tyk::qt::scope::View* _view;
  tyk::qt::gui::widgets::LabeledSpinBox* _numChannelsSb;
  QCheckBox* _autoScaleBox;
};

} // namespace dialog
} // namespace display
} // namespace units
} // namespace kavrik

#endif
