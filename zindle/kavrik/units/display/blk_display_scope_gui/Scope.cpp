/*
 * Keeps the view, the widgets below it and the block's inputs in step. The constructor registers
 * the channels, loads the stored settings into the view and then counts the visible inputs. After
 * that, data flows two ways: a change made in the view arrives as a signal and is written to the
 * setting's input, and each refresh recounts the channels, adds the new samples and redraws. The
 * number of channels has no copy of its own in the dialog: the inputs' "visible" flags decide it,
 * and the view and the spin box follow.
 */
#include "Scope.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "plugin/gui/UnitDelegate.h"
#include "plugin/gui/UnitHistoryBundle.h"
#include "plugin/gui/VariableHistoryBuffer.h"
#include "tyk/math/Vector.h"
#include "tyk/qt/gui/widgets/LabeledSpinBox.h"
#include "tyk/qt/scope/View.h"

namespace kavrik {
namespace units {
namespace display {
namespace dialog {

typedef tyk::core::variant::Variant Variant;
namespace settings = scopesettings;

// The widgets are children of the dialog, so Qt deletes them with it. The slots have names in the
// pattern of Qt's automatic connection but are connected by hand below; a call of
// QMetaObject::connectSlotsByName on top would make slots run twice.
Scope::Scope(plugin::gui::UnitDelegate& delegate)
    : UnitDialog(delegate), _view(new tyk::qt::scope::View(this)),
      _numChannelsSb(new tyk::qt::gui::widgets::LabeledSpinBox(this)), _autoScaleBox(new QCheckBox(this)) {
  _view->setObjectName("view");
  _numChannelsSb->setObjectName("numChannelsSb");
  // The box starts at 1, while the count of visible inputs can be 0; updateNumInputs then leaves 1
  // in the box and gives the view 0.
  _numChannelsSb->setRange(1, _numChannels);
  _autoScaleBox->setObjectName("autoScaleBox");
  QVBoxLayout* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(_view, 1);
  QHBoxLayout* below = new QHBoxLayout();
  below->addWidget(_numChannelsSb, 1);
  below->addWidget(_autoScaleBox);
  layout->addLayout(below);

  connect(_view, &tyk::qt::scope::View::triggerChanged, this, &Scope::on_view_triggerChanged);
  connect(_view, &tyk::qt::scope::View::channelEnabled, this, &Scope::on_view_channelEnabled);
  connect(_view, &tyk::qt::scope::View::xscaleChanged, this, &Scope::on_view_xscaleChanged);
  connect(_view, &tyk::qt::scope::View::yscaleChanged, this, &Scope::on_view_yscaleChanged);
  connect(_view, &tyk::qt::scope::View::colorChanged, this, &Scope::on_view_colorChanged);
  connect(_view, &tyk::qt::scope::View::yOffsetChanged, this, &Scope::on_view_yOffsetChanged);
  connect(_view, &tyk::qt::scope::View::triggerPositionChanged, this, &Scope::on_view_triggerPositionChanged);
  connect(_view, &tyk::qt::scope::View::autoScaleChanged, this, &Scope::on_view_autoScaleChanged);
  connect(_numChannelsSb, QOverload<int>::of(&tyk::qt::gui::widgets::LabeledSpinBox::valueChanged), this,
          &Scope::on_numChannelsSb_valueChanged);
  // The signal is clicked, which Qt sends for a user's click but not for setCheckState, so
  // updateAutoScaleBox can set the box without writing any scales.
  connect(_autoScaleBox, &QCheckBox::clicked, this, &Scope::on_autoScaleBox_clicked);

  // All sixteen channels are registered whether visible or not, so addSamples can also feed
  // channels that are not shown.
  for (int i = 0; i < _numChannels; ++i) {
    delegate.registerInput(_channelNames[i], 1);
    delegate.registerStateVariable(_channelPointNames[i], _pointHistoryDepth);
  }

  // A setting the block does not hold as sixteen entries (a new block holds none) is shown with
  // its defaults; it is stored with the user's first change of it, so that looking at the
  // oscilloscope changes nothing in the project.
  const tyk::core::Vector<bool> enabled =
      settings::enabled(readInput(settings::inputName(settings::Enabled)));
  const tyk::core::Vector<int> triggers =
      settings::triggers(readInput(settings::inputName(settings::Trigger)));
  const tyk::core::Vector<unsigned int> colors =
      settings::colors(readInput(settings::inputName(settings::Color)));
  // Indexed by Setting; just the four float settings are filled, and the slots of the other three
  // stay empty and must not be read.
  tyk::core::Vector<float> floats[settings::SettingCount];
  for (settings::Setting setting :
       {settings::XScale, settings::YScale, settings::YOffset, settings::TriggerPosition}) {
    floats[setting] = settings::floats(setting, readInput(settings::inputName(setting)));
  }

  // The slots are connected by now, so the view's setters must not raise the change signals, or
  // opening the dialog would write settings.
  for (int i = 0; i < _numChannels; ++i) {
    _view->setChannelEnabled(i, enabled[i]);
    _view->setTrigger(i, static_cast<tyk::qt::scope::Trigger_t>(triggers[i]));
    _view->setXScale(i, floats[settings::XScale][i]);
    // A negative entry or a NaN fails this comparison too and so gives the automatic scale, as 0
    // does.
    if (floats[settings::YScale][i] > 0.0f) {
      _view->setYScale(i, floats[settings::YScale][i]);
    } else {
      _view->setAutoScale(i, true);
    }
    _view->setColor(i, static_cast<quint32>(colors[i]));
    _view->setYOffset(i, floats[settings::YOffset][i]);
    _view->setTriggerPosition(i, floats[settings::TriggerPosition][i]);
  }
  // This must follow the loop above, because it also sets the check box from the automatic scales
  // the loop has given to the view.
  updateNumInputs();
  translate();
}

// Counts up to the first hidden input, so a visible input behind a gap is left out: with ch0, ch1
// and ch3 visible, n is 2.
void Scope::updateNumInputs() {
  int n = 0;
  while (n < _numChannels && getInputProperty(_channelNames[n], "visible").toBool()) {
    ++n;
  }
  {
    // Without the blocker the box would report the new value to on_numChannelsSb_valueChanged,
    // which edits the inputs. Going from three visible channels to none, for example, the box
    // would report 1 and ch0 would be made visible again.
    const QSignalBlocker blocker(_numChannelsSb);
    _numChannelsSb->setValue(n);
  }
  _view->setNumChannels(n);
  // The box covers the channels in use, so a new count can change its state even when no scale has
  // changed.
  updateAutoScaleBox();
}

bool Scope::allAutoScale(bool* some) const {
  // Starting from false for zero channels keeps the check box clear when no channel is in use. The
  // caller must pass a valid `some`, which is written in each case.
  bool all = _view->numChannels() > 0;
  *some = false;
  for (int i = 0; i < _view->numChannels(); ++i) {
    all = all && _view->autoScale(i);
    *some = *some || _view->autoScale(i);
  }
  return all;
}

void Scope::updateAutoScaleBox() {
  bool some = false;
  const bool all = allAutoScale(&some);
  // Setting the partial state also makes a QCheckBox tristate, so a user's next click can lead
  // through states of its own; on_autoScaleBox_clicked therefore sets the box again when it is
  // done.
  _autoScaleBox->setCheckState(all ? Qt::Checked : some ? Qt::PartiallyChecked : Qt::Unchecked);
}

bool Scope::addSamples(const plugin::gui::UnitHistoryBundle& bundle) {
  bool any = false;
  for (int i = 0; i < _numChannels; ++i) {
    const plugin::gui::VariableHistoryBuffer* history = bundle.getStateVariableHistory(_channelPointNames[i]);
    if (!history) {
      continue;
    }
    // A history counts even if none of its values is a point, so the stored empty value after a
    // run still leads to a redraw, with the old traces.
    any = true;
    for (const Variant& value : *history) {
      // Only a run publishes samples. After the run the editor hands over the block's stored,
      // empty value, which is no sample: taken as (0, 0) it would start the trace anew.
      bool ok = false;
      const tyk::math::Vector<float, 2ul> point = value.get<tyk::math::Vector<float, 2ul>>(&ok);
      if (ok) {
        _view->addPoint(i, point(0), point(1));
      }
    }
  }
  return any;
}

// The count is taken first, so that a change made elsewhere is in place before the redraw. The
// view redraws once for the whole refresh and not once per sample.
void Scope::update(const plugin::gui::UnitHistoryBundle& bundle) {
  updateNumInputs();
  if (addSamples(bundle)) {
    _view->redraw();
  }
}

void Scope::translate() {
  _numChannelsSb->setLabelText(trans("Number of channels"));
  _autoScaleBox->setText(trans("Automatic scale"));
  _autoScaleBox->setToolTip(trans("Fit the amplification of the channels to their signals"));
}

// The input is read anew for each change, so entries changed elsewhere since the dialog opened are
// kept. A double holds each 32-bit integer exactly, so triggers and colours pass through it
// unchanged.
void Scope::storeEntry(settings::Setting setting, int channel, double entry) {
  const char* input = settings::inputName(setting);
  writeInput(input, settings::withEntry(setting, readInput(input), channel, entry));
}

void Scope::on_view_triggerChanged(int channel, int trigger) {
  storeEntry(settings::Trigger, channel, trigger);
}

void Scope::on_view_channelEnabled(int channel, bool on) {
  storeEntry(settings::Enabled, channel, on ? 1.0 : 0.0);
}

void Scope::on_view_xscaleChanged(int channel, qreal msPerDivision) {
  storeEntry(settings::XScale, channel, msPerDivision);
}

void Scope::on_view_yscaleChanged(int channel, qreal unitsPerDivision) {
  storeEntry(settings::YScale, channel, unitsPerDivision);
  // The box is set from the view's state and not from the stored input; one channel given a fixed
  // scale can turn it from checked to partly checked.
  updateAutoScaleBox();
}

void Scope::on_view_autoScaleChanged(int channel, bool on) {
  // Turned off, the channel keeps the scale found last.
  storeEntry(settings::YScale, channel, on ? 0.0 : _view->channels()[channel].yScale);
  updateAutoScaleBox();
}

void Scope::on_autoScaleBox_clicked() {
  bool some = false;
  // The target comes from the channels and not from the box, whose state the click has already
  // changed: with one of two channels automatic, both are turned on.
  const bool on = !allAutoScale(&some);
  const char* input = settings::inputName(settings::YScale);
  // The entries are changed in this local value and written once after the loop, so the click is
  // one edit. Channels beyond the count keep their entries.
  Variant scales = readInput(input);
  for (int i = 0; i < _view->numChannels(); ++i) {
    _view->setAutoScale(i, on);
    scales = settings::withEntry(settings::YScale, scales, i, on ? 0.0 : _view->channels()[i].yScale);
  }
  writeInput(input, scales);
  updateAutoScaleBox();
}

void Scope::on_view_colorChanged(int channel, quint32 rgb) { storeEntry(settings::Color, channel, rgb); }

void Scope::on_view_yOffsetChanged(int channel, qreal offset) {
  storeEntry(settings::YOffset, channel, offset);
}

void Scope::on_view_triggerPositionChanged(int channel, qreal level) {
  storeEntry(settings::TriggerPosition, channel, level);
}

void Scope::on_numChannelsSb_valueChanged(int n) {
  // The spin box also reports a value it already had (Return after typing it): that is no change
  // and must not become a step of its own in the undo history.
  bool same = true;
  // Compares all sixteen flags and not just the count: with ch0, ch1 and ch3 visible, n = 2 is
  // still a change, because ch3 has to be hidden.
  for (int i = 0; i < _numChannels && same; ++i) {
    same = getInputProperty(_channelNames[i], "visible").toBool() == (i < n);
  }
  if (same) {
    return;
  }
  // The transaction joins the sixteen flag changes into one undo step. The view gets its new count
  // from updateNumInputs at a refresh, not here.
  beginTransaction(trans("Change number of channels"));
  for (int i = 0; i < _numChannels; ++i) {
    setInputProperty(_channelNames[i], "visible", Variant(i < n));
  }
  endTransaction();
}

} // namespace dialog
} // namespace display
} // namespace units
} // namespace kavrik
