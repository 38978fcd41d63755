#ifndef TYK_QT_SCOPE_CHANNELMENU_H
#define TYK_QT_SCOPE_CHANNELMENU_H

#include <QMenu>

namespace tyk {
namespace qt {
namespace scope {

class View;

/// The context submenu of one channel of the oscilloscope view, or of all channels in use
/// (channel -1). Each choice goes through the view's setter and is then reported by a signal.
class ChannelMenu : public QMenu {
  Q_OBJECT
public:
  ChannelMenu(int channel, View* view, QWidget* parent = nullptr);

  int channel() const { return _channel; }

signals:
  void triggerChanged(int channel, int trigger);
  void channelEnabled(int channel, bool on);
  void xscaleChanged(int channel, qreal msPerDivision);
  void yscaleChanged(int channel, qreal unitsPerDivision);
  void colorChanged(int channel, quint32 rgb);
  void autoScaleChanged(int channel, bool on);

public slots:
  void on_enable_channel();
  void on_disable_channel();
  void on_xscale(int msPerDivision);
  /// Uses a tenth of the value as units per division.
  void on_yscale(int tenthUnitsPerDivision);
  /// Turns the automatic scale on.
  void on_autoscale();
  void on_trigger(int trigger);
  void on_color();

private:
  /// The menu's channel, or every channel in use for the all-channels menu.
  QVector<int> targets() const;
  void setEnabled(bool on);

  int _channel;
  View* _view;
};

} // namespace scope
} // namespace qt
} // namespace tyk

#endif
