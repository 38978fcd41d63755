/*
 * Turns the robot library's callbacks into Qt signals and polls for events outside a run.
 * Switching the polling sets an atomic flag at once and posts an event that starts or stops the
 * timer in the object's own thread.
 */
#include "MyCom.h"

#include <QCoreApplication>
#include <QEvent>

namespace rovalo {

namespace {
// QEvent::User is 1000, the first type Qt leaves to applications and delivers to customEvent.
const QEvent::Type kProcessingOn = QEvent::Type(1000);
const QEvent::Type kProcessingOff = QEvent::Type(1001);
} // namespace

MyCom::MyCom() : tyk::rovalo::api2::Com("device_rovalo", true, false), _timer(new QTimer(this)) {
  _timer->setInterval(100);
  QObject::connect(_timer, &QTimer::timeout, this, &MyCom::onTimer);
}

MyCom::~MyCom() = default;

void MyCom::setAutoProcessEventsEnabled(bool on) {
  _autoProcess.store(on);
  QCoreApplication::postEvent(this, new QEvent(on ? kProcessingOn : kProcessingOff));
}

void MyCom::customEvent(QEvent* event) {
  if (event->type() == kProcessingOn) {
    _timer->start();
  } else if (event->type() == kProcessingOff) {
    _timer->stop();
  }
}

void MyCom::onTimer() {
  // A tick can still come after the flag is cleared and before the posted event stops the timer.
  if (!_autoProcess.load()) {
    return;
  }
  processComEvents();
  processPowerButtonEvents();
  processChargerEvents();
  processDorazoz4Events();
}

void MyCom::connectedEvent() { emit connected(); }

void MyCom::connectionClosedEvent() {
  emit disconnected();
  _quality.store(0.0f);
}

void MyCom::errorMessage(const tyk::core::Message& message) { emit error(message); }

void MyCom::logEvent(const std::string& text, int level) { emit log(QString::fromStdString(text), level); }

void MyCom::pingEvent(unsigned int t) {
  // Up to 2 gives 100 and from 100 on gives 0; between them the value is subtracted, so 40 gives
  // 60.
  const float quality = t <= 2 ? 100.0f : (t >= 100 ? 0.0f : 100.0f - float(t));
  _quality.store(quality);
  emit connectionQuality(quality);
}

} // namespace rovalo
