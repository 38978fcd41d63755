/*
 * Receives JSON reports from the fleet manager and sends it text commands. Reports update the job
 * list and three sets of robot ids; the list is published on arrival and at start, the sets at the
 * next read. A write sends a command map once per change, and only after the connection has lasted
 * a second. A disconnection empties the sets and holds back writes until the next connection.
 */
#include "MyDorazoz4.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tessil/Log.h"

namespace rovalo {

using tyk::core::variant::Variant;

MyDorazoz4::MyDorazoz4(plugin::simulation::DeviceDelegate& delegate)
    : Part(delegate), _jobs(new tyk::taskra::JobContainerData) {}

void MyDorazoz4::comConnected() { _connectionTime.start(); }

void MyDorazoz4::comDisconnected() {
  _connectionTime.invalidate();
  _idle.clear();
  _busy.clear();
  _error.clear();
}

void MyDorazoz4::start() {
  // Forgetting the last command lets a new run send the same command again.
  _lastCommand.clear();
  writeStateVariable("taskra_joblist", Variant(_jobs));
}

void MyDorazoz4::read() {
  writeStateVariable("taskra_idle", Variant(_idle));
  writeStateVariable("taskra_busy", Variant(_busy));
  writeStateVariable("taskra_error", Variant(_error));
}

void MyDorazoz4::jobListEvent(const char* data, int size) {
  // Non-const access through the shared pointer copies the data first if another holder shares it,
  // so a list held elsewhere does not change. Null data or a size below 1 loads as an empty array.
  _jobs->container.load(QByteArray(data ? data : "", data && size > 0 ? size : 0));
  writeStateVariable("taskra_joblist", Variant(_jobs));
}

void MyDorazoz4::robotInfoEvent(const char* data, int size) {
  // Emptied before parsing, so a malformed report leaves no robot in any set instead of keeping
  // old states.
  _idle.clear();
  _busy.clear();
  _error.clear();
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(data ? data : "", data && size > 0 ? size : 0), &error);
  if (error.error != QJsonParseError::NoError) {
    qDebug() << error.errorString();
    return;
  }
  // A missing DATA field, or one that is not an array, reads as an empty array, and the sets stay
  // empty.
  for (const QJsonValue& element : document.object().value("DATA").toArray()) {
    const QJsonObject robot = element.toObject();
    const int id = robot.value("id").toInt();
    const QString state = robot.value("state").toString().toLower();
    // The state was lowered above, so "IDLE" matches too; a robot in any other state is in none of
    // the sets.
    if (state == "idle") {
      _idle.insert(id);
    } else if (state == "busy") {
      _busy.insert(id);
    } else if (state == "error") {
      _error.insert(id);
    }
  }
}

namespace {

/// A text that stays one token of one line: no blank, no control character.
bool isToken(const QString& text) {
  // isSpace covers tabs and line breaks as well as blanks. An empty text passes.
  for (const QChar c : text) {
    if (c.isSpace() || c.category() == QChar::Other_Control) {
      return false;
    }
  }
  return true;
}

} // namespace

bool MyDorazoz4::commandMessage(const QVariantMap& command, QString* message) {
  const QString name = command.value("COMMAND").toString();
  const int robot = command.value("ROBOTID").toInt();
  const unsigned int job = command.value("JOBID").toUInt();
  const QString action = command.value("ACTION").toString();
  const bool usesAction = name == "BatteryChargerDocking" || name == "QVSDocking" || name == "RobotGripper";
  // ACTION is the only free text put into a message: the ids are converted to numbers, and the
  // name is used only after it equals a fixed word.
  if (usesAction && !isToken(action)) {
    return false;
  }
  // One pass of arg over texts, so that nothing inserted is taken for a place marker.
  const QString jobText = QString::number(job), robotText = QString::number(robot), one("1");
  // JOBID 7, ROBOTID 2 and POSITIONID 5 give "PushJob GotoPosition 7 1 2 5". A field that is
  // missing or not a number becomes 0.
  if (name == "GotoPosition") {
    *message = QString("PushJob GotoPosition %1 %2 %3 %4")
                   .arg(jobText, one, robotText, QString::number(command.value("POSITIONID").toInt()));
  } else if (name == "BatteryChargerDocking" || name == "RobotGripper") {
    *message = QString("PushJob " + name + " %1 %2 %3 %4").arg(jobText, one, robotText, action);
  } else if (name == "QVSDocking") {
    *message = QString("PushJob QVSDocking %1 %2 %3 %4 %5")
                   .arg(jobText, one, robotText, action, QString::number(command.value("TOBELT").toInt()));
  } else if (name == "EndJob") {
    *message = "EndJob " + jobText;
  } else if (name == "EndTask" || name == "ClearError") {
    *message = name + " " + robotText;
  } else if (name == "AbortJobAndClearError") {
    *message = "EndTask " + robotText + "\nAbortJobAndClearError " + robotText;
  } else {
    message->clear();
  }
  return true;
}

void MyDorazoz4::write() {
  // The timer is invalid before the first connection and after a disconnection. A command found
  // too early is not recorded, so a later write still sends it if the output holds it.
  if (!_connectionTime.isValid() || _connectionTime.elapsed() <= 999) {
    return;
  }
  bool ok = false;
  const QVariantMap command = readOutput("taskra_pushcommand").get<QVariantMap>(&ok);
  if (!ok || command == _lastCommand) {
    return;
  }
  // Recorded before the message is built, so a refused command is logged once and not in every
  // step.
  _lastCommand = command;
  QString message;
  if (!commandMessage(command, &message)) {
    tessil::Log::singleton() << tessil::Log::Warning
                             << TYK_MESSAGE(
                                    "rovalo::MyDorazoz4",
                                    "The fleet command \"%1\" has an ACTION with a blank or a control "
                                    "character; it is not sent.")
                                    .arg(command.value("COMMAND").toString().toStdString())
                             << '\n';
    return;
  }
  sendMessage(message.toLatin1().toStdString());
}

} // namespace rovalo
