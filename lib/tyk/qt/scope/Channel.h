#ifndef TYK_QT_SCOPE_CHANNEL_H
#define TYK_QT_SCOPE_CHANNEL_H

#include <QColor>
#include <QPixmap>
#include <QPointF>
#include <QPolygon>
#include <QString>
#include <QVector>

#include <set>

namespace tyk {
namespace qt {
namespace scope {

/// What restarts a trace: 0 … 15 follow the trigger of that channel.
enum Trigger_t {
  TriggerFollowFirst = 0,
  TriggerFollowLast = 15,
  TriggerOff = 16,
  TriggerRisingEdge = 17,
  TriggerFallingEdge = 18
};

/// Stored per channel; traces are always drawn as straight segments.
enum InterpolationMethod_t { InterpolationLinear = 0 };

/// The samples and settings of one trace of the oscilloscope view.
class Channel {
public:
  /// Sets the triggered flag here and down the whole follower tree.
  void setTriggered(bool on);
  /// Restarts this trace and every trace that follows it, directly or through other followers.
  void onTrigger();

  bool enabled = true;
  /// (time in ms, value), oldest first.
  QVector<QPointF> points;
  double yOffset = 0.0;
  double xScale = 100.0;
  double yScale = 1.0;
  /// The y scale follows the samples shown: the view picks it on every redraw.
  bool autoScale = false;
  InterpolationMethod_t interpolationMethod = InterpolationLinear;
  QColor color = Qt::black;
  QString name;
  Trigger_t trigger = TriggerOff;
  double triggerPosition = 0.0;
  double xPixelsPerUnit = 1.0;
  double yPixelsPerUnit = 1.0;
  QPolygon zeroMarkerShape;
  QPolygon triggerMarkerShape;
  double lastValue = 0.0;
  QPixmap swatch;
  /// The channels whose trigger is this channel; they live in the same fixed vector.
  std::set<Channel*> followers;
  bool triggered = false;
};

} // namespace scope
} // namespace qt
} // namespace tyk

#endif
