#ifndef KAVRIK_DEVICES_ROVALO_MYDORAZOZ4_H
#define KAVRIK_DEVICES_ROVALO_MYDORAZOZ4_H

#include <QElapsedTimer>
#include <QSet>
#include <QSharedDataPointer>
#include <QVariantMap>

#include "Part.h"
#include "tyk/rovalo/api2/Fleet.h"
#include "tyk/taskra/JobContainer.h"

namespace rovalo {

namespace api2 = tyk::rovalo::api2;

/// The fleet manager's channel: publishes the job list and the idle, busy and failed robots as
/// state variables and pushes the commands a block writes. The robot device does not create it.
class MyDorazoz4 : public api2::Dorazoz4, public Part {
public:
  typedef QSharedDataPointer<tyk::taskra::JobContainerData> JobList;

  explicit MyDorazoz4(plugin::simulation::DeviceDelegate& delegate);
  void start() override;
  void read() override;
  void write() override;
  /// The message of a command map; empty for an unknown command. False when a text field would
  /// add tokens or lines to the message.
  static bool commandMessage(const QVariantMap& command, QString* message);

protected:
  void comConnected() override;
  void comDisconnected() override;
  void jobListEvent(const char* data, int size) override;
  void robotInfoEvent(const char* data, int size) override;

private:
  QVariantMap _lastCommand;
  QElapsedTimer _connectionTime;
  JobList _jobs;
  QSet<int> _idle;
  QSet<int> _busy;
  QSet<int> _error;
};

} // namespace rovalo

#endif
