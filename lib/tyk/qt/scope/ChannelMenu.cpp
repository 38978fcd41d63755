/*
 * Builds a submenu of scope settings for one channel, or for all channels in use when the channel
 * is -1. The constructor reads the view's channels once to set the check marks, so a menu shows
 * the state at its creation. A chosen entry runs a slot that loops over targets(), calls the
 * view's setter and then emits a signal. The constructor chains these signals to the view's
 * signals of the same names, so the view's listeners hear of a change after it has been applied.
 */
#include "tyk/qt/scope/ChannelMenu.h"

#include <QColorDialog>

#include <functional>

#include "tyk/qt/scope/View.h"
#include "tyk/qt/translation/NumberFormat.h"

namespace tyk {
namespace qt {
namespace scope {

namespace {

/// 1, 2, 5, 10, 20, 50 … 10000.
int scaleStep(int i) {
  static const int mantissa[] = {1, 2, 5};
  // The remainder picks the mantissa and the quotient the power of ten: i = 7 gives 2 and two
  // rounds of the loop, so 200.
  int v = mantissa[i % 3];
  for (int k = 0; k < i / 3; ++k) {
    v *= 10;
  }
  return v;
}

// Indexes 0 to 12 give 1 to 10000, which the menus use as 1 to 10000 ms and as 0.1 to 1000 units
// per division.
const int kScaleSteps = 13;

} // namespace

ChannelMenu::ChannelMenu(int channel, View* view, QWidget* parent)
    : QMenu(parent), _channel(channel), _view(view) {
  const QVector<Channel>& channels = view->channels();
  const QVector<int> all = targets();
  // A negative channel must not reach channels[channel], so the title and the icon are read only
  // in the other branch.
  if (channel < 0) {
    setTitle(tr("All channels"));
    connect(addAction(tr("Enable")), &QAction::triggered, this, &ChannelMenu::on_enable_channel);
  } else {
    setTitle(channels[channel].name);
    setIcon(QIcon(channels[channel].swatch));
  }
  connect(addAction(tr("Disable")), &QAction::triggered, this, &ChannelMenu::on_disable_channel);

  // A Time or Amplification entry is checked when every target channel has its value.
  const auto everyTarget = [&](const std::function<bool(const Channel&)>& has) {
    // Without this test the loop would run zero times and every entry would appear checked.
    if (all.isEmpty()) {
      return false;
    }
    for (int c : all) {
      if (!has(channels[c])) {
        return false;
      }
    }
    return true;
  };

  QMenu* time = addMenu(tr("Time"));
  QMenu* amplification = addMenu(tr("Amplification"));
  QAction* automatic = amplification->addAction(tr("Automatic"));
  automatic->setCheckable(true);
  automatic->setChecked(everyTarget([](const Channel& ch) { return ch.autoScale; }));
  // The slot only switches the scale to automatic; choosing a fixed step below is what ends it,
  // through setYScale.
  connect(automatic, &QAction::triggered, this, &ChannelMenu::on_autoscale);
  amplification->addSeparator();
  for (int i = 0; i < kScaleSteps; ++i) {
    const int v = scaleStep(i);
    QAction* t = time->addAction(tr("%1 ms").arg(v));
    t->setCheckable(true);
    t->setChecked(everyTarget([v](const Channel& ch) { return ch.xScale == v; }));
    connect(t, &QAction::triggered, this, [this, v] { on_xscale(v); });
    QAction* a =
        amplification->addAction(tr("%1 / Div").arg(tyk::qt::translation::NumberFormat::toText(v / 10.0)));
    a->setCheckable(true);
    // The comparison is exact, so it uses the same product v * 0.1 that on_yscale stores; 5 stands
    // for 0.5 units.
    a->setChecked(everyTarget([v](const Channel& ch) { return !ch.autoScale && ch.yScale == v * 0.1; }));
    connect(a, &QAction::triggered, this, [this, v] { on_yscale(v); });
  }

  QMenu* trigger = addMenu(tr("Trigger"));
  const auto addTrigger = [&](const QString& text, int value) {
    QAction* action = trigger->addAction(text);
    action->setCheckable(true);
    // The all-channels menu checks no trigger entry. For a followed channel the trigger value is
    // simply that channel's index.
    action->setChecked(channel >= 0 && channels[channel].trigger == value);
    connect(action, &QAction::triggered, this, [this, value] { on_trigger(value); });
  };
  addTrigger(tr("Off"), TriggerOff);
  addTrigger(tr("Rising edge"), TriggerRisingEdge);
  addTrigger(tr("Falling edge"), TriggerFallingEdge);
  for (int c = 0; c < view->numChannels(); ++c) {
    if (c != channel) {
      addTrigger(channels[c].name, c);
    }
  }

  if (channel >= 0) {
    connect(addAction(tr("Set color")), &QAction::triggered, this, &ChannelMenu::on_color);
  }

  connect(this, &ChannelMenu::triggerChanged, view, &View::triggerChanged);
  connect(this, &ChannelMenu::channelEnabled, view, &View::channelEnabled);
  connect(this, &ChannelMenu::xscaleChanged, view, &View::xscaleChanged);
  connect(this, &ChannelMenu::yscaleChanged, view, &View::yscaleChanged);
  connect(this, &ChannelMenu::colorChanged, view, &View::colorChanged);
  connect(this, &ChannelMenu::autoScaleChanged, view, &View::autoScaleChanged);
}

QVector<int> ChannelMenu::targets() const {
  if (_channel >= 0) {
    return {_channel};
  }
  QVector<int> all;
  for (int c = 0; c < _view->numChannels(); ++c) {
    all.append(c);
  }
  return all;
}

// Within this class the name hides QWidget::setEnabled: it switches the target channels, not the
// menu widget.
void ChannelMenu::setEnabled(bool on) {
  for (int c : targets()) {
    _view->setChannelEnabled(c, on);
    emit channelEnabled(c, on);
  }
}

void ChannelMenu::on_enable_channel() { setEnabled(true); }

void ChannelMenu::on_disable_channel() { setEnabled(false); }

void ChannelMenu::on_xscale(int msPerDivision) {
  for (int c : targets()) {
    _view->setXScale(c, msPerDivision);
    emit xscaleChanged(c, msPerDivision);
  }
}

void ChannelMenu::on_yscale(int tenthUnitsPerDivision) {
  const qreal scale = tenthUnitsPerDivision * 0.1;
  for (int c : targets()) {
    _view->setYScale(c, scale);
    emit yscaleChanged(c, scale);
  }
}

void ChannelMenu::on_autoscale() {
  for (int c : targets()) {
    _view->setAutoScale(c, true);
    emit autoScaleChanged(c, true);
  }
}

void ChannelMenu::on_trigger(int trigger) {
  for (int c : targets()) {
    _view->setTrigger(c, static_cast<Trigger_t>(trigger));
    emit triggerChanged(c, trigger);
  }
}

void ChannelMenu::on_color() {
  // The all-channels menu has no single current colour, and -1 would index outside the channels.
  if (_channel < 0) {
    return;
  }
  const QColor color = QColorDialog::getColor(_view->channels()[_channel].color, _view, QString());
  // Cancelling the dialog returns an invalid colour, which leaves the channel unchanged and sends
  // no signal.
  if (color.isValid()) {
    _view->setColor(_channel, color);
    emit colorChanged(_channel, color.rgb());
  }
}

} // namespace scope
} // namespace qt
} // namespace tyk
