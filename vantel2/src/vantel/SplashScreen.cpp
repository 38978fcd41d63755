#include "vantel/SplashScreen.h"

#include "tessil/XmlString.h"
#include "vantel/SplashBackground.h"

namespace vantel {

SplashScreen::SplashScreen() : QSplashScreen(splashBackground()) {
  connect(this, &SplashScreen::loaded, this, &SplashScreen::on_loaded, Qt::AutoConnection);
  _pendingPaint.setSingleShot(true);
  connect(&_pendingPaint, &QTimer::timeout, this, &SplashScreen::paintPendingMessage);
}

SplashScreen::~SplashScreen() = default;

void SplashScreen::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                             const tyk::core::variant::Variant& value) {
  if (role != morlin::observer::REGISTRY_CHANGED) {
    return;
  }
  emit loaded(value.get<util::XmlString>().toQString());
}

void SplashScreen::on_loaded(const QString& xmlId) {
  // showMessage repaints at once and processes events, so that the names are seen while the loading
  // keeps the event loop away. The catalogue announces about two hundred types in a fraction of a
  // second, many within one frame of the display, and each immediate paint goes to the display and
  // back: within a frame of the last immediate paint the message changes without painting, and a
  // timer paints the newest one when the frame is over. The events that the next message processes,
  // or the event loop, run the timer.
  const qint64 sinceLastPaint = _lastPaint.isValid() ? _lastPaint.elapsed() : MessageFrameMs;
  if (sinceLastPaint >= MessageFrameMs) {
    _pendingPaint.stop();
    _lastPaint.start();
    showMessage(tr("Loading %1").arg(xmlId), Qt::AlignLeft | Qt::AlignBottom, Qt::black);
    return;
  }
  setUpdatesEnabled(false);
  showMessage(tr("Loading %1").arg(xmlId), Qt::AlignLeft | Qt::AlignBottom, Qt::black);
  setUpdatesEnabled(true);
  if (!_pendingPaint.isActive()) {
    _pendingPaint.start(static_cast<int>(MessageFrameMs - sinceLastPaint));
  }
}

void SplashScreen::paintPendingMessage() {
  _lastPaint.start();
  QWidget::repaint();
}

} // namespace vantel
