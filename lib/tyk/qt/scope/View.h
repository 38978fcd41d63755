#ifndef TYK_QT_SCOPE_VIEW_H
#define TYK_QT_SCOPE_VIEW_H

#include <QColor>
#include <QPixmap>
#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include "tyk/qt/scope/Channel.h"

class QButtonGroup;
class QPainter;
class QPushButton;

namespace tyk {
namespace qt {
namespace scope {

/// A small storage oscilloscope of up to 16 traces. The owner feeds samples with addPoint and
/// rebuilds the cached picture with redraw; user changes made in the widget are reported through
/// the signals, never changes made through the setters.
class View : public QWidget {
  Q_OBJECT
public:
  static constexpr int MaxChannels = 16;
  /// Edge-triggered traces (and traces aligned to one) stop growing here until the next trigger.
  static constexpr int MaxTriggeredSamples = 10000;

  explicit View(QWidget* parent = nullptr);

  void setNumChannels(int n);
  int numChannels() const { return _numChannels; }
  /// -1 makes no channel current.
  void setCurrentChannel(int channel);
  int currentChannel() const { return _currentChannel; }
  /// What the plot's divisions stand for, as the caption below the plot shows it: the time and the
  /// value per division of the current channel (the first in use when none is current); empty
  /// while no channel is in use.
  QString scaleText() const;
  void setChannelEnabled(int channel, bool on);
  /// Records a sample (time in ms, value); does not repaint. A non-finite time is ignored.
  void addPoint(int channel, qreal x, qreal y);
  void redraw();

  /// Non-finite offsets, levels and scales, and scales <= 0, keep the old setting.
  void setYOffset(int channel, qreal offset);
  void setXScale(int channel, qreal msPerDivision);
  /// Also sets the channel's y offset to 0 and ends the automatic scale.
  void setYScale(int channel, qreal unitsPerDivision);
  /// With the automatic scale on, every redraw sets the channel's y scale to the smallest of
  /// 1, 2, 5 × 10^k units per division at which the samples shown stay within 4.5 divisions of the
  /// centre row (after the y offset), so that a trace is shown whole and never on an edge; the
  /// last scale so found stays when it is turned off. Without samples the scale stays.
  void setAutoScale(int channel, bool on);
  bool autoScale(int channel) const;
  /// Removes every channel's samples and redraws.
  void clear();
  void setInterpolationMethod(int channel, InterpolationMethod_t method);
  void setColor(int channel, quint32 rgb);
  void setColor(int channel, const QColor& color);
  void setChannelName(int channel, const QString& name);
  /// Values outside 0 … 18 are ignored.
  void setTrigger(int channel, Trigger_t trigger);
  void setTriggerPosition(int channel, qreal level);
  void setXAxisTitle(const QString& title);
  QString xAxisTitle() const { return _xAxisTitle; }

  static QVector<QColor> defaultColor();

  /// The 16 channels, for menus and inspection.
  const QVector<Channel>& channels() const { return _data; }
  QRect plotRect() const { return _plotRect; }
  /// The pixel row of a value of the channel, clamped to the plot; false for NaN.
  bool rowOf(const Channel& channel, double value, int* row) const;

signals:
  void triggerChanged(int channel, int trigger);
  void triggerPositionChanged(int channel, qreal level);
  void channelEnabled(int channel, bool on);
  void xscaleChanged(int channel, qreal msPerDivision);
  void yscaleChanged(int channel, qreal unitsPerDivision);
  void yOffsetChanged(int channel, qreal offset);
  void colorChanged(int channel, quint32 rgb);
  /// The automatic scale switched on or off in the widget.
  void autoScaleChanged(int channel, bool on);

public slots:
  void on_enable_channel(int channel);
  void on_channelButtonGroup_buttonClicked(int channel);
  void on_copy_image();
  void on_copy_data();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  /// A language change: the channel names and the time axis title that were never set otherwise
  /// ("Channel 1", "Time [s]") follow into the new language.
  void changeEvent(QEvent* event) override;

private:
  bool validChannel(int channel) const;
  void updateToolTip(int channel);
  void computeGeometry();
  void drawGrid(QPainter& painter);
  void drawMarkers(QPainter& painter);
  /// The scale caption in the margin below the plot, in the channel's colour.
  void drawScale(QPainter& painter);
  void drawCurve(QPainter& painter, Channel& channel);
  /// Drops the samples of a free trace that lie more than one plot width before its newest one;
  /// true when it dropped any, so that the trace is drawn from the right edge.
  bool trimToWindow(Channel& channel) const;
  /// Sets an automatic channel's y scale from the samples that the next drawing shows.
  void fitScale(Channel& channel) const;
  void showContextMenu(const QPoint& globalPos);

  QVector<Channel> _data;
  int _numChannels = 4;
  QPolygon _zeroMarker;
  QPolygon _triggerMarker;
  QPixmap _picture;
  QRect _plotRect;
  int _centerRow = 0;
  QString _xAxisTitle;
  QString _defaultAxisTitle; ///< the title's text in the current language, while never set
  int _currentChannel = 0;
  int _dragMode = 1;
  QPoint _lastMousePos;
  QVector<QColor> _defaultColors;
  QStringList _defaultNames;
  QVector<QPushButton*> _buttons;
  QButtonGroup* _buttonGroup;
};

} // namespace scope
} // namespace qt
} // namespace tyk

#endif
