#include "ConnectButton.h"

#include "Rovalo.h"
#include "tyk/qt/translation/MessageText.h"

namespace rovalogui {

ConnectButton::ConnectButton(Rovalo* owner) : QToolButton(owner), _owner(owner) {
  setObjectName(QStringLiteral("TYK GmbH Rovalo ConnectButton"));
  setFixedSize(40, 40);
  setIconSize(QSize(40, 40));
  const QString icons = QStringLiteral(":/dev_rovalo_gui/icons/");
  _pixmaps[-1] = QPixmap(icons + QStringLiteral("wifi_disconnect.png"));
  for (int step = 0; step < 3; ++step) {
    _pixmaps[step] = QPixmap(icons + QStringLiteral("wifi_connect%1.png").arg(step + 1));
  }
  _pixmaps[3] = QPixmap(icons + QStringLiteral("wifi_connect3.png"));
  _pixmaps[4] = QPixmap(icons + QStringLiteral("wifi_connect3passive.png"));
  connect(this, &QToolButton::clicked, this, &ConnectButton::on_clicked);
}

void ConnectButton::setConnectionState(int state) {
  _state = state;
  if (state >= 0) {
    _failure = tyk::core::Message();
  }
  const auto found = _pixmaps.find(state);
  setIcon(found != _pixmaps.end() ? QIcon(found->second) : QIcon());
  updateToolTip(state);
  // While connecting the button takes no clicks; Return in the field reaches on_clicked directly.
  blockSignals(state >= 0 && state <= 2);
}

void ConnectButton::translate(int state) { updateToolTip(state); }

void ConnectButton::updateToolTip(int state) {
  // The state first, then what a click does: a click on a connected robot's button disconnects,
  // which the tool tip says before it happens.
  if (state == 3) {
    setToolTip(_owner->trans("Connected to %1.").arg(_owner->ipAddress()) + QLatin1Char('\n') +
               _owner->trans("A click disconnects."));
  } else if (state == -1) {
    const QString text = _owner->trans("Not connected.");
    // The robot library's reason, in the language chosen now.
    const QString failure = tyk::qt::translation::MessageText::shown(_failure);
    setToolTip(failure.isEmpty() ? text : text + QLatin1Char('\n') + failure);
  } else if (state >= 0 && state <= 2) {
    setToolTip(_owner->trans("Connecting to %1.").arg(_owner->ipAddress()));
  }
}

void ConnectButton::setFailure(const tyk::core::Message& reason) {
  _failure = reason;
  updateToolTip(_state);
}

void ConnectButton::on_clicked() {
  blockSignals(true);
  _failure = tyk::core::Message();
  _owner->toggleConnectionState();
}

} // namespace rovalogui
