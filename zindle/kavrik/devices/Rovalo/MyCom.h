#ifndef KAVRIK_DEVICES_ROVALO_MYCOM_H
#define KAVRIK_DEVICES_ROVALO_MYCOM_H

#include <atomic>

#include <QObject>
#include <QString>
#include <QTimer>

#include "tyk/rovalo/api2/Com.h"

namespace rovalo {

/// The connection to the robot. Connection events become signals; outside a run its own 100 ms
/// timer delivers connection, power-button, charger and fleet events.
class MyCom : public QObject, public tyk::rovalo::api2::Com {
  Q_OBJECT
public:
  MyCom();
  ~MyCom() override;

  /// Switches the timer's event processing; the timer itself changes in the object's own thread.
  void setAutoProcessEventsEnabled(bool on);
  bool autoProcessEventsEnabled() const { return _autoProcess.load(); }
  float quality() const { return _quality.load(); }

signals:
  /// An error the robot library reported, as the message it made.
  void error(const tyk::core::Message& message);
  void connected();
  void disconnected();
  void log(const QString& text, int level);
  void connectionQuality(float quality);

protected:
  void customEvent(QEvent* event) override;
  void connectedEvent() override;
  void connectionClosedEvent() override;
  void errorMessage(const tyk::core::Message& message) override;
  void logEvent(const std::string& text, int level) override;
  void pingEvent(unsigned int milliseconds) override;

private:
  void onTimer();

  QTimer* _timer;
  std::atomic<bool> _autoProcess{false};
  std::atomic<float> _quality{0.0f};
};

} // namespace rovalo

#endif
