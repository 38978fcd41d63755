/*
 * Connects the devices of a project one after another and starts the main program when none of
 * them failed. For each device a short-lived observer on the stack registers for the two
 * connection reports, sends the request and polls one atomic answer until a report or the time
 * limit ends the wait. The polling loop also processes events, so other code of the program can
 * run in between.
 */
#include "vantel/AutoStart.h"

#include <chrono>
#include <thread>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QSettings>

#include "canvo/project/Device.h"
#include "canvo/project/Project.h"
#include "morlin/device/model/DeviceInstance.h"

namespace vantel {

const char* const AutoStart::ConnectTimeoutKey = "autostart/connectTimeout";

AutoStart::AutoStart(const boost::shared_ptr<morlin::device::model::DeviceInstance>& device)
    : _device(device) {}

AutoStart::~AutoStart() {
  // No report may reach this object while its members go.
  if (_device) {
    _device->deregisterObserver(morlin::observer::DEVICE_CONNECTED, this);
    _device->deregisterObserver(morlin::observer::DEVICE_DISCONNECTED, this);
  }
}

bool AutoStart::connect() {
  if (!_device || !_device->deviceType()) {
    return true;
  }
  if (!_device->connection()) {
    // A type without a run-time library has nothing to connect; one whose library could not be
    // loaded cannot work.
    return _device->connectionFailure().empty();
  }
  // Both registrations come before the request, since a report made from within it would otherwise
  // be missed and the wait would run to its limit.
  _device->registerObserver(morlin::observer::DEVICE_CONNECTED, this);
  _device->registerObserver(morlin::observer::DEVICE_DISCONNECTED, this);
  requestConnection();

  bool ok = false;
  const int timeoutMs = QSettings().value(ConnectTimeoutKey, DefaultConnectTimeoutMs).toInt(&ok);
  // A value that is no number, or a negative one, gives the default of 30000; 0 is accepted and
  // allows one round of event processing before the loop ends.
  const qint64 limit = ok && timeoutMs >= 0 ? timeoutMs : DefaultConnectTimeoutMs;
  QElapsedTimer waited;
  waited.start();
  // A report made during the request is already here: no event processing, no sleep.
  while (_answer.load() == NONE) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    // Looked at again after the events, one of which may have brought the answer; this saves a
    // sleep of 50 ms.
    if (_answer.load() != NONE || waited.elapsed() >= limit) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return _answer.load() == CONNECTED;
}

void AutoStart::on_notify(const morlin::observer::DataRole& role, const morlin::observer::Observable*,
                          const tyk::core::variant::Variant&) {
  if (role == morlin::observer::DEVICE_CONNECTED) {
    _answer.store(CONNECTED);
  } else if (role == morlin::observer::DEVICE_DISCONNECTED) {
    _answer.store(DISCONNECTED);
  }
}

void AutoStart::requestConnection() { _device->connect(); }

bool autostartProject(canvo::project::Project* project) {
  if (!project || project->isEmpty()) {
    return false;
  }
  bool failed = false;
  for (const canvo::project::DevicePtr& device : project->devices()) {
    AutoStart autoStart(device->deviceInstance());
    if (!autoStart.connect()) {
      QString text = QCoreApplication::translate("vantel::AutoStart", "Failed to connect to device \"%1\".")
                         .arg(device->name());
      const std::string& reason = device->deviceInstance()->connectionFailure();
      if (!reason.empty()) {
        text += QLatin1Char('\n') + QString::fromStdString(reason);
      }
      QMessageBox::warning(nullptr, QCoreApplication::translate("vantel::AutoStart", "Error connecting"),
                           text);
      failed = true;
    }
  }
  if (failed) {
    return false;
  }
  project->on_startAll();
  return true;
}

} // namespace vantel
