#ifndef KAVRIK_DEVICES_ROVALO_GUI_CONNECTBUTTON_H
#define KAVRIK_DEVICES_ROVALO_GUI_CONNECTBUTTON_H

#include <map>

#include <QPixmap>
#include <QString>
#include <QToolButton>

#include "tyk/core/Message.h"

namespace rovalogui {

class Rovalo;

/// Shows the connection state (-1 not connected, 0..2 the connecting steps, 3 connected, 4
/// passive) and connects or disconnects on a click. While connecting it ignores clicks. Not
/// connected, its tool tip also gives why the last attempt or connection failed.
class ConnectButton : public QToolButton {
  Q_OBJECT
public:
  explicit ConnectButton(Rovalo* owner);

  void setConnectionState(int state);
  void translate(int state);
  void updateToolTip(int state);
  int connectionState() const { return _state; }
  /// The robot library's reason for a failed attempt or a lost connection, shown while not
  /// connected, in the language chosen then; a new attempt forgets it.
  void setFailure(const tyk::core::Message& reason);

public slots:
  void on_clicked();

private:
  Rovalo* _owner;
  std::map<int, QPixmap> _pixmaps;
  int _state = -1;
  tyk::core::Message _failure;
};

} // namespace rovalogui

#endif
